// The picture's place on screens of every common size, and the mapping of
// pointer positions both ways.
#include "platform/picture_view.h"

#include <gtest/gtest.h>

#include <ostream>

namespace plat {
namespace {

constexpr Rect kPlayView{20, 30, 600, 340};  // the captured pointer's rectangle, picture px
constexpr Point kAimCentre{300, 220};         // where play puts the pointer, picture px

// One screen, one mode and every expected result for a 640 x 480 picture on it; the screen point
// in each row is the screen's centre moved 7 right and 5 up.
struct MappingCase {
  int screenW, screenH;
  Scaling mode;
  Rect dest;          // the picture on the screen
  int factor;         // the whole-number step
  Point screen;       // a screen point...
  Point picture;      // ...and the picture pixel under it
  Rect confinement;   // kPlayView on the screen
  Point warp;         // kAimCentre on the screen
};

// Lets gtest print a failing parameter as its screen size and mode name.
std::ostream& operator<<(std::ostream& os, const MappingCase& c) {
  return os << c.screenW << "x" << c.screenH << "_" << ScalingName(c.mode);
}

class PictureMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(PictureMapping, PlacesThePictureAndMapsBothWays) {
  const MappingCase& c = GetParam();
  // Every case uses the 640 x 480 picture, so the corner checks below expect 639 and 479.
  const PictureView v = FitPicture(c.screenW, c.screenH, 640, 480, c.mode);
  EXPECT_EQ(v.dest.x, c.dest.x);
  EXPECT_EQ(v.dest.y, c.dest.y);
  EXPECT_EQ(v.dest.w, c.dest.w);
  EXPECT_EQ(v.dest.h, c.dest.h);
  EXPECT_EQ(v.factor, c.factor);

  // In Sharp at 1024 x 768 the picture is stretched by 1.6, so x = 519 maps to 1039 * 640 / 2048 =
  // 324, while Integer and Actual, centred at 192, give 327.
  const Point p = ScreenToPicture(v, c.screen);
  EXPECT_EQ(p.x, c.picture.x);
  EXPECT_EQ(p.y, c.picture.y);

  // Sharp at 1920 x 1080: the left edge 20 gives ceil(44.5) = 45, plus 240 makes 285, and the
  // right edge 620 gives ceil(1394.5) = 1395, so the width is 1395 - 45 = 1350.
  const Rect r = PictureRectToScreen(v, kPlayView);
  EXPECT_EQ(r.x, c.confinement.x);
  EXPECT_EQ(r.y, c.confinement.y);
  EXPECT_EQ(r.w, c.confinement.w);
  EXPECT_EQ(r.h, c.confinement.h);
  // Its edges map just inside the view, the pixels beyond them just outside.
  const Point first = ScreenToPicture(v, {r.x, r.y});
  const Point last = ScreenToPicture(v, {r.x + r.w - 1, r.y + r.h - 1});
  const Point before = ScreenToPicture(v, {r.x - 1, r.y - 1});
  const Point after = ScreenToPicture(v, {r.x + r.w, r.y + r.h});
  EXPECT_TRUE(kPlayView.Contains(first.x, first.y));
  EXPECT_TRUE(kPlayView.Contains(last.x, last.y));
  EXPECT_LT(before.x, kPlayView.x);
  EXPECT_LT(before.y, kPlayView.y);
  EXPECT_GE(after.x, kPlayView.x + kPlayView.w);
  EXPECT_GE(after.y, kPlayView.y + kPlayView.h);

  // Sharp at 1920 x 1080: 240 + 601 * 1440 / 1280 = 240 + 676 = 916 across.
  const Point w = PictureToScreen(v, kAimCentre);
  EXPECT_EQ(w.x, c.warp.x);
  EXPECT_EQ(w.y, c.warp.y);
  EXPECT_TRUE(r.Contains(w.x, w.y));

