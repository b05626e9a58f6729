// The painters of the sprite sheet, one per group of sprites. Each paints
// its rectangles (see layout/sheet_layout.h) and nothing else, so the order in
// which WriteSpriteSheet calls them only matters where rectangles overlap.
#pragma once

#include "raster/surface.h"
#include "platform/text.h"

namespace art::sheet {

// Post texture and both rails (sheet_stand.cpp).
void PaintStand(plat::Surface& sheet, plat::TextRenderer& text);
// Gun over the barrels (sheet_gun.cpp).
void PaintGun(plat::Surface& sheet);
// Shot cloud and the eight spent-shell frames (sheet_shot.cpp).
void PaintShotCloud(plat::Surface& sheet);
void PaintShells(plat::Surface& sheet);
// Clays, shadows, rabbits, dust, break puffs and chips (sheet_targets.cpp).
// The chips lie inside the shot cloud's mask, so they come after it.
void PaintTargets(plat::Surface& sheet);
// Banners, trap signs and field name plates (sheet_boards.cpp).
void PaintBoards(plat::Surface& sheet, plat::TextRenderer& text);
// The bitmap font (sheet_font.cpp).
void PaintFont(plat::Surface& sheet, plat::TextRenderer& text);
// Title picture, then the opening logo over its bottom rows
// (sheet_titles.cpp).
void PaintTitles(plat::Surface& sheet, plat::TextRenderer& text);
// Menu word highlight strips of both seasons (sheet_strips.cpp).
void PaintWordStrips(plat::Surface& sheet, plat::TextRenderer& text);

}  // namespace art::sheet
