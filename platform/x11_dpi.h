// The X desktop's logical text density.
#pragma once

namespace plat {

// The Xft.dpi resource of the X display, or 0 when there is no display or
// the desktop does not set one.
double X11LogicalDpi();

}  // namespace plat
