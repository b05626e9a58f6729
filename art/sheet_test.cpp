// The generated sprite sheet: every masked sprite draws exactly its own
// shape, the AND-only effects are true masks, the shared rows serve both
// their uses, the font sits on the score sheets' paper and the menu word
// highlights line up with the menu pictures' words.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "layout/screen_layout.h"
#include "layout/sheet_layout.h"
#include "field/asset_names.h"
#include "formats/image_io.h"
#include "layout/picture_sizes.h"

namespace {

using plat::Pixel;
using plat::Point;
using plat::Rect;
using plat::Surface;
namespace S = layout::sheet;

const std::string kBin = std::string(PEL_BIN_DIR) + "/";

Surface Load(const std::string& name, int w, int h) {
  Surface s;
  EXPECT_TRUE(plat::LoadBmp(kBin + name, s, w, h)) << name << " missing or not " << w << " x " << h;
  return s;
}

class Sheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { sheet_ = new Surface(Load(fld::kSpriteSheet, layout::kSheetWidth, layout::kSheetHeight)); }
  static void TearDownTestSuite() { delete sheet_; }
  static const Surface& sheet() { return *sheet_; }
  static Surface* sheet_;
};
Surface* Sheet::sheet_ = nullptr;

int Luma(Pixel p) { return (plat::RedOf(p) * 299 + plat::GreenOf(p) * 587 + plat::BlueOf(p) * 114) / 1000; }

struct MaskedSprite {
  std::string name;
  Rect image;
  Point mask;
};

std::vector<MaskedSprite> MaskedSprites() {
  std::vector<MaskedSprite> all = {{"left rail", S::kLeftRail, S::kLeftRailMask},
                                   {"right rail", S::kRightRail, S::kRightRailMask},
                                   {"gun (lowered height)", S::kGun, S::kGunMask},
                                   {"shot cloud", S::kShotCloud, S::kShotCloudMask}};
  for (int k = 0; k < S::kShellFrames; ++k) all.push_back({"shell " + std::to_string(k), S::ShellImage(k), S::ShellMask(k)});
  for (int c = 0; c < S::kClayColours; ++c)
    for (int spin = 0; spin < S::kClaySpins; ++spin)
      for (int size = 0; size < S::kClaySizes; ++size)
        all.push_back({"clay " + std::to_string(c) + "/" + std::to_string(spin) + "/" + std::to_string(size),
                       S::ClayImage(c, spin, size), S::ClayMask(c, spin, size)});
  for (int k = 0; k < S::kRabbits; ++k) all.push_back({"rabbit " + std::to_string(k), S::RabbitImage(k), S::RabbitMask(k)});
  return all;
}

// Mask white = background survives, so the image must add nothing there;
// a sprite's mask holds only black and white (grey would mangle colours
// under AND), and it draws something.
TEST_F(Sheet, EveryMaskedSpriteDrawsOnlyItsShape) {
  for (const MaskedSprite& m : MaskedSprites()) {
    int drawn = 0, leaks = 0, greys = 0;
    for (int y = 0; y < m.image.h; ++y)
      for (int x = 0; x < m.image.w; ++x) {
        const Pixel mask = sheet().Get(m.mask.x + x, m.mask.y + y);
        const Pixel image = sheet().Get(m.image.x + x, m.image.y + y);
        if (mask == plat::kWhite) leaks += image != plat::kBlack;
        else if (mask == plat::kBlack) ++drawn;
        else ++greys;
      }
    EXPECT_EQ(leaks, 0) << m.name << ": image pixels where the mask keeps the background";
    EXPECT_GT(drawn, 0) << m.name << ": nothing drawn";
    EXPECT_EQ(greys, 0) << m.name;
  }
}

