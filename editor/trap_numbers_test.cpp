// The traps told apart without their colours: every mark of a trap carries
// its number on a plate, legible at every zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "editor/display_view.h"
#include "editor/field_display.h"
#include "raster/contrast.h"

namespace editor {
namespace {

// Four traps spread over the field, each with every mark shown; the
// vectors of traps 0 and 2 point left, of 1 and 3 right.
DisplayMarks AllMarks() {
  DisplayMarks m;
  const float x[4] = {120, 260, 400, 540}, y[4] = {250, 200, 260, 220};
  for (std::size_t i = 0; i < 4; ++i) {
    TrapMarks& t = m.traps[i];
    t.markerShown = t.vectorShown = t.groundShown = t.pathShown = true;
    t.markerLeft = x[i] - kMarkerDiameter / 2.0f;
    t.markerTop = y[i] - kMarkerDiameter / 2.0f;
    const float dx = i % 2 == 0 ? -30 : 30;
    t.vector = {x[i], y[i], x[i] + dx, y[i] - 60};
    t.groundY = 280;  // all four on one line, as a new field has them
    t.pathEndX = x[i] + 2 * dx;
    t.pathEndY = 40;
  }
  return m;
}

// The plate's inside (its frame left out) as a pattern of lit pixels.
std::string Pattern(const plat::Surface& s, const plat::Rect& plate, plat::Pixel ink) {
  std::string p;
  for (int y = plate.y + 1; y < plate.y + plate.h - 1; ++y)
    for (int x = plate.x + 1; x < plate.x + plate.w - 1; ++x) p += s.Get(x, y) == ink ? '#' : '.';
  return p;
}

TEST(TrapNumbers, DigitAndPlateKeepTextContrast) {
  for (std::size_t i = 0; i < 4; ++i)
    EXPECT_GE(plat::ContrastRatio(kTrapColors[i], kTrapNumberPlates[i]), 4.5) << "trap " << i + 1;
}

// At the whole field and zoomed in: every mark of a trap shows the same
// number, the four traps four different ones, each on a whole plate inside
// the display and off the marker's disc.
TEST(TrapNumbers, EveryMarkCarriesItsTrapsNumberAtEveryZoom) {
  FieldDisplay display;
  const DisplayMarks marks = AllMarks();
  // The zoomed views look at the middle of the traps.
  for (const int level : {0, 1, 3}) {
    SCOPED_TRACE("zoom level " + std::to_string(level));
    DisplayView view;
    view.level = level;
    if (level > 0) {
      view.left = 300 * kDisplayScale - kDisplayWidth * view.WorldPerPixel() / 2;
      view.top = 240 * kDisplayScale - kDisplayHeight * view.WorldPerPixel() / 2;
    }
    plat::Surface out;
    display.Compose(marks, view, out);
    std::set<std::string> numbers;
    std::size_t numbered = 0;  // traps with a plate in the view
    for (std::size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE("trap " + std::to_string(i + 1));
      const NumberPlaces at = TrapNumberPlaces(marks.traps[i], i, view);
      std::vector<std::string> seen;
      if (level == 0 || i == 1 || i == 2) {
        EXPECT_FALSE(at.marker.Empty());
        EXPECT_FALSE(at.ground.Empty());
      }
      for (const plat::Rect& plate : {at.marker, at.vector, at.ground, at.path}) {
        if (level > 0 && plate.Empty()) continue;  // its point is out of the view
        ASSERT_FALSE(plate.Empty());
        EXPECT_EQ(plate.w, kNumberPlateWidth);
        EXPECT_EQ(plate.h, kNumberPlateHeight);
        EXPECT_GE(plate.x, 0);
        EXPECT_GE(plate.y, 0);
        EXPECT_LE(plate.x + plate.w, kDisplayWidth);
        EXPECT_LE(plate.y + plate.h, kDisplayHeight);
        seen.push_back(Pattern(out, plate, kTrapColors[i]));
      }
      if (seen.empty()) continue;
      ++numbered;
      for (const std::string& p : seen) EXPECT_EQ(p, seen.front()) << "a mark with another number";
      EXPECT_GE(std::count(seen.front().begin(), seen.front().end(), '#'), 10) << "no digit";
      numbers.insert(seen.front());
      // The disc's centre stays the trap's colour: no plate over the marker.
      const float cx = marks.traps[i].markerLeft + kMarkerDiameter / 2.0f;
      const float cy = marks.traps[i].markerTop + kMarkerDiameter / 2.0f;
      const int px = RoundHalfEven(view.Whole() ? cx : ViewX(view, cx));
      const int py = RoundHalfEven(view.Whole() ? cy : ViewY(view, cy));
      if (px >= 0 && px < kDisplayWidth && py >= 0 && py < kDisplayHeight) {
        EXPECT_EQ(out.Get(px, py), kTrapColors[i]);
      }
    }
    EXPECT_EQ(numbers.size(), numbered) << "two traps show the same number";
    if (level == 0) {
      EXPECT_EQ(numbered, 4u);
    }
    EXPECT_GE(numbered, 2u);
  }
}

TEST(TrapNumbers, MarkerPlateSitsAwayFromTheVector) {
  const DisplayMarks marks = AllMarks();
  for (std::size_t i = 0; i < 4; ++i) {
    const TrapMarks& t = marks.traps[i];
    const NumberPlaces at = TrapNumberPlaces(t, i, DisplayView{});
    const float cx = t.markerLeft + kMarkerDiameter / 2.0f;
    const bool vectorLeft = t.vector.x2 < t.vector.x1;
    if (vectorLeft) {
      EXPECT_GT(at.marker.x, cx) << i;
    } else {
      EXPECT_LT(at.marker.x + at.marker.w, cx) << i;
    }
  }
}

TEST(TrapNumbers, AMarkOutsideAZoomedViewHasNoNumberAtTheEdge) {
  const DisplayMarks marks = AllMarks();
  DisplayView view;
  view.level = static_cast<int>(kZoomLevels.size()) - 1;  // the top-left corner, 160 x 80 whole px
  const NumberPlaces at = TrapNumberPlaces(marks.traps[3], 3, view);
  EXPECT_TRUE(at.marker.Empty());
  EXPECT_TRUE(at.vector.Empty());
  EXPECT_TRUE(at.ground.Empty());
  EXPECT_TRUE(at.path.Empty());
}

TEST(TrapNumbers, HiddenMarksHaveNoNumber) {
  TrapMarks t;
  const NumberPlaces at = TrapNumberPlaces(t, 0, DisplayView{});
  EXPECT_TRUE(at.marker.Empty());
  EXPECT_TRUE(at.vector.Empty());
  EXPECT_TRUE(at.ground.Empty());
  EXPECT_TRUE(at.path.Empty());
}

}  // namespace
}  // namespace editor
