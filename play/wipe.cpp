// The venetian-blind wipe drawn over a layer before it is hidden.
#include "layout/sheet_layout.h"
#include "play/engine.h"

namespace play {

void Engine::BlindsWipe(plat::Layer& layer) {
  layer.enabled = false;  // no input reaches it meanwhile
  // The sheet's blind row is 638 pixels of source for a 640-wide row; the
  // last two take its last pixel.
  const plat::Pixel edge = picArt_.Get(picArt_.Width() - 1, layout::sheet::kWipeRow.y);
  for (int pass = 0; pass < 5; ++pass) {
    for (int y = pass; y <= 480; y += 5) {
      plat::Surface& row = layer.CanvasFor({0, y, layer.Width(), 1});
      plat::BlitCopy(row, 0, y, picArt_, layout::sheet::kWipeRow);
      row.Set(638, y, edge);
      row.Set(639, y, edge);
      Yield();
    }
    if (pass < 4) platform_.Pause(0.01);
  }
  layer.enabled = true;
}

}  // namespace play
