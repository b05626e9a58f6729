// The menu word highlights: for each season a 50-row strip holding, side by
// side, each word area of the menu as it looks lit. The game copies an
// area's piece of the strip over the menu at the area's own place, so the
// pieces are cut from the lit menu itself and line up to the pixel.
#include "layout/screen_layout.h"
#include "art/screen_parts.h"
#include "layout/sheet_layout.h"
#include "art/sheet_parts.h"

namespace art::sheet {

using namespace layout::sheet;

void PaintWordStrips(plat::Surface& sheet, plat::TextRenderer& text) {
  for (int season = 0; season < kSeasons; ++season) {
    const plat::Surface lit = screen::PaintMenu(season, text, true);
    for (const layout::screen::MenuWord& w : layout::screen::kMenuWords)
      plat::BlitCopy(sheet, w.stripX, kStripY + kStripH * season, lit, w.area);
  }
}

}  // namespace art::sheet
