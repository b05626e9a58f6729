// How large fieldsmith draws itself: window pixels per form pixel, one value
// chosen at start. The form (menus, frames, the field display's 640 x 320)
// keeps its own pixel grid; the window and its fonts grow by this factor.
#pragma once

#include "platform/platform.h"

namespace editor {

constexpr float kMinUiScale = 1;
constexpr float kMaxUiScale = 4;

// The scale the desktop asks for: `dpi` (logical pixels per inch, 96 the
// standard) over 96, to the nearest quarter, 1..4. `setting` (the
// FIELDSMITH_SCALE variable; nullptr when unset) overrides it when it is a
// number from 1 to 4, also taken to the nearest quarter; anything else is
// ignored.
float UiScale(double dpi, const char* setting);

// The largest quarter step not above `scale` (and never below 1) at which a
// window of `form` size still fits on `screen`, leaving room for a title bar
// and a panel. An unknown screen (0 x 0) keeps `scale`.
float FitUiScale(float scale, plat::Size form, plat::Size screen);

}  // namespace editor
