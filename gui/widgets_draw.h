// Drawing pieces shared by the widgets: bevelled boxes, arrow glyphs and
// the dimmed look of a disabled picture.
#pragma once

#include "gui/widgets.h"

namespace plat::widgets {

// A raised button face (pressed: sunken) filling `r`.
void DrawRaised(Surface& s, const Rect& r, const WidgetPalette& p, bool pressed);
// A sunken field: two-pixel inset edge around a `fill` interior.
void DrawSunken(Surface& s, const Rect& r, const WidgetPalette& p, Pixel fill);
enum class Direction { Up, Down, Left, Right };
// A solid triangle pointing `dir`, centred in `r`.
void DrawArrowGlyph(Surface& s, const Rect& r, Direction dir, Pixel c);
// Blends every pixel of `r` halfway toward `toward` (the disabled look).
void Dim(Surface& s, const Rect& r, Pixel toward);
// `r` clipped to the surface.
Rect Clip(const Surface& s, const Rect& r);

}  // namespace plat::widgets