// Clays get smaller with the size row, and the three spin pictures of a
// size differ, so the spin shows.
TEST_F(Sheet, ClaysShrinkWithDistanceAndSpin) {
  for (int c = 0; c < S::kClayColours; ++c) {
    int previous = 1 << 30;
    for (int size = 0; size < S::kClaySizes; ++size) {
      int area = 0;
      bool spinsDiffer = false;
      for (int y = 0; y < S::kClayH; ++y)
        for (int x = 0; x < S::kClayW; ++x) {
          const Point m = S::ClayMask(c, 0, size);
          area += sheet().Get(m.x + x, m.y + y) == plat::kBlack;
          const Rect a = S::ClayImage(c, 0, size), b = S::ClayImage(c, 2, size);
          spinsDiffer |= sheet().Get(a.x + x, a.y + y) != sheet().Get(b.x + x, b.y + y);
        }
      EXPECT_LT(area, previous) << "colour " << c << " size " << size;
      EXPECT_TRUE(spinsDiffer) << "colour " << c << " size " << size;
      previous = area;
    }
  }
}

int DarkPixels(const Surface& s, const Rect& r) {
  int n = 0;
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) n += s.Get(x, y) == plat::kBlack;
  return n;
}

bool OnlyBlackAndWhite(const Surface& s, const Rect& r) {
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x)
      if (s.Get(x, y) != plat::kBlack && s.Get(x, y) != plat::kWhite) return false;
  return true;
}

// Puffs, chips, shadows and dust are AND-only: pure masks. The puff starts
// dense and thins out to nothing by its last frame.
TEST_F(Sheet, AndOnlyEffectsAreTrueMasks) {
  std::vector<Rect> effects = {S::kRabbitDust, S::kChips[2]};
  for (int f = 0; f < S::kPuffFrames; ++f) effects.push_back(S::PuffFrame(f));
  for (int size = 0; size < S::kClaySizes; ++size) effects.push_back(S::ClayShadow(size));
  for (const Rect& r : effects) {
    EXPECT_TRUE(OnlyBlackAndWhite(sheet(), r)) << r.x << "," << r.y;
    if (r.x != S::PuffFrame(S::kPuffFrames - 1).x) {
      EXPECT_GT(DarkPixels(sheet(), r), 0) << r.x << "," << r.y;
    }
  }
  for (const Rect& chip : S::kChips) EXPECT_GT(DarkPixels(sheet(), chip), chip.w * chip.h / 2);
  EXPECT_EQ(DarkPixels(sheet(), S::PuffFrame(S::kPuffFrames - 1)), 0);
  // Density: the share of dark pixels within the puff's extent.
  auto density = [](const Surface& s, const Rect& r) {
    int x0 = r.w, y0 = r.h, x1 = -1, y1 = -1;
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x)
        if (s.Get(r.x + x, r.y + y) == plat::kBlack) {
          x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    return x1 < 0 ? 0.0 : static_cast<double>(DarkPixels(s, r)) / ((x1 - x0 + 1) * (y1 - y0 + 1));
  };
  EXPECT_GT(density(sheet(), S::PuffFrame(0)), 0.5);
  EXPECT_GT(density(sheet(), S::PuffFrame(0)), 2 * density(sheet(), S::PuffFrame(12)));
  EXPECT_GT(density(sheet(), S::PuffFrame(12)), density(sheet(), S::PuffFrame(17)));
  EXPECT_GT(DarkPixels(sheet(), S::PuffFrame(12)), DarkPixels(sheet(), S::PuffFrame(17)));
}

// The wipe row is one colour end to end, so the blinds close to an even
// black; the title picture and the logo are framed in black where they
// share rows.
TEST_F(Sheet, SharedRowsServeBothUses) {
  for (int x = S::kWipeRow.x; x < layout::kSheetWidth; ++x)
    ASSERT_EQ(sheet().Get(x, S::kWipeRow.y), plat::kBlack) << "wipe row at x " << x;
  for (int x = S::kOpeningLogo.x; x < S::kOpeningLogo.x + S::kOpeningLogo.w; ++x)
    for (int y = S::kOpeningLogo.y; y < S::kTitlePicture.y + S::kTitlePicture.h; ++y)
      ASSERT_EQ(sheet().Get(x, y), plat::kBlack) << x << "," << y;
  for (int x = S::kTitlePicture.x; x < S::kTitlePicture.x + S::kTitlePicture.w; ++x)
    EXPECT_EQ(sheet().Get(x, S::kTitlePicture.y), plat::kBlack);
}

