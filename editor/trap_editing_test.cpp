// Placing traps, dragging vectors, ground lines, fine adjust and styles.
#include <gtest/gtest.h>

#include "editor/field_editor.h"
#include "editor/test_folder.h"

namespace editor {
namespace {

using testing::OpenRig;

// A display point and the world coordinates it should store. The world value is 2.5 times the
// display value, rounded half to even.
struct PlaceCase {
  float x, y;
  std::int16_t worldX, worldY;
};

TEST(TrapPlacement, LeftPressPlacesTheActiveTrapHalfToEven) {
  // 1 and 3 give 2.5 and 7.5, which round to 2 and 8; 639 and 319 give 1597.5 and 797.5, which
  // round to the even 1598 and 798.
  for (const PlaceCase c : {PlaceCase{40, 40, 100, 100}, PlaceCase{1, 3, 2, 8},
                            PlaceCase{639, 319, 1598, 798}, PlaceCase{0, 0, 0, 0}}) {
    OpenRig rig;
    // The press edits whichever trap is active, so trap 2 is chosen first.
    rig.editor.optTrap_Click(2);
    rig.editor.picDisplay_MouseDown(plat::kLeftButton, c.x, c.y);
    const fld::TrapRecord& t = rig.editor.field.traps[2];
    EXPECT_EQ(t.x, c.worldX) << c.x;
    EXPECT_EQ(t.y, c.worldY) << c.y;
    EXPECT_TRUE(rig.editor.dirty);
    EXPECT_TRUE(rig.editor.dragging);
    // The marks follow the press; the vector keeps the trap's velocity.
    const TrapMarks& m = rig.editor.marks.traps[2];
    EXPECT_FLOAT_EQ(m.markerLeft, c.x - 5);
    EXPECT_FLOAT_EQ(m.vector.x1, c.x);
    // The vector end is the press plus 8 display px per unit of velocity; the trap starts with 4
    // on both axes, and y is subtracted because display y grows downward.
    EXPECT_FLOAT_EQ(m.vector.x2, c.x + 8 * 4.0f);
    EXPECT_FLOAT_EQ(m.vector.y2, c.y - 8 * 4.0f);
    EXPECT_FLOAT_EQ(rig.editor.marks.area.left, c.x - 100);
    // Other traps are untouched.
    EXPECT_EQ(rig.editor.field.traps[0], fld::DefaultField(1).traps[0]);
  }
}

// The rig's window scale is 1, so the confinement square is the pressed window point plus or minus
// 100 px, 201 px on a side.
TEST(TrapPlacement, DragIsConfinedToTheSquareAroundThePress) {
  OpenRig rig;
  const int top = 20;  // where a window would put the display
  rig.platform.QueueMouseMove(40, 40 + top);
  rig.platform.DoEvents();
  rig.editor.picDisplay_MouseDown(plat::kLeftButton, 40, 40);
  const plat::CursorState& cursor = rig.platform.Cursor();
  ASSERT_TRUE(cursor.confined);
  EXPECT_EQ(cursor.confinement.x, -60);
  EXPECT_EQ(cursor.confinement.y, 40 + top - 100);
  EXPECT_EQ(cursor.confinement.w, 201);
  EXPECT_EQ(cursor.confinement.h, 201);

  struct Edge {
    int toX, toY;
    float vx, vy;
  };
  for (const Edge e : {Edge{900, 40, 12.5f, 0}, Edge{-900, 40, -12.5f, 0}, Edge{40, -900, 0, 12.5f},
                       Edge{40, 900, 0, -12.5f}, Edge{900, 900, 12.5f, -12.5f}}) {
    // Moves go through the platform so that the cursor is clamped to the square; a move toward 900
    // stops at 140, and (140 - 40) / 8 gives 12.5.
    rig.platform.QueueMouseMove(e.toX, e.toY + top);
    rig.platform.DoEvents();
    const plat::Point at = rig.platform.Cursor().position;
    rig.editor.picDisplay_MouseMove(static_cast<float>(at.x), static_cast<float>(at.y - top));
    EXPECT_FLOAT_EQ(rig.editor.field.traps[0].vx, e.vx) << e.toX << "," << e.toY;
    EXPECT_FLOAT_EQ(rig.editor.field.traps[0].vy, e.vy) << e.toX << "," << e.toY;
  }
  EXPECT_EQ(rig.editor.lblVelX, "12.50");
  EXPECT_EQ(rig.editor.lblVelY, "-12.50");

  // A move sent straight to the editor is not clamped: (40 - 0) / 8 gives vy 5. The label shows
  // floor(2.5 * x), here 100 and 0.
  rig.editor.picDisplay_MouseMove(40, 0);
  EXPECT_FLOAT_EQ(rig.editor.field.traps[0].vx, 0);
  EXPECT_FLOAT_EQ(rig.editor.field.traps[0].vy, 5);
  EXPECT_EQ(rig.editor.lblMouseLoc, "Mouse: 100 : 0");

  // Release lifts the confinement, ends the drag and commits the press and the drag together as
  // one step.
  rig.editor.picDisplay_MouseUp();
  EXPECT_FALSE(rig.platform.Cursor().confined);
  EXPECT_FALSE(rig.editor.dragging);
  // Moves without a drag only report the place.
  rig.editor.picDisplay_MouseMove(101, 33);
  // 2.5 * 101 = 252.5 and 2.5 * 33 = 82.5, floored to 252 and 82; vy stays 5 because no drag is
  // under way.
  EXPECT_EQ(rig.editor.lblMouseLoc, "Mouse: 252 : 82");
  EXPECT_FLOAT_EQ(rig.editor.field.traps[0].vy, 5);
}

TEST(TrapPlacement, RightPressSetsTheGroundAndOtherButtonsOnlyMarkTheChange) {
  OpenRig rig;
  rig.editor.optTrap_Click(3);
  // A right press only sets the ground: 276 * 2.5 = 690. It neither starts a drag nor confines the
  // cursor.
  rig.editor.picDisplay_MouseDown(plat::kRightButton, 200, 276);
  EXPECT_EQ(rig.editor.field.traps[3].groundY, 690);
  EXPECT_FLOAT_EQ(rig.editor.marks.traps[3].groundY, 276);
  EXPECT_FALSE(rig.editor.dragging);
  EXPECT_FALSE(rig.platform.Cursor().confined);
  rig.editor.picDisplay_MouseDown(plat::kRightButton, 200, 277);  // 692.5 -> 692
  EXPECT_EQ(rig.editor.field.traps[3].groundY, 692);

  OpenRig other;
  // A middle press marks the field changed but leaves every trap as in the default field.
  other.editor.picDisplay_MouseDown(plat::kMiddleButton, 10, 10);
  EXPECT_TRUE(other.editor.dirty);
  EXPECT_EQ(other.editor.field.traps, fld::DefaultField(1).traps);
}

// Holds a fine-adjust button for `yields` yields, counting the steps.
int HoldFine(OpenRig& rig, FineButton which, int yields) {
  // The hook samples the value at each yield, counting changes, and releases the button at the
  // yields-th yield.
  int seen = 0;
  int steps = 0;
  float last = 0;
  auto value = [&] {
    const fld::TrapRecord& t = rig.editor.field.traps[rig.editor.activeTrap];
    return which == FineButton::XPos || which == FineButton::XNeg ? t.vx : t.vy;
  };
  last = value();
  rig.platform.SetYieldHook([&] {
    if (value() != last) ++steps, last = value();
    if (++seen >= yields) rig.editor.cmdFine_MouseUp();
  });
  rig.editor.cmdFine_MouseDown(which);
  // Catches a change made after the last yield the hook saw.
  if (value() != last) ++steps;
  return steps;
}

// From 12.45, the steps continue only while vx is below 12.49f. The test repeats the same four
// float additions so that the result can be compared exactly, and the 400 yields far outlast the
// four steps.
TEST(FineAdjust, StopsAtTheFirstValueAtOrAboveTheLimit) {
  OpenRig rig;
  rig.editor.field.traps[0].vx = 12.45f;
  const int steps = HoldFine(rig, FineButton::XPos, 400);
  float expected = 12.45f;
  for (int i = 0; i < 4; ++i) expected += 0.01f;
  EXPECT_EQ(steps, 4);
  EXPECT_EQ(rig.editor.field.traps[0].vx, expected);
  EXPECT_GE(expected, 12.49f);
  EXPECT_EQ(rig.editor.lblVelX, "12.49");
  EXPECT_TRUE(rig.editor.dirty);
  EXPECT_FALSE(rig.editor.fineAdjustHeld);
  // The vector line's end follows.
  EXPECT_FLOAT_EQ(rig.editor.marks.traps[0].vector.x2, 40 + 8 * expected);
}

TEST(FineAdjust, EachButtonStepsItsOwnValueAndKeepsToItsLimit) {
  struct Case {
    FineButton which;
    float start;
    float after;  // after one step
  };
  // The last two cases start on a limit: XNeg needs v above -12.49, and YPos needs v below 12.49,
  // so neither moves.
  for (const Case c : {Case{FineButton::XNeg, 4, 4 - 0.01f}, Case{FineButton::YPos, 4, 4 + 0.01f},
                       Case{FineButton::YNeg, 4, 4 - 0.01f}, Case{FineButton::XNeg, -12.49f, -12.49f},
                       Case{FineButton::YPos, 12.5f, 12.5f}}) {
    OpenRig rig;
    fld::TrapRecord& t = rig.editor.field.traps[0];
    // Of these cases, only XNeg works on x.
    const bool onX = c.which == FineButton::XNeg;
    (onX ? t.vx : t.vy) = c.start;
    rig.editor.ResetHistory();  // as if the file held the start value
    HoldFine(rig, c.which, 1);  // a click: released at the first yield
    EXPECT_EQ(onX ? t.vx : t.vy, c.after);
    EXPECT_EQ(onX ? t.vy : t.vx, 4.0f);
    // A step refused at the limit leaves the field unmarked.
    EXPECT_EQ(rig.editor.dirty, c.after != c.start);
  }
}

TEST(FineAdjust, AClickStepsOnceAndAHoldRepeatsAfterTheDelay) {
  OpenRig rig;
  // Releasing at the first yield gives the single step made before the wait.
  EXPECT_EQ(HoldFine(rig, FineButton::XPos, 1), 1);
  // 45 yields of 1/45 s: the 0.4 s delay, then about 30 steps a second.
  const int steps = HoldFine(rig, FineButton::XPos, 45);
  // After the 0.4 s delay, the roughly 0.6 s left at 30 steps a second, plus the first step, gives
  // about 19; the range allows for timing.
  EXPECT_GE(steps, 15);
  EXPECT_LE(steps, 22);
}

TEST(TrapStyles, ChosenStylesGoToTheActiveTrapOnly) {
  OpenRig rig;
  rig.editor.optTrap_Click(1);
  rig.editor.optFlight_Click(2);
  rig.editor.optFF_Click(1);
  EXPECT_TRUE(rig.editor.dirty);
  EXPECT_EQ(rig.editor.field.traps[1].flightStyle, 2);
  EXPECT_EQ(rig.editor.field.traps[1].trapStyle, 1);
  EXPECT_EQ(rig.editor.field.traps[0].flightStyle, 0);
  // Choosing a trap loads its own styles into both option values.
  rig.editor.optTrap_Click(0);
  EXPECT_EQ(rig.editor.optFlightValue, 0);
  EXPECT_EQ(rig.editor.optFFValue, 0);
  rig.editor.optTrap_Click(1);
  EXPECT_EQ(rig.editor.optFlightValue, 2);
  EXPECT_EQ(rig.editor.optFFValue, 1);
}

TEST(TrapPlacement, VelocityLabels) {
  EXPECT_EQ(FormatVelocity(0), "0.00");
  // -0.001 gives -0 cents, which casts to 0, so no minus sign is written.
  EXPECT_EQ(FormatVelocity(-0.001f), "0.00");
  EXPECT_EQ(FormatVelocity(3.135f), "3.13");  // the float below 3.135
  EXPECT_EQ(FormatVelocity(-12.5f), "-12.50");
}

// Editing a trap beyond the field's count raises the count to hold it; the
// traps between are saved as the editor shows them. A middle press edits
// nothing and leaves the count alone.
TEST(TrapCount, EditingATrapBeyondTheCountSavesIt) {
  struct Edit {
    const char* name;
    void (*apply)(testing::EditorRig&);
    int savedCount;
  };
  // Each edit of trap 3 in a field saved with two traps should raise the count to 4; the middle
  // press edits nothing, so it keeps 2.
  const Edit edits[] = {
      {"place",
       [](testing::EditorRig& r) {
         r.editor.picDisplay_MouseDown(plat::kLeftButton, 100, 50);
         r.editor.picDisplay_MouseUp();
       },
       4},
      {"ground", [](testing::EditorRig& r) { r.editor.picDisplay_MouseDown(plat::kRightButton, 100, 250); }, 4},
      {"fine",
       [](testing::EditorRig& r) {
         // The first yield releases the button, making a single click; the following line replaces
         // that hook with one that calls AnswerCredits for later yields.
         r.platform.SetYieldHook([&r] { r.editor.cmdFine_MouseUp(); });  // a click
         r.editor.cmdFine_MouseDown(FineButton::XPos);
         r.platform.SetYieldHook([&r] { r.AnswerCredits(); });
       },
       4},
      {"flight", [](testing::EditorRig& r) { r.editor.optFlight_Click(2); }, 4},
      {"style", [](testing::EditorRig& r) { r.editor.optFF_Click(1); }, 4},
      {"middle", [](testing::EditorRig& r) { r.editor.picDisplay_MouseDown(plat::kMiddleButton, 100, 50); }, 2},
  };
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.name);
    testing::EditorRig rig;
    // The opened field holds two traps, so traps 2 and 3 lie beyond its count.
    fld::FieldData two = fld::DefaultField(1);
    two.trapCount = 2;
    rig.Open(1, testing::FieldText(two));
    ASSERT_EQ(rig.editor.field.trapCount, 2);
    rig.editor.optTrap_Click(3);
    edit.apply(rig);
    // A copy of what the editor shows, compared with what the save writes out.
    const fld::FieldData shown = rig.editor.field;
    ASSERT_TRUE(rig.editor.SaveField());

    fld::FieldData saved;
    ASSERT_EQ(fld::ParseEditorField(rig.folder.Read("0f1.fld"), saved), fld::ReadStatus::Ok);
    ASSERT_EQ(saved.trapCount, edit.savedCount);
    // Trap 2 was never edited, yet it is saved as it was shown.
    for (int i = 0; i < saved.trapCount; ++i) EXPECT_EQ(saved.traps[i], shown.traps[i]) << "trap " << i;
  }
}

}  // namespace
}  // namespace editor
