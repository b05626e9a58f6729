// Number rules of the play engine: nearest with ties to even (the default
// rounding mode) and floor, both saturating at the int range, sign, and the
// world-to-view conversion of blit positions.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

namespace play {

// A whole number as an int, saturating at the int range (a field file or
// runaway physics can give any float); NaN gives 0.
inline int SaturatedInt(double whole) {
  if (!(whole == whole)) return 0;
  if (whole >= 2147483647.0) return std::numeric_limits<int>::max();
  if (whole <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}
inline int Nearest(double v) { return SaturatedInt(std::nearbyint(v)); }
inline int Floor(double v) { return SaturatedInt(std::floor(v)); }
inline int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Clamps the view origin to the world: x 0..1000, y 0..460.
inline float ClampScrollX(float v) { return v < 0 ? 0.0f : (v > 1000 ? 1000.0f : v); }
inline float ClampScrollY(float v) { return v < 0 ? 0.0f : (v > 460 ? 460.0f : v); }

// Decimal text of a number in a caller's buffer (no allocation).
struct NumberText {
  char buf[24];
  std::string_view text;
  explicit NumberText(long long v) {
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    text = std::string_view(buf, static_cast<std::size_t>(r.ptr - buf));
  }
};

}  // namespace play
