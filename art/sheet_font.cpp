// The bitmap font of the score sheets and the tournament setup: capitals,
// small letters and digits in dark ink on the sheets' paper. The game sets
// them monospaced, advancing by the whole cell, so each glyph fills its
// cell up to a side bearing of about a pixel and the text reads as words.
//
// Each glyph is drawn large in the serif face, then fitted into its cell by
// area sampling: vertically through a piecewise map that lands the cap
// height, the x-height, the baseline and the descenders on whole rows (the
// same rows for every glyph), horizontally to a whole number of pixels.
// A letter wider than its cell is squeezed, and emboldened first so its
// stems keep the weight of its neighbours'; a narrow one (i, l, I, 1)
// lengthens its serifs instead, as a typewriter face does.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "art/paint.h"
#include "layout/sheet_layout.h"
#include "art/sheet_parts.h"

namespace art::sheet {

using namespace layout::sheet;

using namespace art::paint;

namespace {

constexpr Colour kInk = Rgbf(26, 28, 46);
constexpr plat::FontFace kFace = plat::FontFace::SerifBold;
constexpr int kRenderPx = 112;  // the size glyphs are drawn at before fitting

// Rows of the 14-row cell (y of the boundary above the row).
constexpr float kTopRow = 0, kXRow = 3, kBaseRow = 11, kDescRow = 14;
// Each kind of glyph: the narrowest and widest ink (the widest is the cell
// less a bearing each side) and how much wider than the face's own
// proportions it is set.
struct Kind {
  int minInk, maxInk;
  float widen;
};
constexpr Kind kCapitals{11, kCapitalW - 2, 1.0f}, kSmalls{9, kSmallW - 2, 1.08f}, kDigits{9, 10, 1.1f};

// A glyph drawn large: coverage 0..255, w x h.
struct Big {
  int w = 0, h = 0;
  std::vector<float> cov;
  float At(int x, int y) const { return cov[static_cast<std::size_t>(y) * w + x]; }
};

struct InkBox {
  int left = 0, right = 0, top = 0, bottom = 0;  // right and bottom exclusive
};

InkBox InkOf(const Big& g) {
  InkBox b{g.w, 0, g.h, 0};
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < g.w; ++x)
      if (g.At(x, y) > 0) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x + 1);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y + 1);
      }
  return b;
}

// Blanks either side keep a glyph that reaches past its origin whole.
Big Draw(plat::TextRenderer& text, char c) {
  plat::TextRun run;
  text.Render(std::string(" ") + c + " ", plat::TextStyle{kFace, kRenderPx}, run);
  return Big{run.width, run.height, std::vector<float>(run.coverage.begin(), run.coverage.end())};
}

// Widens every stroke by `d` source pixels (a horizontal dilation).
void Embolden(Big& g, int d) {
  if (d <= 0) return;
  Big out{g.w + d, g.h, std::vector<float>(static_cast<std::size_t>(g.w + d) * g.h, 0.0f)};
  for (int y = 0; y < g.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      float m = 0;
      for (int k = std::max(0, x - d); k <= std::min(g.w - 1, x); ++k) m = std::max(m, g.At(k, y));
      out.cov[static_cast<std::size_t>(y) * out.w + x] = m;
    }
  g = std::move(out);
}

// A piecewise-linear map from cell pixels back to the large glyph's pixels,
// along one axis; beyond the end knots it carries on along the end pieces.
struct Knots {
  std::array<float, 4> src{}, dst{};
  int n = 0;
  float ToSource(float v) const {
    int i = 0;
    while (i < n - 2 && v > dst[static_cast<std::size_t>(i + 1)]) ++i;
    const auto k = static_cast<std::size_t>(i);
    return src[k] + (v - dst[k]) * (src[k + 1] - src[k]) / (dst[k + 1] - dst[k]);
  }
};

// The face's vertical landmarks at the large size, in run rows.
struct Landmarks {
  float ascender, capTop, xTop, baseline, descender;
};

Landmarks Measure(plat::TextRenderer& text) {
  const InkBox h = InkOf(Draw(text, 'H')), x = InkOf(Draw(text, 'x')), b = InkOf(Draw(text, 'b'));
  float descender = 0;
  for (const char c : {'g', 'j', 'p', 'q', 'y'}) descender = std::max(descender, static_cast<float>(InkOf(Draw(text, c)).bottom));
  return Landmarks{static_cast<float>(b.top), static_cast<float>(h.top), static_cast<float>(x.top),
                   static_cast<float>(h.bottom), descender};
}

// Capitals and digits put their tops on the top row; small letters put
// their ascenders there and their x-height on its own row.
Knots RowsFor(const Landmarks& m, bool small) {
  if (small) return Knots{{m.ascender, m.xTop, m.baseline, m.descender}, {kTopRow, kXRow, kBaseRow, kDescRow}, 4};
  return Knots{{m.capTop, m.baseline, m.descender, 0}, {kTopRow, kBaseRow, kDescRow, 0}, 3};
}

// Sum of a weighted row profile over source columns [x0, x1), with
// fractional ends.
float Span(const std::vector<float>& profile, float x0, float x1) {
  float sum = 0;
  for (int x = std::max(0, static_cast<int>(std::floor(x0))); x < static_cast<int>(profile.size()) && x < x1; ++x)
    sum += profile[static_cast<std::size_t>(x)] * (std::min(x1, x + 1.0f) - std::max(x0, static_cast<float>(x)));
  return sum;
}

