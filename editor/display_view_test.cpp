// Zoom and pan of the field display: the pointer names world px exactly at
// every zoom, a zoom keeps the world under the pointer, the view stays on
// the field, and the zoomed picture shows the world where the marks say.
#include <gtest/gtest.h>

#include <cmath>

#include "editor/box_script.h"
#include "editor/display_view.h"
#include "editor/editor_window.h"

namespace editor {
namespace {

struct ZoomRig : testing::WindowRig {
  ZoomRig() {
    editor.Form_Load();
    editor.mnuField_Click(1);
  }
  void Pass() {
    platform.DoEvents();
    window.RunPending();
  }
  // Display px to window px (a scale of 1: below the menu bar).
  static int WinY(int displayY) { return displayY + kMenuBarHeight; }
  void Wheel(int notches, int dx, int dy) {
    platform.QueueMouseWheel(notches, dx, WinY(dy));
    Pass();
  }
};

TEST(DisplayView, EveryWorldPixelComesBackExactFromTheHandlersPoint) {
  for (int w = -2000; w <= 3600; ++w) {
    const float b = WholeFromWorld(w);
    const float product = kDisplayScale * b;
    ASSERT_EQ(product, static_cast<float>(w)) << w;
    ASSERT_EQ(RoundHalfEven(product), w) << w;
    ASSERT_EQ(static_cast<int>(std::floor(product)), w) << w;
  }
}

// Pointer positions at zoom levels -> the readout and the trap and ground
// line a press puts there, all the same world px.
TEST(DisplayView, PointerNamesWorldPixelsAtEveryZoom) {
  struct Case {
    const char* what;
    int notches, atX, atY;  // the wheel, display px
    int x, y;               // the pointer, display px
    int wx, wy;             // world px
  };
  const Case cases[] = {
      // The whole field keeps its 2.5 px steps: the readout floors, a press rounds a half to even.
      {"whole", 0, 0, 0, 100, 32, 250, 80},
      // 4x around the centre: the view's corner is at world (600.9375, 300.9375).
      {"4x centre, corner", 6, 320, 160, 0, 0, 601, 301},
      {"4x centre, centre", 6, 320, 160, 320, 160, 801, 401},
      {"4x centre, far corner", 6, 320, 160, 639, 319, 1000, 500},
      // 2.5x, a display px to a world px, around the top-left pixel: corner at (0.75, 0.75).
      {"2.5x", 4, 0, 0, 10, 11, 11, 12},
      // 1.6x around the top-left pixel: corner at (0.46875, 0.46875), 1.5625 world px a pixel.
      {"1.6x", 2, 0, 0, 100, 50, 157, 79},
      // 4x around the bottom-right pixel: corner at (1199.0625, 599.0625).
      {"4x bottom right", 6, 639, 319, 639, 319, 1598, 798},
      {"4x bottom right, corner", 6, 639, 319, 0, 0, 1199, 599},
      // More notches than levels stop at 4x.
      {"beyond 4x", 9, 320, 160, 0, 0, 601, 301},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ZoomRig rig;
    if (c.notches != 0) rig.Wheel(c.notches, c.atX, c.atY);
    rig.platform.QueueMouseMove(c.x, ZoomRig::WinY(c.y));
    rig.Pass();
    EXPECT_EQ(rig.editor.lblMouseLoc, "Mouse: " + std::to_string(c.wx) + " : " + std::to_string(c.wy));
    rig.platform.QueueClick(plat::kRightButton, c.x, ZoomRig::WinY(c.y));
    rig.platform.QueueClick(plat::kLeftButton, c.x, ZoomRig::WinY(c.y));
    rig.Pass();
    EXPECT_EQ(rig.editor.field.traps[0].groundY, c.wy);
    EXPECT_EQ(rig.editor.field.traps[0].x, c.wx);
    EXPECT_EQ(rig.editor.field.traps[0].y, c.wy);
  }
}

TEST(DisplayView, ZoomKeepsTheWorldUnderThePointer) {
  struct Step {
    int notches;
    float px, py;  // display px
  };
  // In and out at various places, none near enough an edge to be held back.
  const Step steps[] = {{1, 320.5f, 160.5f}, {2, 100.5f, 80.5f},  {1, 500.5f, 300.5f}, {-2, 211.5f, 17.5f},
                        {2, 33.5f, 250.5f},  {-1, 600.5f, 100.5f}, {1, 320.5f, 160.5f}};
  DisplayView v;
  for (const Step& s : steps) {
    const float wx = WorldXAt(v, s.px), wy = WorldYAt(v, s.py);
    const int level = v.level;
    ZoomAt(v, s.notches, s.px, s.py);
    EXPECT_EQ(v.level, level + s.notches);
    EXPECT_EQ(WorldXAt(v, s.px), wx);
    EXPECT_EQ(WorldYAt(v, s.py), wy);
  }
  // All the way out is the whole field again, wherever the pointer is.
  ZoomAt(v, -20, 600.5f, 10.5f);
  EXPECT_EQ(v, DisplayView{});

  // Zooming out near an edge would show beyond the field: the view stops
  // at the field's edge instead.
  ZoomAt(v, 6, 0.5f, 0.5f);
  EXPECT_EQ(v.left, 0.9375f);
  ZoomAt(v, -1, 639.5f, 319.5f);
  EXPECT_EQ(v.level, 5);
  EXPECT_EQ(v.left, 0);
  EXPECT_EQ(v.top, 0);
}

TEST(DisplayView, PanStaysInsideTheField) {
  ZoomRig rig;
  rig.Wheel(6, 320, 160);
  ASSERT_EQ(rig.window.View().level, 6);
  const DisplayView zoomed = rig.window.View();

  // The middle button drags the picture: 80 display px right is 50 world px.
  rig.platform.QueueMouseDown(plat::kMiddleButton, 300, ZoomRig::WinY(100));
  rig.platform.QueueMouseMove(380, ZoomRig::WinY(100), plat::kMiddleButton);
  rig.Pass();
  EXPECT_EQ(rig.window.View().left, zoomed.left - 50);
  EXPECT_EQ(rig.window.View().top, zoomed.top);
  // Far past the window (the mouse is captured): held at the left and top edges.
  rig.platform.QueueMouseMove(5000, ZoomRig::WinY(3000), plat::kMiddleButton);
  rig.platform.QueueMouseUp(plat::kMiddleButton, 5000, ZoomRig::WinY(3000));
  rig.Pass();
  EXPECT_EQ(rig.window.View().left, 0);
  EXPECT_EQ(rig.window.View().top, 0);

  // Space with the left button drags too, and places nothing.
  const fld::TrapRecord before = rig.editor.field.traps[0];
  rig.platform.QueueKeyDown(plat::key::kSpace);
  rig.platform.QueueMouseDown(plat::kLeftButton, 600, ZoomRig::WinY(300));
  rig.platform.QueueMouseMove(-5000, ZoomRig::WinY(-3000), plat::kLeftButton);
  rig.platform.QueueMouseUp(plat::kLeftButton, -5000, ZoomRig::WinY(-3000));
  rig.platform.QueueKeyUp(plat::key::kSpace);
  rig.Pass();
  EXPECT_EQ(rig.window.View().left, kWorldWidth - 400);
  EXPECT_EQ(rig.window.View().top, kWorldHeight - 200);
  EXPECT_EQ(rig.editor.field.traps[0], before);
  EXPECT_FALSE(rig.editor.dirty) << "a pan is no edit";

  // Space let go, the left button places again, at the panned view's world.
  rig.platform.QueueClick(plat::kLeftButton, 0, ZoomRig::WinY(0));
  rig.Pass();
  EXPECT_EQ(rig.editor.field.traps[0].x, 1200);
  EXPECT_EQ(rig.editor.field.traps[0].y, 600);
}

// Zoomed in, a drag still reaches the full launch speed, 250 world px away.
TEST(DisplayView, ADragReachesTheFullSpeedZoomedIn) {
  ZoomRig rig;
  rig.Wheel(6, 320, 160);
  rig.platform.QueueMouseDown(plat::kLeftButton, 100, ZoomRig::WinY(100));
  rig.platform.QueueMouseMove(5000, ZoomRig::WinY(100), plat::kLeftButton);
  rig.Pass();
  EXPECT_NEAR(rig.editor.field.traps[0].vx, 12.5f, 1e-4);
  EXPECT_NEAR(rig.editor.field.traps[0].vy, 0, 1e-4);
  rig.platform.QueueMouseUp(plat::kLeftButton, 5000, ZoomRig::WinY(100));
  rig.Pass();
}

// The zoomed picture comes from the world-size picture, with the dots and
// marks where the world puts them.
TEST(DisplayView, ZoomedComposeShowsTheWorldAtItsPlace) {
  plat::Surface picture(1600, 800, plat::Rgb(60, 120, 40));
  picture.Set(1000, 500, plat::Rgb(1, 2, 3));
  FieldDisplay display;
  display.SetPicture(picture);
  display.DrawDot(1100, 540, kTrapColors[2]);
  DisplayView v;
  v.level = 6;  // 0.625 world px a display px
  v.left = 800, v.top = 400;
  DisplayMarks marks;
  TrapMarks& t = marks.traps[1];
  t.markerShown = true;
  t.markerLeft = 1200 / kDisplayScale - kMarkerDiameter / 2.0f;  // centred on world (1200, 600)
  t.markerTop = 600 / kDisplayScale - kMarkerDiameter / 2.0f;
  plat::Surface out;
  display.Compose(marks, v, out);
  ASSERT_EQ(out.Width(), kDisplayWidth);
  // World px 1000 covers display px 320 and 321 (centres at 1000.31, 1000.94).
  EXPECT_EQ(out.Get(319, 160), plat::Rgb(60, 120, 40));
  EXPECT_EQ(out.Get(320, 160), plat::Rgb(1, 2, 3));
  EXPECT_EQ(out.Get(321, 161), plat::Rgb(1, 2, 3));
  EXPECT_EQ(out.Get(322, 160), plat::Rgb(60, 120, 40));
  // The dot is 5 world px (8 display px) across from world (1100, 540).
  EXPECT_EQ(out.Get(481, 225), kTrapColors[2]);
  EXPECT_EQ(out.Get(487, 231), kTrapColors[2]);
  // The marker, centred on world (1200, 600) just past the display's
  // corner, shows its quarter inside.
  EXPECT_EQ(out.Get(639, 319), kTrapColors[1]);
  // It keeps its 10 px at every zoom.
  plat::Surface at;
  v.left = 1000, v.top = 500;  // world (1200, 600) at display (320, 160)
  display.Compose(marks, v, at);
  EXPECT_EQ(at.Get(320, 160), kTrapColors[1]);
  EXPECT_EQ(at.Get(316, 160), kTrapColors[1]);
  EXPECT_EQ(at.Get(310, 160), plat::Rgb(60, 120, 40));
  EXPECT_EQ(at.Get(330, 160), plat::Rgb(60, 120, 40));
}

}  // namespace
}  // namespace editor
