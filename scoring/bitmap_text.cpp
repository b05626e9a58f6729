#include "layout/sheet_layout.h"
#include "scoring/score_sheet.h"

namespace scoring {

namespace {

namespace glyphs = layout::sheet;

// The minus the font has no glyph for: a bar in the digits' own ink at their
// middle, on a small letter's advance.
constexpr plat::Rect kMinusBar{2, 6, 8, 2};  // within the cell

plat::Pixel InkOf(const plat::Surface& sheet) {
  plat::Pixel ink = plat::kBlack;
  int darkest = 3 * 256;
  const plat::Rect eight = glyphs::Digit(8);
  for (int y = eight.y; y < eight.y + eight.h && y < sheet.Height(); ++y)
    for (int x = eight.x; x < eight.x + eight.w && x < sheet.Width(); ++x) {
      const plat::Pixel p = sheet.Get(x, y);
      const int level = plat::RedOf(p) + plat::GreenOf(p) + plat::BlueOf(p);
      if (level < darkest) darkest = level, ink = p;
    }
  return ink;
}

}  // namespace

int DrawBitmapFigure(plat::Surface& target, const plat::Surface& sheet, std::string_view text, int x, int y) {
  if (!text.empty() && text.front() == '-') {
    plat::FillRect(target, {x + kMinusBar.x, y + kMinusBar.y, kMinusBar.w, kMinusBar.h}, InkOf(sheet));
    x += glyphs::kSmallW;
    text.remove_prefix(1);
  }
  return DrawBitmapText(target, sheet, text, x, y);
}

int DrawBitmapText(plat::Surface& target, const plat::Surface& sheet, std::string_view text, int x,
                   int y) {
  // Opaque copy, cell and all: the cell's paper is the sheet's paper.
  static constexpr plat::BitmapFace kFace = glyphs::Font();
  return plat::DrawBitmapFace(target, sheet, kFace, text, x, y);
}

}  // namespace scoring
