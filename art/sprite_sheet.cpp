// sprites.bmp: every sprite, mask, sign, banner, title and glyph the game
// copies from, painted at the places of sheet_layout.h.
#include <cstdio>

#include "art/generators.h"
#include "layout/sheet_layout.h"
#include "art/sheet_parts.h"
#include "field/asset_names.h"
#include "formats/image_io.h"
#include "layout/picture_sizes.h"

namespace art {

void WriteSpriteSheet(const Context& ctx) {
  plat::Surface sheet(layout::kSheetWidth, layout::kSheetHeight, plat::kBlack);
  plat::TextRenderer& text = *ctx.text;
  sheet::PaintStand(sheet, text);
  sheet::PaintGun(sheet);
  sheet::PaintShells(sheet);
  sheet::PaintShotCloud(sheet);
  sheet::PaintTargets(sheet);
  sheet::PaintBoards(sheet, text);
  sheet::PaintFont(sheet, text);
  sheet::PaintTitles(sheet, text);
  sheet::PaintWordStrips(sheet, text);
  // The wipe row (y 2) crosses the shell frames and the shot cloud: both
  // keep that row black, and so does everything else on it, so the blinds
  // close to black.
  plat::FillRect(sheet, layout::sheet::kWipeRow, plat::kBlack);
  if (!plat::SaveBmp(ctx.out + fld::kSpriteSheet, sheet))
    std::fprintf(stderr, "artgen: cannot write %s%s\n", ctx.out.c_str(), fld::kSpriteSheet);
}

}  // namespace art
