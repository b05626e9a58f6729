// Check Field: a table of traps and the warnings they give.
#include "editor/field_check.h"

#include <gtest/gtest.h>

#include "editor/box_script.h"
#include "editor/editor_window.h"

namespace editor {
namespace {

using K = CheckKind;

// Traps of the shipped fields, which play well: a crossing one leaving by
// the side, an incoming one, and a going-away one whose ground line is far
// off, above it.
constexpr fld::TrapRecord kGood{240, 500, 7.2f, 4.3f, 560, 2, 0};
// An incoming trap: its negative vx sends it back across the picture toward x 0.
constexpr fld::TrapRecord kIncoming{1010, 448, -2.2f, 3.9f, 660, 0, 0};
// Its groundY 470 is above its y 640, so this case gives no warning only because CheckField skips
// GroundAboveTrap for a flightStyle equal to FlightStyle::GoingAway.
constexpr fld::TrapRecord kGoingAway{1150, 640, 1.2f, 4.8f, 470, 1, 0};

// A captureless lambda converts to this function pointer, so each case is kGood with only the
// fields it names changed; x and y stay 240 and 500 unless set.
fld::TrapRecord With(void (*change)(fld::TrapRecord&)) {
  fld::TrapRecord t = kGood;
  change(t);
  return t;
}

// Warnings are listed in CheckField's order: by trap, and within a trap OutsidePicture,
// ZeroVector, GroundAboveTrap, SameSpot, then a flight warning.
struct CheckCase {
  const char* name;
  std::vector<fld::TrapRecord> traps;
  std::vector<std::pair<int, K>> warnings;  // trap, kind, in order
};

// In the last case trap 0 is not moving, so it gets no flight check; traps 1 and 2 both sit on
// trap 0's spot, and each gives one SameSpot because the search breaks at the first match.
const CheckCase kCases[] = {
    {"shipped_traps_give_nothing", {kGood, kIncoming, kGoingAway}, {}},
    {"outside_the_picture_left", {With([](auto& t) { t.x = -1; })}, {{0, K::OutsidePicture}}},
    {"outside_the_picture_below", {With([](auto& t) { t.y = 800; t.groundY = 810; })},
     {{0, K::OutsidePicture}}},
    {"zero_vector", {With([](auto& t) { t.vx = 0; t.vy = 0; })}, {{0, K::ZeroVector}}},
    {"ground_line_above_the_trap", {With([](auto& t) { t.groundY = 400; })}, {{0, K::GroundAboveTrap}}},
    {"two_traps_on_one_spot", {kGood, With([](auto& t) { t.vx = -3; })}, {{1, K::SameSpot}}},
    {"out_of_the_side_at_once", {With([](auto& t) { t.x = 1598; t.vx = 5; })}, {{0, K::LeavesAtOnce}}},
    {"out_of_the_top_at_once", {With([](auto& t) { t.y = 3; t.vx = 1; t.vy = 10; })}, {{0, K::LeavesAtOnce}}},
    {"up_and_out_of_the_top", {With([](auto& t) { t.y = 700; t.groundY = 750; t.vx = 0.5f; t.vy = 12; })},
     {{0, K::NeverLands}}},
    {"comes_down_below_the_picture", {With([](auto& t) { t.groundY = 900; t.vx = 1; })},
     {{0, K::NeverLands}}},
    {"several_at_once_in_trap_order",
     {With([](auto& t) { t.vx = 0; t.vy = 0; t.groundY = 100; }), kGood, kGood},
     {{0, K::ZeroVector}, {0, K::GroundAboveTrap}, {1, K::SameSpot}, {2, K::SameSpot}}},
};

class FieldCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(FieldCheck, TrapsGiveTheirWarnings) {
  const CheckCase& c = GetParam();
  fld::FieldData field;
  // Slots past the count hold {-5, -5}, which would give OutsidePicture if checked, so any extra
  // warning shows trapCount was not honoured.
  field.trapCount = static_cast<std::int16_t>(c.traps.size());
  for (std::size_t i = 0; i < c.traps.size(); ++i) field.traps[i] = c.traps[i];
  // Traps past the count are never checked, whatever they hold.
  for (std::size_t i = c.traps.size(); i < fld::kMaxTraps; ++i) field.traps[i] = fld::TrapRecord{-5, -5};
  const std::vector<CheckWarning> got = CheckField(field);
  ASSERT_EQ(got.size(), c.warnings.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(got[i].text);
    EXPECT_EQ(got[i].trap, c.warnings[i].first);
    EXPECT_EQ(got[i].kind, c.warnings[i].second);
    // rfind from position 0 returning 0 tests that the text starts with the trap's one-based name.
    EXPECT_EQ(got[i].text.rfind("Trap " + std::to_string(got[i].trap + 1) + ": ", 0), 0u);
  }
}

// The case names become the test names, so they keep to letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FieldCheck, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldCheck, SameSpotNamesTheEarlierTrap) {
  fld::FieldData field;
  field.trapCount = 3;
  // Traps 2 and 3 both sit at (900, 500); kIncoming in slot 3 is past trapCount and is not
  // checked, so one warning naming the earlier trap 2 is expected.
  field.traps = {kGood, With([](auto& t) { t.x = 900; }), With([](auto& t) { t.x = 900; t.vx = -6; }),
                 kIncoming};
  const std::vector<CheckWarning> got = CheckField(field);
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].other, 1);
  EXPECT_EQ(got[0].text, "Trap 3: it is on the same spot as Trap 2");
}

// The list in the window: from the Edit menu, a line clicked selects its
// trap; from Try This Field, the game starts all the same.
TEST(FieldCheck, TheListSelectsTrapsAndNeverStopsATry) {
  testing::WindowRig rig;
  fld::FieldData field = fld::DefaultField(1);
  field.traps[2].vx = 0;
  field.traps[2].vy = 0;
  rig.Open(1, testing::FieldText(field));
  ASSERT_EQ(rig.editor.activeTrap, 0);

  // Alt+E opens the Edit menu and C picks Check Field; DoEvents reads the keys and RunPending
  // carries out the posted action.
  rig.platform.QueueKeyDown('E', plat::kAltMask);
  rig.platform.QueueKeyDown('C', 0);
  rig.platform.DoEvents();
  rig.window.RunPending();
  ASSERT_TRUE(rig.editor.checkList.open);
  ASSERT_FALSE(rig.editor.checkList.lines.empty());
  // Warnings come in trap order and a zero vector skips the flight check, so the test expects trap
  // 3's line to be the last.
  const std::size_t zero = rig.editor.checkList.lines.size() - 1;
  EXPECT_EQ(rig.editor.checkList.lines[zero].text, "Trap 3: its launch vector is zero");
  rig.window.Post(ActionKind::CheckPick, static_cast<int>(zero));
  rig.window.RunPending();
  EXPECT_EQ(rig.editor.activeTrap, 2);
  EXPECT_EQ(rig.editor.optTrapValue, 2);
  EXPECT_FALSE(rig.editor.checkList.open);

  // Clears the logs so that StartedPrograms counts only the program started by the try.
  rig.platform.ClearLogs();
  rig.window.Post(ActionKind::TryField);
  rig.window.RunPending();
  EXPECT_EQ(rig.platform.StartedPrograms().size(), 1u);
  // The try reopens the list and still starts the game; Escape then closes the list.
  EXPECT_TRUE(rig.editor.checkList.open);
  rig.platform.QueueKeyDown(plat::key::kEscape, 0);
  rig.platform.DoEvents();
  rig.window.RunPending();
  EXPECT_FALSE(rig.editor.checkList.open);
}

}  // namespace
}  // namespace editor
