/*
 * Maps display pixels to world pixels for the zoomable field view and moves that view. ZoomAt and
 * PanBy change the level or corner, then call ClampView so the view stays on the field.
 * HandlerPointAt turns a pointer pixel into the whole-field coordinates the handlers take.
 */
#include "editor/display_view.h"

#include <algorithm>
#include <cmath>

namespace editor {

float WorldXAt(const DisplayView& v, float displayX) { return v.left + displayX * v.WorldPerPixel(); }
float WorldYAt(const DisplayView& v, float displayY) { return v.top + displayY * v.WorldPerPixel(); }

float ViewX(const DisplayView& v, float wholeX) {
  return (wholeX * kDisplayScale - v.left) / v.WorldPerPixel();
}
float ViewY(const DisplayView& v, float wholeY) {
  return (wholeY * kDisplayScale - v.top) / v.WorldPerPixel();
}

float WholeFromWorld(int worldPx) {
  const float w = static_cast<float>(worldPx);
  float b = w / kDisplayScale;
  // The quotient may be one step off for the product to come back exact.
  for (int i = 0; i < 4 && kDisplayScale * b != w; ++i)
    b = std::nextafter(b, kDisplayScale * b < w ? HUGE_VALF : -HUGE_VALF);
  return b;
}

HandlerPoint HandlerPointAt(const DisplayView& v, plat::Point p) {
  if (v.Whole()) return {static_cast<float>(p.x), static_cast<float>(p.y)};
  // Samples the pixel's centre and floors it: at 4x with left 600.9375, pixel 0 gives 600.9375 +
  // 0.5 * 0.625 = 601.25, so 601.
  const float wx = std::floor(WorldXAt(v, p.x + 0.5f));
  const float wy = std::floor(WorldYAt(v, p.y + 0.5f));
  return {WholeFromWorld(static_cast<int>(wx)), WholeFromWorld(static_cast<int>(wy))};
}

void ClampView(DisplayView& v) {
  v.level = std::clamp(v.level, 0, static_cast<int>(kZoomLevels.size()) - 1);
  const float w = kDisplayWidth * v.WorldPerPixel(), h = kDisplayHeight * v.WorldPerPixel();
  // At level 0 the view is 1600 world px wide, so left is pinned to 0.
  v.left = std::clamp(v.left, 0.0f, kWorldWidth - w);
  v.top = std::clamp(v.top, 0.0f, kWorldHeight - h);
}

void ZoomAt(DisplayView& v, int notches, float px, float py) {
  const float wx = WorldXAt(v, px), wy = WorldYAt(v, py);
  v.level = std::clamp(v.level + notches, 0, static_cast<int>(kZoomLevels.size()) - 1);
  // Puts world point wx back under px at the new scale, before clamping.
  v.left = wx - px * v.WorldPerPixel();
  v.top = wy - py * v.WorldPerPixel();
  ClampView(v);
}

void PanBy(DisplayView& v, float dx, float dy) {
  // At 4x, a drag of 80 px right moves left by 80 * 0.625 = 50 world px.
  v.left -= dx * v.WorldPerPixel();
  v.top -= dy * v.WorldPerPixel();
  ClampView(v);
}

}  // namespace editor
