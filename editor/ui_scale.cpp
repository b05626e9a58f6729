/*
 * Chooses the window scale: a setting that parses as a number from kMinUiScale to kMaxUiScale
 * wins, and otherwise dpi over 96 is used, clamped to that range; both are rounded to the nearest
 * quarter. FitUiScale then lowers a chosen scale in quarter steps until the form fits the screen.
 */
#include "editor/ui_scale.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace editor {

namespace {

constexpr float kStep = 0.25f;
constexpr int kDesktopAllowance = 64;  // screen px for a title bar and a panel

// Rounds to the nearest multiple of kStep: 1.3 gives 1.3 / 0.25 = 5.2, which rounds to 5 and
// returns 1.25; 110 dpi gives 1.146 and also 1.25.
float NearestQuarter(double v) { return static_cast<float>(std::round(v / kStep) * kStep); }

// A decimal number and nothing else ("2", "1.5"); locale-independent.
bool ParseNumber(const char* text, double& out) {
  const char* end = text + std::strlen(text);
  // Requiring ptr == end rejects trailing text such as "2x" or "2,5", and from_chars does not skip
  // leading spaces, so " 2" fails too.
  const auto [ptr, ec] = std::from_chars(text, end, out, std::chars_format::fixed);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

float UiScale(double dpi, const char* setting) {
  double wanted = 0;
  if (setting && ParseNumber(setting, wanted) && wanted >= kMinUiScale && wanted <= kMaxUiScale)
    return NearestQuarter(wanted);
  // Zero, negative and NaN dpi fall back to 1 instead of reaching the division.
  if (!(dpi > 0) || !std::isfinite(dpi)) return kMinUiScale;
  const float fromDesktop = NearestQuarter(dpi / 96.0);
  return fromDesktop < kMinUiScale ? kMinUiScale : fromDesktop > kMaxUiScale ? kMaxUiScale : fromDesktop;
}

float FitUiScale(float scale, plat::Size form, plat::Size screen) {
  if (screen.width <= 0 || screen.height <= 0) return scale;
  auto fits = [&](float s) {
    return form.width * s <= screen.width && form.height * s + kDesktopAllowance <= screen.height;
  };
  while (scale > kMinUiScale && !fits(scale)) scale -= kStep;
  return scale < kMinUiScale ? kMinUiScale : scale;
}

}  // namespace editor
