// The two seasons' shooting grounds: what each field looks like and where
// its traps stand. The picture painters and the field files both come from
// these plans, so a trap always sits on the house painted for it.
#pragma once

#include <cstdint>

#include "formats/field_file.h"
#include "raster/surface.h"

namespace art::season {

constexpr int kSeasons = 2;

enum class Layout { Meadow, WoodlandRide, Lakeside, Tower, Dell };
// What the trap is housed in, as painted.
enum class Cover { House, Hide, TowerTop };

struct TrapPlan {
  int x, y;         // launch point, world px (the clay's top-left)
  float vx, vy;     // world px per 1/45 s, vy up
  int groundY;      // ground line of the flight
  int flightStyle;  // fld::FlightStyle code
  int trapStyle;    // fld::TrapStyle code
  Cover cover;
  float scale;      // size of the painted house, 1 in the middle distance
};

struct FieldPlan {
  int season;       // 0 summer, 1 winter
  int number;       // 1..5
  const char* credits;
  Layout layout;
  float horizon;    // world y of the horizon, 300..500
  float sunSide;    // -1 light from the left, +1 from the right (as seen)
  bool mirror;      // the layout painted left for right
  std::uint32_t seed;
  TrapPlan traps[fld::kMaxTraps];
};

// The display name of season 0 or 1.
const char* SeasonName(int season);
const FieldPlan& Plan(int season, int field);
// The field file of a plan: "Field n - credits" and its four traps.
fld::FieldData FieldFileData(const FieldPlan& plan);
// Paints the 1600 x 800 picture of a plan.
void PaintField(const FieldPlan& plan, plat::Surface& out);

}  // namespace art::season
