// The painters of the game's screens (screens.cpp writes them).
#pragma once

#include "art/screen_menu.h"
#include "raster/surface.h"
#include "platform/text.h"

namespace art::screen {

// The frame of the play view, 640 x 480.
plat::Surface PaintPlayView(plat::TextRenderer& text);
// The options screen, 640 x 480.
plat::Surface PaintOptions(plat::TextRenderer& text);
// The tournament setup and the score sheet, 611 x 419 each.
plat::Surface PaintTourney(plat::TextRenderer& text);
plat::Surface PaintStats(plat::TextRenderer& text);
// The name entry window's background, 340 x 60.
plat::Surface PaintPlayerEntry(plat::TextRenderer& text);
// Toggle pictures: check box or option button, plain or on, size 22 or 20.
plat::Surface PaintToggle(bool option, bool on, int size);

}  // namespace art::screen
