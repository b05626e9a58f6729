// The flight path preview: the step model, its ends, the dots, Draw All,
// Clear, and a preview started inside another.
#include <gtest/gtest.h>

#include <string>

#include "editor/display_view.h"
#include "editor/field_editor.h"
#include "editor/test_folder.h"

namespace editor {
namespace {

using testing::OpenRig;

TEST(PreviewModel, FirstStepsOfAFourByFourTrap) {
  const fld::TrapRecord t{100, 100, 4, 4, 690, 0, 0};
  PreviewState p;
  p.x = 100, p.y = 100, p.vx = 4, p.vy = 4, p.gravity = 0.1f, p.drag = -0.02f, p.flying = true;
  EXPECT_FALSE(PreviewStep(p, t));
  EXPECT_EQ(p.x, 104.0f);
  EXPECT_EQ(p.y, 96.0f);
  EXPECT_EQ(p.vy, 4.0f);
  PreviewStep(p, t);
  EXPECT_EQ(p.vy, 4.0f);
  PreviewStep(p, t);
  EXPECT_EQ(p.x, 112.0f);
  EXPECT_EQ(p.y, 88.0f);
  const float gravity = 0.1f * 1.01f;
  EXPECT_EQ(p.gravity, gravity);
  EXPECT_EQ(p.vy, 4.0f - gravity);
  EXPECT_EQ(p.vx, 4.0f - 0.02f);
  EXPECT_EQ(p.stepCount, 0);
}

TEST(Preview, DrawsTheFirstDotsWhereTheModelSays) {
  OpenRig rig;
  const plat::Surface before = rig.editor.display.Drawing();
  rig.editor.cmdTestPath_Click();
  const plat::Surface& d = rig.editor.display.Drawing();
  // First step at world (104, 96): the red 2 x 2 dot at display (42, 38)
  // (41.6 and 38.4 rounded), its black shadow at (44, 40).
  for (const plat::Point p : {plat::Point{42, 38}, plat::Point{43, 38}, plat::Point{42, 39},
                              plat::Point{43, 39}})
    EXPECT_EQ(d.Get(p.x, p.y), kTrapColors[0]) << p.x << "," << p.y;
  EXPECT_EQ(d.Get(44, 40), plat::kBlack);
  EXPECT_NE(before.Get(44, 40), plat::kBlack);
  EXPECT_TRUE(rig.editor.preview.previewDone);
  EXPECT_FALSE(rig.editor.preview.flying);
}

struct EndCase {
  const char* what;
  fld::TrapRecord trap;
  bool (*ended)(const PreviewState&, const fld::TrapRecord&);
};

TEST(Preview, PathsEndAtTheTopTheSidesAndTheGround) {
  const EndCase cases[] = {
      {"top", {800, 100, 0, 10, 690, 0, 0},
       [](const PreviewState& p, const fld::TrapRecord&) { return p.y < 0 && p.x == 800; }},
      {"left", {100, 700, -9, 3, 790, 0, 0},
       [](const PreviewState& p, const fld::TrapRecord&) { return p.x < 0; }},
      {"right", {1500, 700, 9, 3, 790, 0, 0},
       [](const PreviewState& p, const fld::TrapRecord&) { return p.x > 1600; }},
      {"ground", {800, 600, 2, 4, 650, 0, 0},
       [](const PreviewState& p, const fld::TrapRecord& t) { return p.y > t.groundY && p.vy < 0; }},
  };
  for (const EndCase& c : cases) {
    OpenRig rig;
    rig.Trap(0) = c.trap;
    const long yields = rig.platform.Yields();
    rig.editor.cmdTestPath_Click();
    const PreviewState& p = rig.editor.preview;
    EXPECT_TRUE(c.ended(p, c.trap)) << c.what << " at " << p.x << "," << p.y;
    // One yield per step, and the loop stops at the first step the model
    // itself calls the end: the same model stepped here ends as often.
    PreviewState model;
    StartPreview(model, c.trap);
    long steps = 1;
    while (!PreviewStep(model, c.trap)) ++steps;
    EXPECT_GT(steps, 3) << c.what;
    EXPECT_EQ(rig.platform.Yields() - yields, steps) << c.what;
    EXPECT_EQ(p.x, model.x) << c.what;
    EXPECT_EQ(p.y, model.y) << c.what;
  }
}

// A path's number goes at its last dot on the field, also when the flight
// leaves the field over its top or sides; clearing the paths takes it off.
TEST(Preview, APathIsNumberedAtItsLastDotOnTheField) {
  const fld::TrapRecord traps[] = {
      {800, 100, 0, 10, 690, 0, 0}, {100, 700, -9, 3, 790, 0, 0}, {1500, 700, 9, 3, 790, 0, 0}, {800, 600, 2, 4, 650, 0, 0}};
  for (const fld::TrapRecord& t : traps) {
    OpenRig rig;
    rig.Trap(0) = t;
    rig.editor.cmdTestPath_Click();
    const TrapMarks& m = rig.editor.marks.traps[0];
    SCOPED_TRACE(std::to_string(t.x) + "," + std::to_string(t.y));
    ASSERT_TRUE(m.pathShown);
    EXPECT_GE(m.pathEndX, 0.0f);
    EXPECT_LT(m.pathEndX, static_cast<float>(kDisplayWidth));
    EXPECT_GE(m.pathEndY, 0.0f);
    EXPECT_LT(m.pathEndY, static_cast<float>(kDisplayHeight));
    EXPECT_FALSE(TrapNumberPlaces(m, 0, DisplayView{}).path.Empty());
    rig.editor.cmdClearPaths_Click();
    EXPECT_FALSE(rig.editor.marks.traps[0].pathShown);
  }
}

TEST(Preview, BelowItsGroundAndFallingEndsAfterOnePairOfDots) {
  OpenRig rig;
  rig.Trap(0) = {400, 700, 3, -2, 600, 0, 0};
  const long yields = rig.platform.Yields();
  rig.editor.cmdTestPath_Click();
  EXPECT_EQ(rig.platform.Yields() - yields, 1);
  EXPECT_EQ(rig.editor.display.Drawing().Get(RoundHalfEven(403 / 2.5f), RoundHalfEven(702 / 2.5f)),
            kTrapColors[0]);
}

TEST(Preview, AVerticalPathHasNoDrag) {
  OpenRig rig;
  rig.Trap(0) = {800, 700, 0, 6, 750, 0, 0};
  rig.editor.cmdTestPath_Click();
  EXPECT_EQ(rig.editor.preview.x, 800.0f);
  EXPECT_EQ(rig.editor.preview.drag, 0.0f);
}

TEST(Preview, DrawAllTracesEveryTrapInItsColourAndRestoresTheActiveTrap) {
  OpenRig rig;
  rig.editor.optTrap_Click(2);
  rig.editor.cmdDrawAll_Click();
  EXPECT_EQ(rig.editor.activeTrap, 2);
  EXPECT_EQ(rig.editor.optTrapValue, 2);
  // The first step of trap i (100 + 100 i, 100 + 100 i, 4, 4) in its colour.
  for (int i = 0; i < 4; ++i) {
    const int x = RoundHalfEven((104 + 100 * i) / 2.5f), y = RoundHalfEven((96 + 100 * i) / 2.5f);
    EXPECT_EQ(rig.editor.display.Drawing().Get(x, y), kTrapColors[i]) << i;
  }
  EXPECT_FALSE(rig.editor.dirty);

  // Clear wipes every dot back to the picture and shows every mark.
  rig.editor.marks.traps[1].vectorShown = false;
  rig.editor.cmdClearPaths_Click();
  EXPECT_TRUE(rig.editor.display.Drawing() == rig.editor.display.Picture());
  for (const TrapMarks& m : rig.editor.marks.traps) EXPECT_TRUE(m.vectorShown && m.markerShown);
}

TEST(Preview, APreviewStartedInsideAnotherTakesOverAndTheOtherEnds) {
  OpenRig rig;
  int yields = 0;
  int nested = 0;
  rig.platform.SetYieldHook([&] {
    if (++yields == 5 && nested++ == 0) {
      rig.editor.optTrap_Click(3);
      rig.editor.cmdTestPath_Click();  // runs to its end inside this yield
    }
  });
  rig.editor.cmdTestPath_Click();
  EXPECT_EQ(nested, 1);
  // The nested trace of trap 4 ran to its end; the first returned right after.
  EXPECT_EQ(rig.editor.display.Drawing().Get(RoundHalfEven(404 / 2.5f), RoundHalfEven(396 / 2.5f)),
            kTrapColors[3]);
  EXPECT_TRUE(rig.editor.preview.previewDone);

  // Draw All interrupted by a preview goes on with its next trap, and ends
  // with the trap whose button is selected active.
  OpenRig all;
  yields = 0, nested = 0;
  all.platform.SetYieldHook([&] {
    if (++yields == 5 && nested++ == 0) all.editor.cmdTestPath_Click();
  });
  all.editor.cmdDrawAll_Click();
  for (int i = 0; i < 4; ++i) {
    const int x = RoundHalfEven((104 + 100 * i) / 2.5f), y = RoundHalfEven((96 + 100 * i) / 2.5f);
    EXPECT_EQ(all.editor.display.Drawing().Get(x, y), kTrapColors[i]) << i;
  }
  EXPECT_EQ(all.editor.activeTrap, 0);
}

TEST(Preview, DrawAllStartedInsideAPreviewLetsTheOuterOneReturn) {
  OpenRig rig;
  int yields = 0;
  rig.platform.SetYieldHook([&] {
    if (++yields == 3) rig.editor.cmdDrawAll_Click();
  });
  rig.editor.cmdTestPath_Click();  // would wait for ever on the shared flag
  EXPECT_FALSE(rig.editor.preview.flying);
  EXPECT_LT(yields, 5000);
}

}  // namespace
}  // namespace editor
