// What part of the world the field display shows, and the one mapping
// between its pixels and world pixels: from the whole 1600 x 800 field
// (zoom 1, the classic 2.5 world px per display px) to a quarter of it
// each way (zoom 4, 0.625 world px per display px).
//
// Every zoom level makes the world px per display px a short binary
// fraction and every view edge a multiple of 1/32 world px, so the view's
// arithmetic is exact in float: a zoom keeps the world point under the
// pointer exactly where it was.
#pragma once

#include <array>

#include "editor/field_display.h"
#include "raster/surface.h"

namespace editor {

constexpr float kWorldWidth = kDisplayWidth * kDisplayScale;    // world px
constexpr float kWorldHeight = kDisplayHeight * kDisplayScale;  // world px
// The wheel steps through these, one notch each (display px per px of the
// whole-field display).
inline constexpr std::array<float, 7> kZoomLevels = {1, 1.25f, 1.6f, 2, 2.5f, 3.2f, 4};

struct DisplayView {
  int level = 0;             // index into kZoomLevels; 0 shows the whole field
  float left = 0, top = 0;   // world px at the display's top-left corner
  float Zoom() const { return kZoomLevels[level]; }
  float WorldPerPixel() const { return kDisplayScale / Zoom(); }  // world px per display px
  bool Whole() const { return level == 0; }
  bool operator==(const DisplayView&) const = default;
};

// The world x (y) at display x (y), display px from the display's corner;
// a pixel's own number gives its top-left corner. Exact.
float WorldXAt(const DisplayView& v, float displayX);
float WorldYAt(const DisplayView& v, float displayY);
// A point in the whole-field display's px (world / 2.5) to the display px
// of the view: where the marks go.
float ViewX(const DisplayView& v, float wholeX);
float ViewY(const DisplayView& v, float wholeY);

// The point the editor's display handlers take (whole-field display px,
// so 2.5 times it is world px) for display pixel `p` of the view, which may
// lie outside the display while a drag has the pointer. The whole field
// gives the pixel itself, as it always has; zoomed in, the world pixel
// under the pixel's centre, exactly: 2.5 times the result is that whole
// world px in float, so the readout and a placed trap agree on it.
struct HandlerPoint {
  float x = 0, y = 0;
};
HandlerPoint HandlerPointAt(const DisplayView& v, plat::Point p);
// Whole-field display px whose product with kDisplayScale is `worldPx`
// exactly in float. |worldPx| < 2^20.
float WholeFromWorld(int worldPx);

// The wheel: `notches` levels in (+) or out (-), within the levels, keeping
// the world point at display point `p` (px, may be fractional) where it is
// unless that would show beyond the field.
void ZoomAt(DisplayView& v, int notches, float px, float py);
// Moves the picture by (dx, dy) display px under a fixed display (a drag to
// the right shows more of the left), within the field.
void PanBy(DisplayView& v, float dx, float dy);
// Keeps the view inside the field.
void ClampView(DisplayView& v);

}  // namespace editor
