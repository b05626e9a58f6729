/*
 * Holds the pixel grid and the drawing routines built on it. Blit clips a source rectangle against
 * both surfaces, then combines rows by copy, AND or OR; BlitMasked chains an AND and an OR to
 * stamp sprites. The line and circle routines draw through Set or FillRect, so their points are
 * clipped one by one. DifferingPart finds the smallest rectangle where two surfaces differ.
 */
#include "raster/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat {

Surface::Surface(int width, int height, Pixel fill) { Reset(width, height, fill); }

// Negative sizes become 0. The buffer is resized only when the pixel count changes, so a reshape
// to the same count keeps the storage.
void Surface::Reset(int width, int height, Pixel fill) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  const std::size_t n = static_cast<std::size_t>(width_) * height_;
  if (pixels_.size() != n) pixels_.resize(n);
  std::fill(pixels_.begin(), pixels_.end(), fill);
}

// Swapping with an empty vector frees the capacity as well as the contents.
void Surface::Release() {
  width_ = height_ = 0;
  std::vector<Pixel>().swap(pixels_);
}

Pixel Surface::Get(int x, int y) const {
  // Reads outside the surface give 0.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Row(y)[x];
}

void Surface::Set(int x, int y, Pixel p) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = p;
}

void Surface::Fill(Pixel p) { std::fill(pixels_.begin(), pixels_.end(), p); }

