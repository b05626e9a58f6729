// A bitmap face: one cell per digit, capital and small letter, cut from a
// picture of dark ink on light paper (the game's sprite sheet holds one).
// Text is set cell by cell, each advancing by its cell's width; a blank
// advances by blankAdvance; any other character draws nothing and does not
// advance.
#pragma once

#include <array>
#include <string_view>

#include "raster/surface.h"

namespace plat {

struct BitmapFace {
  // Cells in `glyphs`: the digits 0-9, then the capitals A-Z, then the
  // small letters a-z.
  static constexpr int kCells = 10 + 26 + 26;
  std::array<Rect, kCells> cells{};
  int blankAdvance = 16;  // px

  // The cell of `c` (w == 0 for a character the face has none for).
  Rect CellOf(char c) const;
  // The width `text` takes, px.
  int Width(std::string_view text) const;
  int Height() const;  // the tallest cell, px
};

// Draws `text` with `face`'s cells in `glyphs` copied opaque, paper and all,
// with the first cell's top-left at (x, y); returns the x after the last.
int DrawBitmapFace(Surface& target, const Surface& glyphs, const BitmapFace& face, std::string_view text, int x,
                   int y);

}  // namespace plat
