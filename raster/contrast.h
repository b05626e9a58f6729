// The contrast of two colours as the Web Content Accessibility Guidelines
// measure it: (L1 + 0.05) / (L2 + 0.05) of their relative luminances, from
// 1 (the same) to 21 (black on white). Text wants at least 4.5.
#pragma once

#include <algorithm>
#include <cmath>

#include "raster/surface.h"

namespace plat {

// Relative luminance of an sRGB colour, 0 (black) to 1 (white).
inline double RelativeLuminance(Pixel p) {
  const auto linear = [](int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(RedOf(p)) + 0.7152 * linear(GreenOf(p)) + 0.0722 * linear(BlueOf(p));
}

inline double ContrastRatio(Pixel a, Pixel b) {
  const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace plat
