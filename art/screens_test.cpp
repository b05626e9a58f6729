// The generated screen pictures: each is there at its size, and each keeps
// the places the game draws on fit for it (dark under white and yellow
// text, plain paper under the bitmap font and the toggles).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "layout/screen_layout.h"
#include "layout/sheet_layout.h"
#include "field/asset_names.h"
#include "raster/contrast.h"
#include "formats/image_io.h"

namespace {

using plat::Pixel;
using plat::Rect;
using plat::Surface;
using namespace layout::screen;

const std::string kBin = std::string(PEL_BIN_DIR) + "/";

Surface Load(const std::string& name, int w, int h) {
  Surface s;
  EXPECT_TRUE(plat::LoadBmp(kBin + name, s, w, h)) << name << " missing or not " << w << " x " << h;
  return s;
}

int Luma(Pixel p) { return (plat::RedOf(p) * 299 + plat::GreenOf(p) * 587 + plat::BlueOf(p) * 114) / 1000; }

int MeanLuma(const Surface& s, const Rect& r) {
  long sum = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) sum += Luma(s.Get(x, y));
  return static_cast<int>(sum / (static_cast<long>(r.w) * r.h));
}

// Pixels of r that differ from `c`.
int Off(const Surface& s, const Rect& r, Pixel c) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += s.Get(x, y) != c;
  return n;
}

TEST(Screens, EveryPictureHasItsSize) {
  struct File {
    std::string name;
    int w, h;
  };
  const File files[] = {{fld::kSpriteSheet, 712, 1100}, {"0m.bmp", 640, 480},        {"1m.bmp", 640, 480},
                        {fld::kPlayViewFrame, 640, 480}, {fld::kOptionsPicture, 640, 480}, {fld::kTourneyPicture, 611, 419},
                        {fld::kStatsPicture, 611, 419},  {fld::kPlayerPicture, 340, 60},   {fld::kCheck22, 22, 22},
                        {fld::kCheck22On, 22, 22},       {fld::kOption22, 22, 22},        {fld::kOption22On, 22, 22},
                        {fld::kCheck20, 20, 20},         {fld::kCheck20On, 20, 20},
                        {fld::kControlsPicture, 640, 480}};
  for (const File& f : files) {
    Surface s;
    EXPECT_TRUE(plat::LoadBmp(kBin + f.name, s, f.w, f.h)) << f.name;
  }
}

// White and yellow text must read: everything the game writes over the
// pictures in those colours lands on dark ground.
TEST(Screens, LabelPlacesAreDark) {
  const Surface play = Load(fld::kPlayViewFrame, 640, 480);
  std::vector<Rect> places = {kFieldInfo0, kFieldInfo1, {kStatusX, kShooterRows[1], 99, 15}, {kStatusX, kShooterRows[3], 99, 15}};
  for (const int y : kShooterRows) {
    places.push_back(Rect{kShootingX, y, 300, 15});
    places.push_back(Rect{kThrownX, y, 50, 15});
    places.push_back(Rect{kHitX, y, 50, 15});
  }
  for (const Rect& r : places) EXPECT_LT(MeanLuma(play, r), 30) << "play view " << r.x << "," << r.y;
  for (int season = 0; season < 2; ++season) {
    const Surface menu = Load(std::to_string(season) + "m.bmp", 640, 480);
    for (int i = 0; i < 4; ++i) {
      EXPECT_LT(MeanLuma(menu, ShooterButton(i)), 40) << "season " << season << " shooter " << i;
      EXPECT_LT(MeanLuma(menu, ClassLabel(i)), 40) << "season " << season << " class " << i;
    }
  }
  const Surface player = Load(fld::kPlayerPicture, 340, 60);
  EXPECT_EQ(Off(player, kNameBox, plat::kBlack), 0);
}

// The score card's captions stand on the baselines of the figures they
// name (the bitmap digits' last row of ink is their cell's row 10), so
// "Percent" reads level with its percentage and "Thrown" with its count.
TEST(Screens, ScoreCardCaptionsShareTheirFiguresBaselines) {
  const Surface stats = Load(fld::kStatsPicture, 611, 419);
  struct Case {
    int item;
    int width;  // px of caption ink at most, left of the figure
  } cases[] = {{kStatsPercent, 60}, {kStatsThrown, 60}, {kStatsHit, 30}, {kStatsClass, 40}};
  for (int r = 0; r < 4; ++r) {
    for (const Case& k : cases) {
      const Rect figure = StatsFigure(r, k.item);
      int bottom = -1;
      for (int y = figure.y - 6; y < figure.y + 18; ++y)
        for (int x = figure.x - 6 - k.width; x < figure.x - 6; ++x) {
          const Pixel p = stats.Get(x, y);
          if (((p >> 16) & 255) + ((p >> 8) & 255) + (p & 255) < 400) bottom = y;
        }
      EXPECT_EQ(bottom, figure.y + 10) << "row " << r << " item " << k.item;
    }
  }
}

