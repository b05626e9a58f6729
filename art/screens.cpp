// The game's screen pictures: the two menus, the play view's frame, the
// options screen, the tournament setup, the score sheet, the name entry
// window and the toggle pictures that sit on those screens.
#include <cstdio>
#include <string>

#include "art/generators.h"
#include "art/screen_parts.h"
#include "field/asset_names.h"
#include "formats/image_io.h"

namespace art {

namespace {

void Save(const Context& ctx, const std::string& name, const plat::Surface& s) {
  if (!plat::SaveBmp(ctx.out + name, s)) std::fprintf(stderr, "artgen: cannot write %s%s\n", ctx.out.c_str(), name.c_str());
}

}  // namespace

void WriteScreens(const Context& ctx) {
  plat::TextRenderer& text = *ctx.text;
  for (int season = 0; season < 2; ++season)
    Save(ctx, std::to_string(season) + "m.bmp", screen::PaintMenu(season, text, false));
  Save(ctx, fld::kPlayViewFrame, screen::PaintPlayView(text));
  Save(ctx, fld::kOptionsPicture, screen::PaintOptions(text));
  Save(ctx, fld::kControlsPicture, screen::PaintControls(text));
  Save(ctx, fld::kTourneyPicture, screen::PaintTourney(text));
  Save(ctx, fld::kStatsPicture, screen::PaintStats(text));
  Save(ctx, fld::kPlayerPicture, screen::PaintPlayerEntry(text));
  Save(ctx, fld::kCheck22, screen::PaintToggle(false, false, 22));
  Save(ctx, fld::kCheck22On, screen::PaintToggle(false, true, 22));
  Save(ctx, fld::kOption22, screen::PaintToggle(true, false, 22));
  Save(ctx, fld::kOption22On, screen::PaintToggle(true, true, 22));
  Save(ctx, fld::kCheck20, screen::PaintToggle(false, false, 20));
  Save(ctx, fld::kCheck20On, screen::PaintToggle(false, true, 20));
}

}  // namespace art
