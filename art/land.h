// The landscape painter's toolkit: a floating-point canvas, value noise and
// soft-edged shapes. Every field picture of the seasons is painted with it,
// back to front, and turned into a 24-bit surface at the end. All of it is
// deterministic: the same seeds give the same bytes on every run.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "art/noise.h"
#include "raster/surface.h"

namespace art::land {

// A colour with channels in 0..255 as floats, so gradients stay smooth
// until the final dithered conversion.
struct Rgb {
  float r = 0, g = 0, b = 0;
};

inline Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
inline Rgb Scale(Rgb a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline Rgb Add(Rgb a, Rgb b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float SmoothStep(float e0, float e1, float x) {
  const float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

// --- noise -------------------------------------------------------------------
// Lattice hashing and value noise: art/noise.h (Hash, HashUnit, ValueNoise).
// Fractal sum of `octaves` noises, each twice the frequency and half the
// weight of the one before; still in [0, 1).
float Fbm(float x, float y, std::uint32_t seed, int octaves);
inline float Noise1(float x, std::uint32_t seed) { return ValueNoise(x, 0.5f, seed); }
inline float Fbm1(float x, std::uint32_t seed, int octaves) { return Fbm(x, 0.5f, seed, octaves); }

// A small deterministic generator for placing things.
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
  float Next();  // [0, 1)
  float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }
  int Int(int lo, int hiInclusive) {
    return lo + static_cast<int>(Next() * static_cast<float>(hiInclusive - lo + 1));
  }

 private:
  std::uint32_t state_;
};

// --- canvas ------------------------------------------------------------------
class Canvas {
 public:
  Canvas(int width, int height, Rgb fill = {});
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  Rgb& At(int x, int y) { return px_[static_cast<std::size_t>(y) * width_ + x]; }
  const Rgb& At(int x, int y) const { return px_[static_cast<std::size_t>(y) * width_ + x]; }
  // Reads the nearest pixel inside the canvas.
  Rgb Sample(int x, int y) const;
  // Lays `c` over pixel (x, y) with opacity `a` (0..1); outside is ignored.
  void Blend(int x, int y, Rgb c, float a) {
    if (!Inside(x, y) || a <= 0) return;
    Rgb& d = At(x, y);
    if (a >= 1) {
      d = c;
    } else {
      d = Mix(d, c, a);
    }
  }
  // To 24-bit pixels with a fine dither, so gradients show no bands.
  void ToSurface(plat::Surface& out, std::uint32_t seed) const;

 private:
  int width_, height_;
  std::vector<Rgb> px_;
};

// Paints every pixel of the box [x0, x1) x [y0, y1) (clipped) for which
// `paint(x, y, colour)` returns an opacity above zero.
template <class F>
void PaintBox(Canvas& c, int x0, int y0, int x1, int y1, F&& paint) {
  if (x0 < 0) x0 = 0;
  if (y0 < 0) y0 = 0;
  if (x1 > c.Width()) x1 = c.Width();
  if (y1 > c.Height()) y1 = c.Height();
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Rgb col;
      const float a = paint(x, y, col);
      if (a > 0) c.Blend(x, y, col, a > 1 ? 1 : a);
    }
  }
}

// A soft-edged disc or ellipse of one colour; `soft` is the edge width in px.
void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgb col, float alpha = 1,
                 float soft = 1);
// A line with round ends and radius r0 at (x0, y0) tapering to r1 at
// (x1, y1), anti-aliased. The colour may shade across the stroke from
// `dark` (left of the direction of travel) to `lit` (right).
void Capsule(Canvas& c, float x0, float y0, float x1, float y1, float r0, float r1, Rgb col,
             float alpha = 1);
void ShadedCapsule(Canvas& c, float x0, float y0, float x1, float y1, float r0, float r1, Rgb dark,
                   Rgb lit, float alpha = 1);
// A filled convex or concave polygon (even-odd), anti-aliased on its edges
// by 4x vertical supersampling.
void FillPolygon(Canvas& c, const float* xs, const float* ys, int n, Rgb col, float alpha = 1);

// A height profile: one top y per column, for ridges, tree lines and banks.
using Profile = std::vector<float>;
// base + amplitude * (fbm - 0.5) * 2 along x, features `scale` px wide.
Profile Ridge(int width, float base, float amplitude, float scale, std::uint32_t seed,
              int octaves);
// Opacity of pixel row y under a profile top, anti-aliased over one pixel.
inline float Under(float top, int y) { return Clamp01(static_cast<float>(y) + 1.0f - top); }

}  // namespace art::land