// The bitmap font copies whole cells, paper and all: wherever the score
// card and the entry form take figures, names and titles, they are the
// font's own paper, pixel for pixel.
TEST(Screens, FigurePlacesArePlainFontPaper) {
  const Surface stats = Load(fld::kStatsPicture, 611, 419);
  EXPECT_EQ(Off(stats, Rect{320, 40, 140, 14}, layout::sheet::kFontPaper), 0) << "title";
  for (int r = 0; r < 4; ++r) {
    const int dy = 70 * r;
    const Rect places[] = {{166, 63 + dy, 350, 14}, {190, 87 + dy, 42, 14}, {446, 90 + dy, 84, 14},
                           {446, 113 + dy, 84, 14}, {206, 113 + dy, 112, 14}};
    for (const Rect& p : places) EXPECT_EQ(Off(stats, p, layout::sheet::kFontPaper), 0) << "row " << r << " at " << p.x << "," << p.y;
  }
  const Surface tourney = Load(fld::kTourneyPicture, 611, 419);
  std::vector<Rect> places = {{40, 80, 300, 14}, {40, 98, 300, 14}};
  for (int i = 0; i < 4; ++i) {
    places.push_back(Rect{60, 154 + 20 * i, 350, 14});
    places.push_back(Rect{60, 262 + 20 * i, 200, 14});
  }
  for (const Rect& p : places) EXPECT_EQ(Off(tourney, p, layout::sheet::kFontPaper), 0) << p.x << "," << p.y;
}

// The toggle pictures are opaque: they sit on paper of their own
// background colour, so no square shows round them; ticked and plain
// pictures differ and both carry ink.
TEST(Screens, TogglesSitSeamlesslyOnTheirCards) {
  const char* const names[][2] = {{fld::kCheck22, fld::kCheck22On}, {fld::kOption22, fld::kOption22On}, {fld::kCheck20, fld::kCheck20On}};
  const int sizes[] = {22, 22, 20};
  for (int i = 0; i < 3; ++i) {
    const Surface off = Load(names[i][0], sizes[i], sizes[i]), on = Load(names[i][1], sizes[i], sizes[i]);
    EXPECT_EQ(off.Get(0, 0), layout::sheet::kFontPaper) << names[i][0];
    EXPECT_EQ(on.Get(sizes[i] - 1, sizes[i] - 1), layout::sheet::kFontPaper) << names[i][1];
    EXPECT_GT(Off(off, Rect{0, 0, sizes[i], sizes[i]}, layout::sheet::kFontPaper), 10) << names[i][0];
    EXPECT_GT(Off(on, Rect{0, 0, sizes[i], sizes[i]}, layout::sheet::kFontPaper), Off(off, Rect{0, 0, sizes[i], sizes[i]}, layout::sheet::kFontPaper));
  }
  const Surface options = Load(fld::kOptionsPicture, 640, 480);
  for (const OptionToggle& t : kOptionToggles)
    EXPECT_EQ(Off(options, Rect{t.x, t.y, kToggle22, kToggle22}, layout::sheet::kFontPaper), 0) << t.caption;
  const Surface tourney = Load(fld::kTourneyPicture, 611, 419);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(Off(tourney, Rect{kTourneyBoxX, TourneyBoxY(i), 20, 20}, layout::sheet::kFontPaper), 0);
    EXPECT_EQ(Off(tourney, Rect{kTourneyBoxX, AllowedBoxY(i), 20, 20}, layout::sheet::kFontPaper), 0);
  }
}

