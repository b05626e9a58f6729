/*
 * Places a fixed-size picture on a screen of any size and maps pixels between the two. FitPicture
 * picks the whole factor and the destination rectangle by mode, calling LargestFit for the largest
 * fit of the same shape. The three mappings then work from that PictureView alone. They use exact
 * 64-bit floor and ceiling divisions, so positions outside the picture round the right way.
 */
#include "platform/picture_view.h"

#include <algorithm>
#include <cstdint>

namespace plat {

namespace {

// floor(a * b / c) for c > 0, right for negative products too.
int FloorMulDiv(int a, int b, int c) {
  const std::int64_t n = static_cast<std::int64_t>(a) * b;
  const std::int64_t q = n / c;
  // Division truncates toward zero, so for a negative quotient q * c > n means it was rounded up:
  // n = -7, c = 2 gives q = -3, corrected to -4.
  return static_cast<int>(q * c > n ? q - 1 : q);
}

// ceil(a * b / c) for c > 0.
int CeilMulDiv(int a, int b, int c) { return -FloorMulDiv(-a, b, c); }

struct Extent {
  int width = 0;
  int height = 0;
};

// The largest rectangle of the picture's shape within the screen.
Extent LargestFit(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight) {
  // A cross-multiplied aspect test: at 1920 x 1080 for 640 x 480, 921600 >= 691200, so the height
  // fills and the width is 1080 * 640 / 480 = 1440.
  if (static_cast<std::int64_t>(screenWidth) * pictureHeight >= static_cast<std::int64_t>(screenHeight) * pictureWidth)
    return {std::max(1, FloorMulDiv(screenHeight, pictureWidth, pictureHeight)), std::max(1, screenHeight)};
  return {std::max(1, screenWidth), std::max(1, FloorMulDiv(screenWidth, pictureHeight, pictureWidth))};
}

}  // namespace

Scaling ScalingFromName(std::string_view name) {
  auto is = [name](std::string_view word) {
    return name.size() == word.size() && std::equal(name.begin(), name.end(), word.begin(), [](char a, char b) {
             return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
           });
  };
  if (is("integer")) return Scaling::Integer;
  if (is("actual")) return Scaling::Actual;
  return Scaling::Sharp;
}

std::string_view ScalingName(Scaling scaling) {
  switch (scaling) {
    case Scaling::Integer: return "integer";
    case Scaling::Actual: return "actual";
    case Scaling::Sharp: break;
  }
  return "sharp";
}

PictureView FitPicture(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight, Scaling mode) {
  PictureView v;
  v.pictureWidth = std::max(pictureWidth, 1);
  v.pictureHeight = std::max(pictureHeight, 1);
  screenWidth = std::max(screenWidth, 1);
  screenHeight = std::max(screenHeight, 1);
  // The smallest whole ratio, at least 1: at 1920 x 1080 that is min(3, 2) = 2, so Integer shows
  // 1280 x 960, and a screen narrower than the picture gets 1.
  v.factor = std::max(1, std::min(screenWidth / v.pictureWidth, screenHeight / v.pictureHeight));
  Extent size{v.pictureWidth * v.factor, v.pictureHeight * v.factor};
  if (screenWidth < v.pictureWidth || screenHeight < v.pictureHeight || mode == Scaling::Sharp)
    size = LargestFit(screenWidth, screenHeight, v.pictureWidth, v.pictureHeight);
  else if (mode == Scaling::Actual)
    size = {v.pictureWidth, v.pictureHeight};
  if (size.width < v.pictureWidth) v.factor = 1;
  if (mode == Scaling::Actual) v.factor = 1;
  v.dest = {(screenWidth - size.width) / 2, (screenHeight - size.height) / 2, size.width, size.height};
  return v;
}

// Pixels are mapped by their middles: screen pixel s stands at s + 1/2.
Point ScreenToPicture(const PictureView& v, Point s) {
  // floor((s - dest + 1/2) * picture / dest size), kept in integers by doubling: Sharp at 1920 x
  // 1080, x = 967 gives 1455 * 640 / 2880 = 323.
  return {FloorMulDiv(2 * (s.x - v.dest.x) + 1, v.pictureWidth, 2 * v.dest.w),
          FloorMulDiv(2 * (s.y - v.dest.y) + 1, v.pictureHeight, 2 * v.dest.h)};
}

Point PictureToScreen(const PictureView& v, Point p) {
  return {v.dest.x + FloorMulDiv(2 * p.x + 1, v.dest.w, 2 * v.pictureWidth),
          v.dest.y + FloorMulDiv(2 * p.y + 1, v.dest.h, 2 * v.pictureHeight)};
}

Rect PictureRectToScreen(const PictureView& v, const Rect& r) {
  // Screen pixel s maps into [a, b) exactly when
  // ceil(a * scale - 1/2) <= s - dest < ceil(b * scale - 1/2).
  auto edge = [](int a, int screen, int picture) { return CeilMulDiv(2 * a * screen - picture, 1, 2 * picture); };
  const int left = edge(r.x, v.dest.w, v.pictureWidth);
  const int right = edge(r.x + r.w, v.dest.w, v.pictureWidth);
  const int top = edge(r.y, v.dest.h, v.pictureHeight);
  const int bottom = edge(r.y + r.h, v.dest.h, v.pictureHeight);
  return {v.dest.x + left, v.dest.y + top, std::max(right - left, 1), std::max(bottom - top, 1)};
}

}  // namespace plat
