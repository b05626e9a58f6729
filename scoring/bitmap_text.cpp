#include "field/sheet_layout.h"
#include "scoring/score_sheet.h"

namespace scoring {

namespace {

namespace glyphs = fld::sheet;

constexpr int kBlankAdvance = 16;

}  // namespace

int DrawBitmapText(plat::Surface& target, const plat::Surface& sheet, std::string_view text, int x,
                   int y) {
  for (const char c : text) {
    plat::Rect glyph{};
    if (c == ' ') {
      x += kBlankAdvance;
      continue;
    }
    if (c >= '0' && c <= '9') {
      glyph = glyphs::Digit(c - '0');
    } else if (c >= 'A' && c <= 'Z') {
      glyph = glyphs::Capital(c - 'A');
    } else if (c >= 'a' && c <= 'z') {
      glyph = glyphs::Small(c - 'a');
    } else {
      continue;  // punctuation and anything else: no glyph, no advance
    }
    // Opaque copy, cell and all: the cell's paper is the sheet's paper.
    plat::BlitCopy(target, x, y, sheet, glyph);
    x += glyph.w;
  }
  return x;
}

}  // namespace scoring
