// The bitmap font of the score sheets and the tournament setup: capitals,
// small letters and digits in dark ink on the sheets' paper, each glyph
// centred in its cell on a common baseline.
#include <algorithm>
#include <cstdio>
#include <string>

#include "art/paint.h"
#include "art/sheet_layout.h"
#include "art/sheet_parts.h"

namespace art::sheet {

using namespace art::paint;

namespace {

constexpr Colour kInk = Rgbf(26, 28, 46);
constexpr plat::FontFace kFace = plat::FontFace::SerifBold;

struct InkBox {
  int left = 0, right = 0, top = 0, bottom = 0;  // right and bottom exclusive
};

InkBox InkOf(const plat::TextRun& run) {
  InkBox b{run.width, 0, run.height, 0};
  for (int y = 0; y < run.height; ++y)
    for (int x = 0; x < run.width; ++x)
      if (run.coverage[static_cast<std::size_t>(y) * run.width + x] > 24) {
        b.left = std::min(b.left, x);
        b.right = std::max(b.right, x + 1);
        b.top = std::min(b.top, y);
        b.bottom = std::max(b.bottom, y + 1);
      }
  return b;
}

// Draws one glyph into its cell: ink centred across the cell, the run's
// baseline `baseline` rows below the cell top.
void Glyph(plat::Surface& sheet, plat::TextRenderer& text, const Rect& cell, char c, int px, int shift) {
  FillRect(sheet, cell, FromPixel(kFontPaper));
  plat::TextRun run;
  text.Render(std::string(1, c), plat::TextStyle{kFace, px}, run);
  const InkBox ink = InkOf(run);
  if (ink.right <= ink.left) return;
  const int x = cell.x + (cell.w - (ink.right - ink.left)) / 2 - ink.left;
  const Rect clip = cell;
  plat::TextRenderer::Blend(sheet, x, cell.y + shift, run, ToPixel(kInk), &clip);
}

}  // namespace

void PaintFont(plat::Surface& sheet, plat::TextRenderer& text) {
  // The size and vertical shift that put capital tops on row 1 and the
  // deepest descender on row 13.
  int px = 16, shift = 0;
  for (; px > 8; --px) {
    plat::TextRun caps, low, wide;
    text.Render("HMW", plat::TextStyle{kFace, px}, caps);
    text.Render("gjpqy", plat::TextStyle{kFace, px}, low);
    const InkBox a = InkOf(caps), b = InkOf(low);
    // Capitals start on row 1 when there is room, else on row 0.
    shift = b.bottom - a.top <= kGlyphH - 1 ? 1 - a.top : -a.top;
    text.Render("M", plat::TextStyle{kFace, px}, wide);
    const InkBox m = InkOf(wide);
    if (b.bottom + shift <= kGlyphH && m.right - m.left <= kCapitalW) break;
  }
  for (int k = 0; k < 26; ++k) {
    Glyph(sheet, text, Capital(k), static_cast<char>('A' + k), px, shift);
    Glyph(sheet, text, Small(k), static_cast<char>('a' + k), px, shift);
  }
  for (int d = 0; d < 10; ++d) Glyph(sheet, text, Digit(d), static_cast<char>('0' + d), px, shift);
}

}  // namespace art::sheet
