/*
 * Sets text in a BitmapFace. CellOf turns a character into a cell index. Width adds up the same
 * advances that DrawBitmapFace makes, and DrawBitmapFace copies each cell from the glyph surface,
 * moving the pen right.
 */
#include "raster/bitmap_face.h"

#include <algorithm>

namespace plat {

Rect BitmapFace::CellOf(char c) const {
  if (c >= '0' && c <= '9') return cells[static_cast<std::size_t>(c - '0')];
  // For example, 'C' maps to index 10 + 2 = 12, and 'c' maps to 36 + 2 = 38.
  if (c >= 'A' && c <= 'Z') return cells[static_cast<std::size_t>(10 + c - 'A')];
  if (c >= 'a' && c <= 'z') return cells[static_cast<std::size_t>(36 + c - 'a')];
  return Rect{};
}

int BitmapFace::Width(std::string_view text) const {
  int w = 0;
  for (const char c : text) w += c == ' ' ? blankAdvance : CellOf(c).w;
  return w;
}

// Scans all 62 cells, not just those a given text uses.
int BitmapFace::Height() const {
  int h = 0;
  for (const Rect& r : cells) h = std::max(h, r.h);
  return h;
}

int DrawBitmapFace(Surface& target, const Surface& glyphs, const BitmapFace& face, std::string_view text, int x,
                   int y) {
  for (const char c : text) {
    if (c == ' ') {
      x += face.blankAdvance;
      continue;
    }
    const Rect cell = face.CellOf(c);
    if (cell.w <= 0) continue;
    BlitCopy(target, x, y, glyphs, cell);
    x += cell.w;
  }
  return x;
}

}  // namespace plat