// Every glyph sits on the exact paper colour and carries ink; no two
// glyphs look alike.
TEST_F(Sheet, FontGlyphsAreInkOnPaper) {
  std::vector<Rect> cells;
  for (int k = 0; k < 26; ++k) {
    cells.push_back(S::Capital(k));
    cells.push_back(S::Small(k));
  }
  for (int d = 0; d < 10; ++d) cells.push_back(S::Digit(d));
  for (const Rect& c : cells) {
    for (const Point p : {Point{c.x, c.y}, Point{c.x + c.w - 1, c.y}, Point{c.x, c.y + c.h - 1}, Point{c.x + c.w - 1, c.y + c.h - 1}})
      EXPECT_EQ(sheet().Get(p.x, p.y), S::kFontPaper) << "cell at " << c.x << "," << c.y;
    int ink = 0;
    for (int y = c.y; y < c.y + c.h; ++y)
      for (int x = c.x; x < c.x + c.w; ++x) ink += Luma(sheet().Get(x, y)) < 110;
    EXPECT_GE(ink, 4) << "cell at " << c.x << "," << c.y;
  }
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      if (cells[i].w != cells[j].w) continue;
      bool same = true;
      for (int y = 0; y < 14 && same; ++y)
        for (int x = 0; x < cells[i].w && same; ++x)
          same = sheet().Get(cells[i].x + x, cells[i].y + y) == sheet().Get(cells[j].x + x, cells[j].y + y);
      EXPECT_FALSE(same) << "cells " << i << " and " << j;
    }
}

// Ink: at least half way from the paper to the ink.
bool Inked(Pixel p) { return Luma(p) < 135; }

struct InkExtent {
  int left = 99, right = -1, top = 99, bottom = -1;  // inclusive; right < left when blank
};

InkExtent InkIn(const Surface& s, const Rect& cell) {
  InkExtent e;
  for (int y = 0; y < cell.h; ++y)
    for (int x = 0; x < cell.w; ++x)
      if (Inked(s.Get(cell.x + x, cell.y + y))) {
        e.left = std::min(e.left, x), e.right = std::max(e.right, x);
        e.top = std::min(e.top, y), e.bottom = std::max(e.bottom, y);
      }
  return e;
}

// The glyphs fill their cells like a score card's lettering: capitals,
// small letters and digits at their widths, one cap height and baseline,
// small letters on their x-height, descenders below the baseline; and each
// cell's outer columns stay paper, so neighbours never merge.
TEST_F(Sheet, FontGlyphsFillTheirCells) {
  struct Kind {
    char first;
    int count, minWidth, maxWidth;
    Rect (*cell)(int);
  };
  const Kind kinds[] = {{'A', 26, 11, 12, [](int k) { return S::Capital(k); }},
                        {'a', 26, 9, 10, [](int k) { return S::Small(k); }},
                        {'0', 10, 9, 10, [](int k) { return S::Digit(k); }}};
  const std::string descending = "JQgjpqy", ascending = "bdfhikl", xHeight = "acemnorsuvwxz";
  for (const Kind& kind : kinds)
    for (int k = 0; k < kind.count; ++k) {
      const char c = static_cast<char>(kind.first + k);
      const Rect cell = kind.cell(k);
      const InkExtent e = InkIn(sheet(), cell);
      SCOPED_TRACE(std::string("glyph ") + c);
      EXPECT_GE(e.right - e.left + 1, kind.minWidth);
      EXPECT_LE(e.right - e.left + 1, kind.maxWidth);
      for (int y = 0; y < cell.h; ++y) {
        EXPECT_EQ(sheet().Get(cell.x, cell.y + y), S::kFontPaper) << "left column, row " << y;
        EXPECT_EQ(sheet().Get(cell.x + cell.w - 1, cell.y + y), S::kFontPaper) << "right column, row " << y;
      }
      if (descending.find(c) != std::string::npos) {
        EXPECT_GE(e.bottom, 12) << "descender";
      } else {
        EXPECT_EQ(e.bottom, 10) << "baseline";
      }
      if (kind.first != 'a' || ascending.find(c) != std::string::npos) {
        EXPECT_EQ(e.top, 0) << "cap height";
      }
      if (xHeight.find(c) != std::string::npos) {
        EXPECT_EQ(e.top, 3) << "x-height";
      }
    }
}

