/*
 * Software drawing helpers for the widgets: clipping a rectangle to a surface, bevelled raised and
 * sunken boxes, arrow triangles sized to their box, and dimming. The bevels and arrows draw
 * through FillRect, DrawRect and DrawLine. Dim writes rows directly, so it clips its rectangle
 * first.
 */
#include "gui/widgets_draw.h"

#include <algorithm>

namespace plat::widgets {

// For example, {-5, 10, 20, 8} on a 640-wide surface becomes {0, 10, 15, 8}. A rectangle wholly
// outside the surface comes back with zero width or height.
Rect Clip(const Surface& s, const Rect& r) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, s.Width()), y1 = std::min(r.y + r.h, s.Height());
  return Rect{x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

// Light edges go on the top and left, dark on the bottom and right. An inner shadow line is added
// only when both sides exceed 3 pixels, so the lines do not overlap on tiny boxes. Pressed draws a
// flat face with a shadow outline.
void DrawRaised(Surface& s, const Rect& r, const WidgetPalette& p, bool pressed) {
  if (r.w <= 0 || r.h <= 0) return;
  FillRect(s, r, p.face);
  const int x1 = r.x + r.w - 1, y1 = r.y + r.h - 1;
  if (pressed) {
    DrawRect(s, r, p.shadow);
    return;
  }
  DrawLine(s, r.x, r.y, x1, r.y, p.light);
  DrawLine(s, r.x, r.y, r.x, y1, p.light);
  DrawLine(s, r.x, y1, x1, y1, p.dark);
  DrawLine(s, x1, r.y, x1, y1, p.dark);
  if (r.w > 3 && r.h > 3) {
    DrawLine(s, r.x + 1, y1 - 1, x1 - 1, y1 - 1, p.shadow);
    DrawLine(s, x1 - 1, r.y + 1, x1 - 1, y1 - 1, p.shadow);
  }
}

// The reverse of a raised box: shadow on the top and left, light on the bottom and right, with an
// inner dark line when large enough.
void DrawSunken(Surface& s, const Rect& r, const WidgetPalette& p, Pixel fill) {
  if (r.w <= 0 || r.h <= 0) return;
  FillRect(s, r, fill);
  const int x1 = r.x + r.w - 1, y1 = r.y + r.h - 1;
  DrawLine(s, r.x, r.y, x1, r.y, p.shadow);
  DrawLine(s, r.x, r.y, r.x, y1, p.shadow);
  DrawLine(s, r.x, y1, x1, y1, p.light);
  DrawLine(s, x1, r.y, x1, y1, p.light);
  if (r.w > 3 && r.h > 3) {
    DrawLine(s, r.x + 1, r.y + 1, x1 - 1, r.y + 1, p.dark);
    DrawLine(s, r.x + 1, r.y + 1, r.x + 1, y1 - 1, p.dark);
  }
}

void DrawArrowGlyph(Surface& s, const Rect& r, Direction dir, Pixel c) {
  const bool vertical = dir == Direction::Up || dir == Direction::Down;
  const int across = vertical ? r.w : r.h;
  const int along = vertical ? r.h : r.w;
  // Half-width of the base: as large as both sides allow, at most 4.
  const int half = std::clamp(std::min((across - 6) / 2, along / 2 - 1), 1, 4);
  const int cx = r.x + r.w / 2, cy = r.y + r.h / 2;
  for (int k = 0; k <= half; ++k) {
    const int len = half - k;  // tip rows are short
    const int offset = k - half / 2;
    switch (dir) {
      case Direction::Up: DrawLine(s, cx - len, cy - offset, cx + len, cy - offset, c); break;
      case Direction::Down: DrawLine(s, cx - len, cy + offset, cx + len, cy + offset, c); break;
      case Direction::Left: DrawLine(s, cx - offset, cy - len, cx - offset, cy + len, c); break;
      case Direction::Right: DrawLine(s, cx + offset, cy - len, cx + offset, cy + len, c); break;
    }
  }
}

void Dim(Surface& s, const Rect& r, Pixel toward) {
  const Rect c = Clip(s, r);
  // Masking with 0xFEFEFE clears each channel's low bit, so one shift halves all three channels
  // without a bit crossing into the next. Adding the halves averages them: a channel of 200 dimmed
  // toward 100 becomes 100 + 50 = 150.
  const Pixel half = (toward & 0xFEFEFE) >> 1;
  for (int y = c.y; y < c.y + c.h; ++y) {
    Pixel* row = s.Row(y);
    for (int x = c.x; x < c.x + c.w; ++x) row[x] = ((row[x] & 0xFEFEFE) >> 1) + half;
  }
}

}  // namespace plat::widgets