// Area-samples g into the cell: `rows` and `cols` map the cell's pixel
// edges (columns counted from `left`) back onto g.
void Fit(plat::Surface& sheet, const Rect& cell, const Big& g, const Knots& rows, const Knots& cols, int left, int width) {
  std::vector<float> profile(static_cast<std::size_t>(g.w));
  for (int row = 0; row < cell.h; ++row) {
    const float y0 = std::max(0.0f, rows.ToSource(static_cast<float>(row)));
    const float y1 = std::min(static_cast<float>(g.h), rows.ToSource(static_cast<float>(row + 1)));
    if (y1 <= y0) continue;
    std::fill(profile.begin(), profile.end(), 0.0f);
    for (int y = static_cast<int>(y0); y < y1; ++y) {
      const float w = std::min(y1, y + 1.0f) - std::max(y0, static_cast<float>(y));
      for (int x = 0; x < g.w; ++x) profile[static_cast<std::size_t>(x)] += w * g.At(x, y);
    }
    for (int col = 0; col < width; ++col) {
      const float x0 = cols.ToSource(static_cast<float>(col)), x1 = cols.ToSource(static_cast<float>(col + 1));
      const float a = Span(profile, x0, x1) / ((x1 - x0) * (y1 - y0) * 255.0f);
      if (a > 0) Blend(sheet, cell.x + left + col, cell.y + row, kInk, std::min(a, 1.0f));
    }
  }
}

// The main stem of a glyph: the ink across row y (first to last inked
// column), when that row holds one stroke only.
bool StemAt(const Big& g, int y, int& left, int& right) {
  left = g.w, right = 0;
  int strokes = 0;
  bool in = false;
  for (int x = 0; x < g.w; ++x) {
    const bool inked = g.At(x, y) > 0;
    if (inked && !in) ++strokes;
    if (inked) left = std::min(left, x), right = x + 1;
    in = inked;
  }
  return strokes == 1;
}

// How the glyph's ink spans the `width` cell pixels across: evenly, or, for
// a glyph narrower than that, with its stem kept at its own weight on whole
// pixels and its serifs and arms lengthened to reach the width.
Knots Across(const Big& g, const InkBox& ink, int stemRow, float scale, int width) {
  const auto l = static_cast<float>(ink.left), r = static_cast<float>(ink.right), w = static_cast<float>(width);
  int s0 = 0, s1 = 0;
  const float natural = (r - l) * scale;
  if (natural >= w - 0.5f || !StemAt(g, stemRow, s0, s1) || (s0 <= ink.left && s1 >= ink.right))
    return Knots{{l, r}, {0, w}, 2};
  const float stem = std::max(1.0f, std::round(static_cast<float>(s1 - s0) * scale));
  const float leftArm = static_cast<float>(s0) - l, rightArm = r - static_cast<float>(s1);
  const float at = std::round((w - stem) * leftArm / (leftArm + rightArm));
  return Knots{{l, static_cast<float>(s0), static_cast<float>(s1), r}, {0, at, at + stem, w}, 4};
}

// Paints one glyph into its cell: paper, then the glyph between `minInk`
// and `maxInk` pixels wide, centred.
void Glyph(plat::Surface& sheet, plat::TextRenderer& text, const Rect& cell, char c, const Landmarks& m, const Kind& kind) {
  FillRect(sheet, cell, FromPixel(kFontPaper));
  Big g = Draw(text, c);
  InkBox ink = InkOf(g);
  if (ink.right <= ink.left) return;
  const bool small = c >= 'a' && c <= 'z';
  const float scale = (kBaseRow - kTopRow) / (m.baseline - m.capTop) * kind.widen;  // cell px per source px
  const float natural = static_cast<float>(ink.right - ink.left) * scale;
  if (natural > static_cast<float>(kind.maxInk)) {
    // Give back about 60% of the stem weight the squeeze takes away.
    const float stem = 0.15f * kRenderPx;
    Embolden(g, static_cast<int>(std::lround(stem * (natural / static_cast<float>(kind.maxInk) - 1.0f) * 0.6f)));
    ink = InkOf(g);
  }
  const int width = std::clamp(static_cast<int>(std::lround(natural)), kind.minInk, kind.maxInk);
  const float stemRow = small ? (m.xTop + m.baseline) / 2 : (m.capTop + m.baseline) / 2;
  const Knots cols = Across(g, ink, static_cast<int>(stemRow), scale, width);
  Fit(sheet, cell, g, RowsFor(m, small), cols, (cell.w - width) / 2, width);
}

}  // namespace

void PaintFont(plat::Surface& sheet, plat::TextRenderer& text) {
  const Landmarks m = Measure(text);
  for (int k = 0; k < 26; ++k) {
    Glyph(sheet, text, Capital(k), static_cast<char>('A' + k), m, kCapitals);
    Glyph(sheet, text, Small(k), static_cast<char>('a' + k), m, kSmalls);
  }
  for (int d = 0; d < 10; ++d) Glyph(sheet, text, Digit(d), static_cast<char>('0' + d), m, kDigits);
}

}  // namespace art::sheet
