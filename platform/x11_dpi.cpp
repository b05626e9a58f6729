#include "platform/x11_dpi.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>
#include <cstring>

namespace plat {

double X11LogicalDpi() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 0;
  double dpi = 0;
  // The desktop's text scale lives in the Xft.dpi resource; the physical
  // size of the monitor says nothing about the size of the user's fonts.
  if (const char* resources = XResourceManagerString(display)) {
    XrmInitialize();
    XrmDatabase db = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    if (db && XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr &&
        type && std::strcmp(type, "String") == 0) {
      dpi = std::strtod(value.addr, nullptr);
    }
    if (db) XrmDestroyDatabase(db);
  }
  XCloseDisplay(display);
  return dpi > 0 ? dpi : 0;
}

}  // namespace plat