namespace {

// AND and OR of a row of distinct surfaces, four pixels at a time: the
// masked sprites of every play frame go through here.
using Pixel4 = Pixel __attribute__((vector_size(16)));

// memcpy loads four pixels from any position in a row without needing vector alignment.
inline Pixel4 Load4(const Pixel* p) {
  Pixel4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// Four pixels per step, then a scalar tail: w = 7 takes one vector step and three single ones.
void AndRow(Pixel* d, const Pixel* s, int w) {
  int i = 0;
  for (; i + 4 <= w; i += 4) {
    const Pixel4 v = Load4(d + i) & Load4(s + i);
    std::memcpy(d + i, &v, sizeof v);
  }
  for (; i < w; ++i) d[i] &= s[i];
}

void OrRow(Pixel* d, const Pixel* s, int w) {
  int i = 0;
  for (; i + 4 <= w; i += 4) {
    const Pixel4 v = Load4(d + i) | Load4(s + i);
    std::memcpy(d + i, &v, sizeof v);
  }
  for (; i < w; ++i) d[i] |= s[i];
}

}  // namespace

// Clipping a rectangle edge moves the matching origin by the same amount. For example, source rect
// {-1, -1, 3, 2} at (0, 0) becomes 2 x 1 copied from (0, 0) to (1, 1).
void Blit(Surface& to, int dx, int dy, const Surface& from, const Rect& src, RasterOp op) {
  int sx = src.x, sy = src.y, w = src.w, h = src.h;
  // Clip against the source surface.
  if (sx < 0) { w += sx; dx -= sx; sx = 0; }
  if (sy < 0) { h += sy; dy -= sy; sy = 0; }
  w = std::min(w, from.Width() - sx);
  h = std::min(h, from.Height() - sy);
  // Clip against the destination surface.
  if (dx < 0) { w += dx; sx -= dx; dx = 0; }
  if (dy < 0) { h += dy; sy -= dy; dy = 0; }
  w = std::min(w, to.Width() - dx);
  h = std::min(h, to.Height() - dy);
  // Covers empty, negative and wholly clipped rectangles alike.
  if (w <= 0 || h <= 0) return;

  const std::size_t bytes = static_cast<std::size_t>(w) * sizeof(Pixel);
  // Within one surface, a copy downwards walks the rows from the bottom so
  // that it never reads a row it has already written.
  const bool upward = &to == &from && dy > sy;
  for (int i = 0; i < h; ++i) {
    const int row = upward ? h - 1 - i : i;
    const Pixel* s = from.Row(sy + row) + sx;
    Pixel* d = to.Row(dy + row) + dx;
    switch (op) {
      case RasterOp::Copy:
        // memmove allows the source and target bytes to overlap within a row.
        std::memmove(d, s, bytes);
        break;
      case RasterOp::And:
        // The vector helpers are used only between different surfaces; a surface blitted onto
        // itself takes the per-pixel loop.
        if (&to != &from) {
          AndRow(d, s, w);
          break;
        }
        for (int i = 0; i < w; ++i) d[i] &= s[i];
        break;
      case RasterOp::Or:
        if (&to != &from) {
          OrRow(d, s, w);
          break;
        }
        for (int i = 0; i < w; ++i) d[i] |= s[i];
        break;
    }
  }
}

// The mask, the same size as the image, is ANDed first: white keeps the background and black
// clears it. The image is then ORed in, where black leaves the background alone.
void BlitMasked(Surface& to, int dx, int dy, const Surface& sheet, const Rect& image, Point mask) {
  Blit(to, dx, dy, sheet, Rect{mask.x, mask.y, image.w, image.h}, RasterOp::And);
  Blit(to, dx, dy, sheet, image, RasterOp::Or);
}

// Nearest-neighbour scaling by truncation, with 64-bit products so large sizes cannot overflow.
// For example, 1600 to 640 makes destination column 3 read 4800 / 640 = 7.
void StretchDrop(Surface& to, const Surface& from) {
  const int dw = to.Width(), dh = to.Height(), sw = from.Width(), sh = from.Height();
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  for (int y = 0; y < dh; ++y) {
    const Pixel* s = from.Row(static_cast<int>(static_cast<long long>(y) * sh / dh));
    Pixel* d = to.Row(y);
    for (int x = 0; x < dw; ++x) d[x] = s[static_cast<long long>(x) * sw / dw];
  }
}

void DrawPoint(Surface& s, int x, int y, Pixel c) { s.Set(x, y, c); }

namespace {

// A width-by-width square starting at offset -(width - 1) / 2. Width 4 gives -1, covering -1..2,
// so even widths reach one pixel further right and down.
void Pen(Surface& s, int x, int y, Pixel c, int width) {
  if (width <= 1) {
    s.Set(x, y, c);
    return;
  }
  const int lo = -(width - 1) / 2;
  for (int j = 0; j < width; ++j)
    for (int i = 0; i < width; ++i) s.Set(x + lo + i, y + lo + j, c);
}

// Calls f(dx, dy) for the eight symmetric points of a midpoint circle.
template <class F>
void CirclePoints(int r, F f) {
  // Midpoint circle: err tracks which side of the true circle the next point falls on. The loop
  // stops once x < y, after one octant, which the eight calls mirror.
  int x = r, y = 0, err = 1 - r;
  while (x >= y) {
    f(x, y); f(y, x); f(-y, x); f(-x, y);
    f(-x, -y); f(-y, -x); f(y, -x); f(x, -y);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

// Calls span(y, x0, x1) for every row of a filled circle.
template <class F>
void CircleSpans(int cx, int cy, int r, F span) {
  // For each row, dx grows to the widest offset with dx^2 + dy^2 <= r^2. Radius 2 gives spans of
  // width 1, 3, 5, 3 and 1.
  for (int dy = -r; dy <= r; ++dy) {
    int dx = 0;
    while ((dx + 1) * (dx + 1) + dy * dy <= r * r) ++dx;
    span(cy + dy, cx - dx, cx + dx);
  }
}

}  // namespace

// The spans are computed in 64 bits so that extreme endpoints cannot overflow before the length
// check.
void DrawLine(Surface& s, int x0, int y0, int x1, int y1, Pixel c, int width) {
  // Absurdly long lines (far outside any surface) are not walked at all.
  const long long spanX = std::llabs(static_cast<long long>(x1) - x0);
  const long long spanY = std::llabs(static_cast<long long>(y1) - y0);
  if (std::max(spanX, spanY) > 100000) return;
  const int dx = static_cast<int>(spanX), dy = -static_cast<int>(spanY);
  const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
  // The combined error lets one iteration step x, y or both, so lines in every direction use the
  // same loop and end exactly on (x1, y1).
  int err = dx + dy;
  for (;;) {
    Pen(s, x0, y0, c, width);
    if (x0 == x1 && y0 == y1) break;
    const int e2 = 2 * err;
    if (e2 >= dy) { err += dy; x0 += stepX; }
    if (e2 <= dx) { err += dx; y0 += stepY; }
  }
}

void DrawCircle(Surface& s, int cx, int cy, int r, Pixel c) {
  // A zero or negative radius draws just the centre pixel.
  if (r <= 0) {
    s.Set(cx, cy, c);
    return;
  }
  if (r > 100000) return;
  CirclePoints(r, [&](int dx, int dy) { s.Set(cx + dx, cy + dy, c); });
}

// The hatch fills the disc first and the outline is drawn over it. With r <= 0 the hatch is
// skipped and only the centre dot is drawn.
void DrawHatchedCircle(Surface& s, int cx, int cy, int r, Pixel outline, Pixel hatch) {
  if (r > 0 && r <= 100000) {
    CircleSpans(cx, cy, r, [&](int y, int x0, int x1) {
      if (y < 0 || y >= s.Height()) return;
      const int lo = std::max(x0, 0), hi = std::min(x1, s.Width() - 1);
      Pixel* row = s.Row(y);
      // Both diagonals of an 8-pixel grid anchored to the surface, like a
      // hatch brush.
      for (int x = lo; x <= hi; ++x)
        if (((x + y) & 7) == 0 || ((x - y) & 7) == 0) row[x] = hatch;
    });
  }
  DrawCircle(s, cx, cy, r, outline);
}

void FillCircle(Surface& s, int cx, int cy, int r, Pixel c) {
  if (r <= 0) {
    s.Set(cx, cy, c);
    return;
  }
  if (r > 100000) return;
  CircleSpans(cx, cy, r, [&](int y, int x0, int x1) {
    // FillRect clips each span, so off-surface parts are dropped.
    FillRect(s, Rect{x0, y, x1 - x0 + 1, 1}, c);
  });
}

void FillRect(Surface& s, const Rect& r, Pixel c) {
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  // If y1 <= y0, the row loop simply does not run.
  const int x1 = std::min(r.x + r.w, s.Width()), y1 = std::min(r.y + r.h, s.Height());
  if (x1 <= x0) return;
  for (int y = y0; y < y1; ++y) std::fill(s.Row(y) + x0, s.Row(y) + x1, c);
}

// Drawn as four one-pixel-thick fills. The corners are drawn twice, which leaves them the same.
void DrawRect(Surface& s, const Rect& r, Pixel c) {
  if (r.w <= 0 || r.h <= 0) return;
  FillRect(s, Rect{r.x, r.y, r.w, 1}, c);
  FillRect(s, Rect{r.x, r.y + r.h - 1, r.w, 1}, c);
  FillRect(s, Rect{r.x, r.y, 1, r.h}, c);
  FillRect(s, Rect{r.x + r.w - 1, r.y, 1, r.h}, c);
}

Rect Intersection(const Rect& a, const Rect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  // No overlap gives an empty Rect.
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Bounds(const Rect& a, const Rect& b) {
  // An empty side is ignored, so the union does not stretch to include its origin.
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

constexpr int kBlock = 16;  // pixels compared by one memcmp

// The first x in [from, limit) where rows a and b differ, else `limit`.
int FirstDifference(const Pixel* a, const Pixel* b, int from, int limit) {
  int x = from;
  while (x + kBlock <= limit && std::memcmp(a + x, b + x, kBlock * sizeof(Pixel)) == 0) x += kBlock;
  while (x < limit && a[x] == b[x]) ++x;
  return x;
}

// The last x in [floor, end) where rows a and b differ, else floor - 1.
int LastDifference(const Pixel* a, const Pixel* b, int floor, int end) {
  while (end - kBlock >= floor && std::memcmp(a + end - kBlock, b + end - kBlock, kBlock * sizeof(Pixel)) == 0)
    end -= kBlock;
  int x = end - 1;
  while (x >= floor && a[x] == b[x]) --x;
  return x;
}

}  // namespace

// The area is clipped to a and to b shifted by bOffset. Whole-row compares trim equal rows from
// the top and bottom. If only pixel (5, 3) differs, with r.x = 0, the result is {5, 3, 1, 1}, in
// a's coordinates.
Rect DifferingPart(const Surface& a, const Surface& b, const Rect& area, Point bOffset) {
  const Rect r = Intersection(Intersection(area, {0, 0, a.Width(), a.Height()}),
                              {-bOffset.x, -bOffset.y, b.Width(), b.Height()});
  if (r.Empty()) return {};
  const auto rowA = [&](int y) { return a.Row(y) + r.x; };
  const auto rowB = [&](int y) { return b.Row(y + bOffset.y) + r.x + bOffset.x; };
  const std::size_t bytes = static_cast<std::size_t>(r.w) * sizeof(Pixel);
  int top = r.y, bottom = r.y + r.h - 1;
  while (top <= bottom && std::memcmp(rowA(top), rowB(top), bytes) == 0) ++top;
  if (top > bottom) return {};
  while (bottom > top && std::memcmp(rowA(bottom), rowB(bottom), bytes) == 0) --bottom;
  // Starting left at r.w and right at -1 makes the first row search its full width.
  int left = r.w, right = -1;  // relative to r.x
  for (int y = top; y <= bottom; ++y) {
    // Each row only needs to look left of the current left. If it finds nothing earlier, left
    // comes back unchanged.
    left = FirstDifference(rowA(y), rowB(y), 0, left);
    // Searching only beyond the current right edge keeps the scan short. When nothing differs
    // there, the floor - 1 result leaves right unchanged.
    right = LastDifference(rowA(y), rowB(y), right + 1, r.w);
  }
  return {r.x + left, top, right - left + 1, bottom - top + 1};
}

}  // namespace plat
