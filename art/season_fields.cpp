/*
 * Holds one fixed plan for every field of both seasons and turns a plan into the record a field
 * file stores. Plan picks a field by season and 1-based number, and FieldFileData copies that
 * plan's caption and traps into fld::FieldData. The painted picture and the file are both built
 * from the same table entry, so a trap's launch point matches its painted cover. Traps run left to
 * right as the shooter sees them, which is the order the keys 1 to 4 select them.
 */
#include <string>

#include "art/season_fields.h"

namespace art::season {

namespace {

// Codes stored in TrapPlan::flightStyle and copied unchanged into the file record, so they must
// keep these values.
constexpr int kIncoming = 0, kGoingAway = 1, kCrossing = 2;
// Codes for TrapPlan::trapStyle; a Fur and Feather trap also sends a rabbit along its ground line,
// which RabbitGround and RabbitSeconds in season_flight.h model.
constexpr int kFeather = 0, kFurAndFeather = 1;

// Traps are listed left to right as the shooter sees them, so the keys 1 to
// 4 pick them in that order. Vectors are in px per 1/45 s with vy up.
constexpr FieldPlan kPlans[kSeasons][fld::kFieldsPerSeason] = {
    {
        {0, 1, "Open Meadow", Layout::Meadow, 430, -1, false, 101,
         {{240, 500, 7.2f, 4.3f, 560, kCrossing, kFeather, Cover::House, 0.9f},
          {1010, 448, -2.2f, 3.9f, 660, kIncoming, kFeather, Cover::House, 0.6f},
          {1150, 640, 1.2f, 4.8f, 470, kGoingAway, kFeather, Cover::House, 1.4f},
          {1380, 600, -7.0f, 4.2f, 600, kCrossing, kFurAndFeather, Cover::House, 1.2f}}},
        {0, 2, "Woodland Ride", Layout::WoodlandRide, 470, 1, false, 202,
         {{420, 575, 6.0f, 4.8f, 610, kCrossing, kFeather, Cover::Hide, 1.1f},
          {800, 650, 0.6f, 4.6f, 490, kGoingAway, kFeather, Cover::House, 1.4f},
          {830, 482, -1.2f, 4.2f, 660, kIncoming, kFeather, Cover::House, 0.55f},
          {1150, 560, -6.0f, 4.7f, 600, kCrossing, kFeather, Cover::Hide, 1.0f}}},
        {0, 3, "Lakeside", Layout::Lakeside, 440, -1, false, 303,
         {{120, 560, 7.0f, 4.7f, 600, kCrossing, kFeather, Cover::Hide, 1.0f},
          {560, 690, 1.0f, 4.8f, 480, kGoingAway, kFeather, Cover::House, 1.4f},
          {1000, 455, -2.5f, 4.0f, 640, kIncoming, kFeather, Cover::House, 0.6f},
          {1420, 650, -7.5f, 4.2f, 650, kCrossing, kFurAndFeather, Cover::House, 1.3f}}},
        {0, 4, "High Tower", Layout::Tower, 360, -1, false, 404,
         {{322, 190, 5.0f, 1.2f, 560, kGoingAway, kFeather, Cover::TowerTop, 1.0f},
          {950, 540, -1.8f, 4.5f, 680, kIncoming, kFeather, Cover::House, 0.7f},
          {1120, 680, 2.2f, 5.0f, 540, kGoingAway, kFeather, Cover::House, 1.5f},
          {1350, 520, -7.0f, 4.4f, 560, kCrossing, kFeather, Cover::House, 0.7f}}},
        {0, 5, "Wooded Dell", Layout::Dell, 460, 1, false, 505,
         {{120, 600, 6.6f, 4.8f, 620, kCrossing, kFeather, Cover::Hide, 1.0f},
          {780, 620, 0.4f, 5.0f, 630, kCrossing, kFeather, Cover::Hide, 1.2f},
          {1000, 680, -1.5f, 4.6f, 500, kGoingAway, kFeather, Cover::House, 1.4f},
          {1100, 480, -2.4f, 4.2f, 650, kIncoming, kFeather, Cover::House, 0.6f}}},
    },
    {
        {1, 1, "Snowfield", Layout::Meadow, 430, 1, true, 111,
         {{204, 600, 7.0f, 4.2f, 600, kCrossing, kFurAndFeather, Cover::House, 1.2f},
          {434, 640, -1.2f, 4.8f, 470, kGoingAway, kFeather, Cover::House, 1.4f},
          {574, 448, 2.8f, 3.9f, 660, kIncoming, kFeather, Cover::House, 0.6f},
          {1344, 500, -7.2f, 4.3f, 560, kCrossing, kFeather, Cover::House, 0.9f}}},
        {1, 2, "Fir Ride", Layout::WoodlandRide, 470, -1, false, 212,
         {{420, 575, 6.4f, 4.8f, 610, kCrossing, kFeather, Cover::Hide, 1.1f},
          {800, 650, -0.8f, 4.7f, 490, kGoingAway, kFeather, Cover::House, 1.4f},
          {830, 482, 1.4f, 4.2f, 660, kIncoming, kFeather, Cover::House, 0.55f},
          {1150, 560, -5.8f, 4.7f, 600, kCrossing, kFeather, Cover::Hide, 1.0f}}},
        {1, 3, "Frozen Mere", Layout::Lakeside, 440, 1, true, 313,
         {{164, 650, 7.5f, 4.2f, 650, kCrossing, kFurAndFeather, Cover::House, 1.3f},
          {584, 455, 2.5f, 4.0f, 640, kIncoming, kFeather, Cover::House, 0.6f},
          {1024, 690, -1.0f, 4.8f, 480, kGoingAway, kFeather, Cover::House, 1.4f},
          {1464, 560, -7.0f, 4.7f, 600, kCrossing, kFeather, Cover::Hide, 1.0f}}},
        {1, 4, "Valley Tower", Layout::Tower, 360, 1, true, 414,
         {{234, 520, 7.0f, 4.4f, 560, kCrossing, kFeather, Cover::House, 0.7f},
          {464, 680, -2.2f, 5.0f, 540, kGoingAway, kFeather, Cover::House, 1.5f},
          {634, 540, 1.8f, 4.5f, 680, kIncoming, kFeather, Cover::House, 0.7f},
          {1262, 190, -5.0f, 1.2f, 560, kGoingAway, kFeather, Cover::TowerTop, 1.0f}}},
        {1, 5, "Birch Dell", Layout::Dell, 460, -1, false, 515,
         {{120, 600, 6.4f, 4.9f, 620, kCrossing, kFeather, Cover::Hide, 1.0f},
          {780, 620, -0.5f, 5.0f, 630, kCrossing, kFeather, Cover::Hide, 1.2f},
          {1000, 680, -1.8f, 4.6f, 500, kGoingAway, kFeather, Cover::House, 1.4f},
          {1100, 480, -2.0f, 4.2f, 650, kIncoming, kFeather, Cover::House, 0.6f}}},
    },
};

}  // namespace

// Any value other than 0 gives the winter name.
const char* SeasonName(int season) { return season == 0 ? "High Summer" : "Frosty Winter"; }

// The field number is 1-based, so season must be 0 or 1 and field from 1 to fld::kFieldsPerSeason;
// for example, Plan(1, 4) reads kPlans[1][3], Valley Tower.
const FieldPlan& Plan(int season, int field) { return kPlans[season][field - 1]; }

fld::FieldData FieldFileData(const FieldPlan& plan) {
  fld::FieldData d;
  // For example, summer field 3 gives "Field 3 - Lakeside".
  d.caption = "Field " + std::to_string(plan.number) + " - " + plan.credits;
  // Every plan in the table lists kMaxTraps traps, so all slots are filled and the count is always
  // the maximum.
  d.trapCount = fld::kMaxTraps;
  for (int i = 0; i < fld::kMaxTraps; ++i) {
    // Only the flight data is copied; cover and scale are used only when painting the picture.
    const TrapPlan& t = plan.traps[i];
    fld::TrapRecord& r = d.traps[static_cast<std::size_t>(i)];
    // Positions narrow to std::int16_t; the table's largest value, an x of 1464, fits easily.
    r.x = static_cast<std::int16_t>(t.x);
    r.y = static_cast<std::int16_t>(t.y);
    r.vx = t.vx;
    r.vy = t.vy;
    r.groundY = static_cast<std::int16_t>(t.groundY);
    // The style codes become 16-bit numbers, so a crossing trap is stored as 2 and a Fur and
    // Feather trap as 1.
    r.flightStyle = static_cast<std::int16_t>(t.flightStyle);
    r.trapStyle = static_cast<std::int16_t>(t.trapStyle);
  }
  return d;
}

}  // namespace art::season