  // The picture's corners land in its rectangle; the screen's corners of
  // that rectangle are the picture's corners.
  const Point topLeft = ScreenToPicture(v, {v.dest.x, v.dest.y});
  const Point bottomRight = ScreenToPicture(v, {v.dest.x + v.dest.w - 1, v.dest.y + v.dest.h - 1});
  EXPECT_EQ(topLeft.x, 0);
  EXPECT_EQ(topLeft.y, 0);
  EXPECT_EQ(bottomRight.x, 639);
  EXPECT_EQ(bottomRight.y, 479);
  // One pixel above and left of dest must map to a negative picture position, which depends on
  // flooring rather than truncating.
  EXPECT_LT(ScreenToPicture(v, {v.dest.x - 1, v.dest.y - 1}).x, 0);
  // Round trips are checked only when the picture is not shrunk, as PictureToScreen promises; at
  // 600 wide, several picture pixels share one screen pixel.
  if (v.dest.w < 640) return;  // shrunk: some picture pixels have no screen pixel
  for (const Point q : {Point{0, 0}, Point{639, 479}, kAimCentre, Point{17, 401}}) {
    const Point back = ScreenToPicture(v, PictureToScreen(v, q));
    EXPECT_EQ(back.x, q.x);
    EXPECT_EQ(back.y, q.y);
  }
}

// The rows for one screen differ only where the modes do. Integer matches Actual when the whole
// factor is 1 (1024 x 768, 1366 x 768, 800 x 1280), and Sharp matches Integer where the factor
// already fills (2560 x 1440 at 3). Sharp fills the 4:3 1024 x 768 screen by a smooth 1.6 with
// factor 1.
INSTANTIATE_TEST_SUITE_P(
    Screens, PictureMapping,
    ::testing::Values(
        MappingCase{640, 480, Scaling::Sharp, {0, 0, 640, 480}, 1, {327, 235}, {327, 235}, {20, 30, 600, 340}, {300, 220}},
        MappingCase{640, 480, Scaling::Integer, {0, 0, 640, 480}, 1, {327, 235}, {327, 235}, {20, 30, 600, 340}, {300, 220}},
        MappingCase{640, 480, Scaling::Actual, {0, 0, 640, 480}, 1, {327, 235}, {327, 235}, {20, 30, 600, 340}, {300, 220}},
        MappingCase{1024, 768, Scaling::Sharp, {0, 0, 1024, 768}, 1, {519, 379}, {324, 237}, {32, 48, 960, 544}, {480, 352}},
        MappingCase{1024, 768, Scaling::Integer, {192, 144, 640, 480}, 1, {519, 379}, {327, 235}, {212, 174, 600, 340}, {492, 364}},
        MappingCase{1024, 768, Scaling::Actual, {192, 144, 640, 480}, 1, {519, 379}, {327, 235}, {212, 174, 600, 340}, {492, 364}},
        MappingCase{1366, 768, Scaling::Sharp, {171, 0, 1024, 768}, 1, {690, 379}, {324, 237}, {203, 48, 960, 544}, {651, 352}},
        MappingCase{1366, 768, Scaling::Integer, {363, 144, 640, 480}, 1, {690, 379}, {327, 235}, {383, 174, 600, 340}, {663, 364}},
        MappingCase{1366, 768, Scaling::Actual, {363, 144, 640, 480}, 1, {690, 379}, {327, 235}, {383, 174, 600, 340}, {663, 364}},
        MappingCase{1920, 1080, Scaling::Sharp, {240, 0, 1440, 1080}, 2, {967, 535}, {323, 238}, {285, 67, 1350, 765}, {916, 496}},
        MappingCase{1920, 1080, Scaling::Integer, {320, 60, 1280, 960}, 2, {967, 535}, {323, 237}, {360, 120, 1200, 680}, {921, 501}},
        MappingCase{1920, 1080, Scaling::Actual, {640, 300, 640, 480}, 1, {967, 535}, {327, 235}, {660, 330, 600, 340}, {940, 520}},
        MappingCase{2560, 1440, Scaling::Sharp, {320, 0, 1920, 1440}, 3, {1287, 715}, {322, 238}, {380, 90, 1800, 1020}, {1221, 661}},
        MappingCase{2560, 1440, Scaling::Integer, {320, 0, 1920, 1440}, 3, {1287, 715}, {322, 238}, {380, 90, 1800, 1020}, {1221, 661}},
        MappingCase{2560, 1440, Scaling::Actual, {960, 480, 640, 480}, 1, {1287, 715}, {327, 235}, {980, 510, 600, 340}, {1260, 700}},
        MappingCase{3840, 2160, Scaling::Sharp, {480, 0, 2880, 2160}, 4, {1927, 1075}, {321, 239}, {570, 135, 2700, 1530}, {1832, 992}},
        MappingCase{3840, 2160, Scaling::Integer, {640, 120, 2560, 1920}, 4, {1927, 1075}, {321, 238}, {720, 240, 2400, 1360}, {1842, 1002}},
        MappingCase{3840, 2160, Scaling::Actual, {1600, 840, 640, 480}, 1, {1927, 1075}, {327, 235}, {1620, 870, 600, 340}, {1900, 1060}},
        MappingCase{800, 1280, Scaling::Sharp, {0, 340, 800, 600}, 1, {407, 635}, {326, 236}, {25, 377, 750, 425}, {375, 615}},
        MappingCase{800, 1280, Scaling::Integer, {80, 400, 640, 480}, 1, {407, 635}, {327, 235}, {100, 430, 600, 340}, {380, 620}},
        MappingCase{800, 1280, Scaling::Actual, {80, 400, 640, 480}, 1, {407, 635}, {327, 235}, {100, 430, 600, 340}, {380, 620}},
        // Too small for the picture: shrunk smoothly to fit in every mode.
        MappingCase{600, 800, Scaling::Sharp, {0, 175, 600, 450}, 1, {307, 395}, {328, 235}, {19, 203, 562, 319}, {281, 381}},
        MappingCase{600, 800, Scaling::Integer, {0, 175, 600, 450}, 1, {307, 395}, {328, 235}, {19, 203, 562, 319}, {281, 381}},
        MappingCase{600, 800, Scaling::Actual, {0, 175, 600, 450}, 1, {307, 395}, {328, 235}, {19, 203, 562, 319}, {281, 381}}));

// Smooth is true exactly when dest differs from the picture times the factor: 1440 against 1280 at
// 1920 x 1080 Sharp, 1920 equal to 640 * 3 at 2560 x 1440, and 600 against 640 on the small
// screen.
TEST(PictureMapping, SmoothOnlyWhereTheWholeFactorDoesNotFill) {
  EXPECT_TRUE(FitPicture(1920, 1080, 640, 480, Scaling::Sharp).Smooth());
  EXPECT_FALSE(FitPicture(1920, 1080, 640, 480, Scaling::Integer).Smooth());
  EXPECT_FALSE(FitPicture(2560, 1440, 640, 480, Scaling::Sharp).Smooth());
  EXPECT_TRUE(FitPicture(600, 800, 640, 480, Scaling::Actual).Smooth());
  // A minimised window (no pixels) still gives a usable view.
  const PictureView none = FitPicture(0, 0, 640, 480, Scaling::Sharp);
  // A 0 x 0 screen is raised to 1 x 1, and LargestFit's lower bound of 1 keeps the view at 1 x 1.
  EXPECT_GE(none.dest.w, 1);
  EXPECT_GE(none.dest.h, 1);
}

// Matching ignores case but needs the exact length, so a trailing space falls back to Sharp; the
// last loop checks that each stored name reads back as its mode.
TEST(ScalingNames, ReadTheThreeAndAnythingElseAsSharp) {
  struct Row {
    const char* text;
    Scaling mode;
  };
  for (const Row& r : {Row{"sharp", Scaling::Sharp}, Row{"integer", Scaling::Integer}, Row{"actual", Scaling::Actual},
                       Row{"", Scaling::Sharp}, Row{"Integer", Scaling::Integer}, Row{"actual ", Scaling::Sharp},
                       Row{"blurry", Scaling::Sharp}}) {
    EXPECT_EQ(ScalingFromName(r.text), r.mode) << '"' << r.text << '"';
  }
  for (Scaling s : {Scaling::Sharp, Scaling::Integer, Scaling::Actual}) EXPECT_EQ(ScalingFromName(ScalingName(s)), s);
}

}  // namespace
}  // namespace plat