// The columns of a text set as the game sets it (a blank advances 16,
// capitals and digits 14, small letters 12): true where a column has ink.
std::vector<bool> InkColumns(const Surface& sheet, std::string_view text) {
  std::vector<bool> out;
  for (const char c : text) {
    Rect cell{0, 0, 0, 0};
    if (c >= 'A' && c <= 'Z') cell = S::Capital(c - 'A');
    else if (c >= 'a' && c <= 'z') cell = S::Small(c - 'a');
    else if (c >= '0' && c <= '9') cell = S::Digit(c - '0');
    else out.insert(out.end(), c == ' ' ? 16 : 0, false);
    for (int x = 0; x < cell.w; ++x) {
      bool ink = false;
      for (int y = 0; y < cell.h; ++y) ink |= Inked(sheet.Get(cell.x + x, cell.y + y));
      out.push_back(ink);
    }
  }
  return out;
}

// The widest run of inkless columns between the first and last inked one.
int WidestGap(const std::vector<bool>& columns) {
  int widest = 0, run = 0;
  bool started = false;
  for (const bool ink : columns) {
    if (ink) {
      if (started) widest = std::max(widest, run);
      started = true, run = 0;
    } else {
      ++run;
    }
  }
  return widest;
}

// Names and figures read as words, not as letters spaced apart: inside a
// word no gap between glyphs is wider than a stem or two.
TEST_F(Sheet, FontSetsWordsClose) {
  for (const char* word : {"Annie", "Oakley", "Shooter", "Feather", "Targets", "PRACTICE", "TOURNAMENT", "LIFETIME",
                           "Practice", "Simultaneous", "Trailing", "Quentin", "AA", "Will", "Jill"})
    EXPECT_LE(WidestGap(InkColumns(sheet(), word)), 3) << word;
  for (const char* figures : {"100", "68", "1250", "20", "11"}) EXPECT_LE(WidestGap(InkColumns(sheet(), figures)), 5) << figures;
}

// Lettering: pixels clearly lighter than the board around them.
std::vector<bool> Letters(const Surface& s, const Rect& r, int threshold) {
  std::vector<bool> out(static_cast<std::size_t>(r.w) * r.h);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) out[static_cast<std::size_t>(y) * r.w + x] = Luma(s.Get(r.x + x, r.y + y)) > threshold;
  return out;
}

// A highlight is the area's own piece of the menu, lit: the same word in
// the same place, brighter, and nothing changed at the area's edges, so
// the copy has no seam.
TEST_F(Sheet, WordHighlightsLineUpWithTheMenuWords) {
  for (int season = 0; season < S::kSeasons; ++season) {
    const Surface menu = Load(std::to_string(season) + "m.bmp", layout::kScreenWidth, layout::kScreenHeight);
    for (const layout::screen::MenuWord& w : layout::screen::kMenuWords) {
      const Rect& a = w.area;
      const Rect strip{w.stripX, S::kStripY + S::kStripH * season, a.w, a.h};
      SCOPED_TRACE(std::string(w.word) + " season " + std::to_string(season));
      int changed = 0, brighter = 0;
      for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
          const Pixel m = menu.Get(a.x + x, a.y + y), h = sheet().Get(strip.x + x, strip.y + y);
          if (m == h) continue;
          ++changed;
          brighter += Luma(h) >= Luma(m);
          EXPECT_TRUE(y > 0 && y < a.h - 1 && x > 0 && x < a.w - 1) << "edge pixel " << x << "," << y << " changed";
        }
      EXPECT_GT(changed, a.w * a.h / 10);
      EXPECT_GT(brighter, changed * 9 / 10);
      // The menu's letters are where the strip's letters are.
      const std::vector<bool> plain = Letters(menu, a, 170), lit = Letters(sheet(), strip, 170);
      int letters = 0, matched = 0;
      for (std::size_t i = 0; i < plain.size(); ++i) {
        letters += plain[i];
        matched += plain[i] && lit[i];
      }
      EXPECT_GT(letters, 30);
      EXPECT_GT(matched, letters * 9 / 10);
    }
  }
}

}  // namespace
