// The bird's-eye map of the course under the menu: countryside, woods,
// paths, the clubhouse and the five fields as vignettes.
#pragma once

#include <array>

#include "art/paint.h"
#include "raster/surface.h"
#include "platform/text.h"

namespace art::screen {

struct MapPalette {
  bool winter = false;
  paint::Colour fields[3];               // patchwork of the farmland
  paint::Colour hedge;                   // hedgerows
  paint::Colour crownDark, crownLight;   // tree crowns seen from above
  paint::Colour path, pathEdge;
  paint::Colour water, waterLight;
  paint::Colour mown;                    // the fields' clearings
  paint::Colour shadow;                  // colour of cast shadows
  float shadowDx = 0, shadowDy = 0;      // cast shadow offset per px of height
};

const MapPalette& PaletteOf(int season);

// Paints the whole 640 x 480 map; the menu's boards and panels go on top.
// With `fields`, each clearing shows the given picture (the size of its
// field area) in place of its painted scene.
void PaintMap(plat::Surface& s, const MapPalette& p, plat::TextRenderer& text,
              const std::array<const plat::Surface*, 5>& fields = {});

}  // namespace art::screen
