#include "scoring/score_sheet.h"

namespace scoring {

namespace {

// The three glyph rows of the sprite sheet, each starting at x = 80 with a
// 14-pixel pitch; glyphs are 14 high.
constexpr int kGlyphLeft = 80, kGlyphPitch = 14, kGlyphHeight = 14;
constexpr int kCapitalRow = 958, kSmallRow = 972, kDigitRow = 986;
constexpr int kWideGlyph = 14, kSmallGlyph = 12, kBlankAdvance = 16;

}  // namespace

int DrawBitmapText(plat::Surface& target, const plat::Surface& sheet, std::string_view text, int x,
                   int y) {
  for (const char c : text) {
    int row = 0, k = 0, width = 0;
    if (c == ' ') {
      x += kBlankAdvance;
      continue;
    }
    if (c >= '0' && c <= '9') {
      row = kDigitRow, k = c - '0', width = kWideGlyph;
    } else if (c >= 'A' && c <= 'Z') {
      row = kCapitalRow, k = c - 'A', width = kWideGlyph;
    } else if (c >= 'a' && c <= 'z') {
      row = kSmallRow, k = c - 'a', width = kSmallGlyph;
    } else {
      continue;  // punctuation and anything else: no glyph, no advance
    }
    // Opaque copy, cell and all: the cell's paper is the sheet's paper.
    plat::BlitCopy(target, x, y, sheet, {kGlyphLeft + kGlyphPitch * k, row, width, kGlyphHeight});
    x += width;
  }
  return x;
}

}  // namespace scoring