// Every click area has something painted under it to click: a button or a
// board with a word, not bare ground or paper.
TEST(Screens, ClickAreasArePainted) {
  auto busy = [](const Surface& s, const Rect& r) {
    int lo = 255, hi = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        lo = std::min(lo, Luma(s.Get(x, y)));
        hi = std::max(hi, Luma(s.Get(x, y)));
      }
    return hi - lo > 100;
  };
  const Surface options = Load(fld::kOptionsPicture, 640, 480);
  for (const Rect& r : kOptionButtons) EXPECT_TRUE(busy(options, Rect{r.x, r.y, r.w, std::min(r.h, 480 - r.y)}));
  EXPECT_TRUE(busy(options, Rect{kControlsButton.x, kControlsButton.y, kControlsButton.w, 480 - kControlsButton.y}));
  const Surface controls = Load(fld::kControlsPicture, 640, 480);
  for (const Rect& r : {kControlsDone, kControlsReset}) EXPECT_TRUE(busy(controls, Rect{r.x, r.y, r.w, 480 - r.y}));
  const Surface tourney = Load(fld::kTourneyPicture, 611, 419);
  EXPECT_TRUE(busy(tourney, kTourneyCancel));
  EXPECT_TRUE(busy(tourney, kTourneyStart));
  const Surface stats = Load(fld::kStatsPicture, 611, 419);
  for (int r = 0; r < 4; ++r) EXPECT_TRUE(busy(stats, ResetButton(r)));
  EXPECT_TRUE(busy(stats, Rect{kPrintButton.x, kPrintButton.y, kPrintButton.w, 419 - kPrintButton.y}));
  EXPECT_TRUE(busy(stats, Rect{kStatsDone.x, kStatsDone.y, kStatsDone.w, 419 - kStatsDone.y}));
  const Surface player = Load(fld::kPlayerPicture, 340, 60);
  EXPECT_TRUE(busy(player, kNameDone));
  for (int season = 0; season < 2; ++season) {
    const Surface menu = Load(std::to_string(season) + "m.bmp", 640, 480);
    EXPECT_TRUE(busy(menu, kPlateSpot));
    for (const Rect& r : kFieldAreas) EXPECT_TRUE(busy(menu, r)) << "season " << season << " field at " << r.x;
  }
}

// The buttons at the foot of the two forms show whole, though their click
// areas run past the picture's bottom edge: each starts inside its area,
// ends in a closed edge, and has plain paper below it before the border,
// whose rules run on unbroken under it.
TEST(Screens, BottomButtonsShowWhole) {
  const Surface stats = Load(fld::kStatsPicture, 611, 419), tourney = Load(fld::kTourneyPicture, 611, 419);
  struct Button {
    const Surface* picture;
    Rect area;
    const char* name;
  };
  const Button buttons[] = {{&stats, kPrintButton, "Print"}, {&stats, kStatsDone, "Done"},
                            {&tourney, kTourneyCancel, "Cancel"}, {&tourney, kTourneyStart, "Start"}};
  for (const Button& b : buttons) {
    SCOPED_TRACE(b.name);
    const Surface& s = *b.picture;
    const int x0 = b.area.x + 2, x1 = b.area.x + b.area.w - 3;  // the columns the button may paint
    auto offRow = [&](int y) { return Off(s, Rect{x0, y, x1 - x0 + 1, 1}, layout::sheet::kFontPaper); };
    auto uniformRow = [&](int y) { return Off(s, Rect{x0, y, x1 - x0 + 1, 1}, s.Get(x0, y)) == 0; };
    EXPECT_EQ(offRow(b.area.y), 0) << "the button starts inside its area";
    int gap = b.area.y + 4;
    while (gap < s.Height() && offRow(gap) > 0) ++gap;
    ASSERT_LT(gap + 1, s.Height()) << "the button runs off the picture";
    EXPECT_EQ(offRow(gap + 1), 0) << "paper below the button";
    EXPECT_GE(offRow(gap - 1), (x1 - x0 + 1) * 9 / 10) << "the button's bottom edge at row " << gap - 1;
    for (int y = gap; y < s.Height(); ++y) EXPECT_TRUE(uniformRow(y)) << "row " << y << " under the button";
  }
}

}  // namespace

// The play view's words keep text contrast (4.5:1 at least) on every pixel
// of the frame they may be written over, and the status and mode words are
// the ink the game writes them in.
TEST(Screens, PlayViewWordsKeepTextContrast) {
  const Surface play = Load(fld::kPlayViewFrame, 640, 480);
  struct Case {
    const char* words;
    Rect place;
    Pixel ink;
  } cases[] = {
      {"presentation", kFieldInfo0, kInfoInk},
      {"traps", kFieldInfo1, kInfoInk},
      {"status", kStatusLabel, kStatusInk},
      {"mode", kModeLabel, kStatusInk},
  };
  for (const Case& c : cases) {
    double worst = 21;
    for (int y = c.place.y; y < c.place.y + c.place.h; ++y)
      for (int x = c.place.x; x < c.place.x + c.place.w; ++x)
        worst = std::min(worst, plat::ContrastRatio(c.ink, play.Get(x, y)));
    EXPECT_GE(worst, 4.5) << c.words;
  }
}
