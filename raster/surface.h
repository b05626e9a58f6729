// 32-bit pixel surfaces and the raster operations every picture of both
// programs is made of: copy, AND and OR blits, the row-dropping shrink and a
// few drawing primitives. Pixels are 0x00RRGGBB; the top byte is always 0,
// so AND and OR act on the colour bits only.
#pragma once

#include <cstdint>
#include <vector>

namespace plat {

using Pixel = std::uint32_t;

constexpr Pixel Rgb(int r, int g, int b) {
  return (static_cast<Pixel>(r & 255) << 16) | (static_cast<Pixel>(g & 255) << 8) |
         static_cast<Pixel>(b & 255);
}
constexpr int RedOf(Pixel p) { return static_cast<int>((p >> 16) & 255); }
constexpr int GreenOf(Pixel p) { return static_cast<int>((p >> 8) & 255); }
constexpr int BlueOf(Pixel p) { return static_cast<int>(p & 255); }

constexpr Pixel kBlack = 0x000000;
constexpr Pixel kWhite = 0xFFFFFF;

struct Point {
  int x = 0;
  int y = 0;
};

struct Rect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool Contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
  bool Empty() const { return w <= 0 || h <= 0; }
  bool operator==(const Rect&) const = default;
};

// The part of `a` inside `b` (empty when they do not meet).
Rect Intersection(const Rect& a, const Rect& b);
// The smallest rectangle holding both; an empty one adds nothing.
Rect Bounds(const Rect& a, const Rect& b);

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Pixel fill = kBlack);

  // Makes the surface width x height filled with `fill`. Keeps the storage
  // when it is big enough, so resizing to a known size never allocates.
  void Reset(int width, int height, Pixel fill = kBlack);
  // Drops the pixels: a 0 x 0 surface.
  void Release();

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return width_ == 0 || height_ == 0; }

  Pixel* Row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  Pixel* Data() { return pixels_.data(); }
  const Pixel* Data() const { return pixels_.data(); }

  // Reads 0 outside the surface; writes outside it are ignored.
  Pixel Get(int x, int y) const;
  void Set(int x, int y, Pixel p);
  void Fill(Pixel p);

  bool operator==(const Surface& o) const = default;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
};

enum class RasterOp { Copy, And, Or };

// Copies the rectangle `src` of `from` to (dx, dy) of `to` with the given
// operation, no scaling. Clipped on every edge of both surfaces; negative
// positions and rectangles reaching past the source are fine.
void Blit(Surface& to, int dx, int dy, const Surface& from, const Rect& src, RasterOp op);
inline void BlitCopy(Surface& to, int dx, int dy, const Surface& from, const Rect& src) {
  Blit(to, dx, dy, from, src, RasterOp::Copy);
}
inline void BlitAnd(Surface& to, int dx, int dy, const Surface& from, const Rect& src) {
  Blit(to, dx, dy, from, src, RasterOp::And);
}
inline void BlitOr(Surface& to, int dx, int dy, const Surface& from, const Rect& src) {
  Blit(to, dx, dy, from, src, RasterOp::Or);
}
// A masked sprite: the mask with AND, then the image with OR at the same place.
void BlitMasked(Surface& to, int dx, int dy, const Surface& sheet, const Rect& image, Point mask);

// Shrinks (or stretches) all of `from` onto all of `to` by dropping (or
// repeating) rows and columns, never blending: destination pixel (x, y)
// takes source pixel (x * sw / dw, y * sh / dh).
void StretchDrop(Surface& to, const Surface& from);

// Drawing primitives, clipped to the surface.
void DrawPoint(Surface& s, int x, int y, Pixel c);
// A straight line including both ends; `width` > 1 draws a square pen.
void DrawLine(Surface& s, int x0, int y0, int x1, int y1, Pixel c, int width = 1);
// A one-pixel circle outline of radius r around (cx, cy); r <= 0 draws the
// centre point only.
void DrawCircle(Surface& s, int cx, int cy, int r, Pixel c);
// The inside of a circle filled with a diagonal cross-hatch (lines every
// eight pixels in both diagonals) in `hatch`, then the outline in `outline`.
void DrawHatchedCircle(Surface& s, int cx, int cy, int r, Pixel outline, Pixel hatch);
// A filled circle (the editor's trap markers).
void FillCircle(Surface& s, int cx, int cy, int r, Pixel c);
void FillRect(Surface& s, const Rect& r, Pixel c);
// The smallest part of `area` (pixels of `a`, inside it) where `a` differs
// from `b` at the same place moved by `bOffset`; empty where they agree.
// Equal runs are compared a block at a time.
Rect DifferingPart(const Surface& a, const Surface& b, const Rect& area, Point bOffset);
// A one-pixel rectangle outline.
void DrawRect(Surface& s, const Rect& r, Pixel c);

}  // namespace plat
