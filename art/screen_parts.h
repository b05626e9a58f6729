// The painters of the game's screens (screens.cpp writes them).
#pragma once

#include "platform/surface.h"
#include "platform/text.h"

namespace art::screen {

// The menu of a season, 640 x 480. With `lit` its six word boards are
// painted highlighted: the sheet's highlight strips are cut from that
// picture, so a highlight only brightens its own word.
plat::Surface PaintMenu(int season, plat::TextRenderer& text, bool lit);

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
