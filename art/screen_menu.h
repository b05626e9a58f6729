// The painter of a season's menu picture: the generator paints the shipped
// seasons' menus with it, and the editor the menu of a season made from the
// designer's own pictures.
#pragma once

#include <array>
#include <string>

#include "raster/surface.h"
#include "platform/text.h"

namespace art::screen {

struct MenuLook {
  int palette = 0;        // the map's colours: 1 winter, any other summer
  std::string seasonLine; // lettered under the title, "~ High Summer ~"
  // The five fields' pictures for their clearings on the map, each the size
  // of its field area (layout::screen::kFieldAreas); null: the painted scenes.
  std::array<const plat::Surface*, 5> fields{};
};

// The menu of a season, 640 x 480. With `lit` its six word boards are
// painted highlighted: the sheet's highlight strips are cut from that
// picture, so a highlight only brightens its own word.
plat::Surface PaintMenu(const MenuLook& look, plat::TextRenderer& text, bool lit);
// The menu of shipped season 0 or 1.
plat::Surface PaintMenu(int season, plat::TextRenderer& text, bool lit);

}  // namespace art::screen
