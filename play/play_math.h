// Number rules of the play engine: nearest with ties to even (the default
// rounding mode), floor, sign, and the world-to-view conversion of blit
// positions.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace play {

inline int Nearest(double v) { return static_cast<int>(std::nearbyint(v)); }
inline int Floor(double v) { return static_cast<int>(std::floor(v)); }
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
