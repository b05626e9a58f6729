/*
 * Implements the landscape toolkit's noise, placing generator, float canvas and anti-aliased
 * shapes. Ellipses and capsules go through PaintBox, which clips a box and asks a per-pixel lambda
 * for colour and opacity, while the polygon scans its own rows. Every shape ends in Canvas::Blend,
 * so later shapes lie over earlier ones and painting order decides what shows. Results depend only
 * on the seeds and arguments passed in.
 */
#include <algorithm>
#include <cmath>

#include "art/land.h"

namespace art::land {

float Fbm(float x, float y, std::uint32_t seed, int octaves) {
  float sum = 0, weight = 0, amp = 1;
  for (int o = 0; o < octaves; ++o) {
    // Each octave gets its own seed, 101 apart, so octaves don't repeat one pattern; dividing the
    // sum by the total weight keeps a weighted mean, e.g. three octaves weigh 1 + 0.5 + 0.25 =
    // 1.75.
    sum += ValueNoise(x, y, seed + static_cast<std::uint32_t>(o) * 101u) * amp;
    weight += amp;
    amp *= 0.5f;
    // A rotation-like shear between octaves hides the lattice.
    const float nx = x * 1.6f + y * 1.2f + 17.3f;
    // The shear has scale exactly 2 (sqrt(1.6² + 1.2²)), which gives each octave twice the
    // frequency; nx holds the new x because y must still be computed from the old one.
    y = y * 1.6f - x * 1.2f + 5.1f;
    x = nx;
  }
  return sum / weight;
}

float Rng::Next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  // Keeps the top 24 bits of the xorshift state, which a float holds exactly, so the result is at
  // most 1 - 2^-24 and never reaches 1.
  return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), px_(static_cast<std::size_t>(width) * height, fill) {}

// Clamping lets callers read past the edge, such as a reflection looking above the top row, and
// get the nearest edge pixel instead.
Rgb Canvas::Sample(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  return At(x, y);
}

void Canvas::ToSurface(plat::Surface& out, std::uint32_t seed) const {
  out.Reset(width_, height_);
  auto channel = [](float v, float d) {
    const int q = static_cast<int>(std::floor(v + d));
    return std::clamp(q, 0, 255);
  };
  for (int y = 0; y < height_; ++y) {
    plat::Pixel* row = out.Row(y);
    for (int x = 0; x < width_; ++x) {
      const Rgb& p = At(x, y);
      // Triangular dither of about one level: no banding in soft skies.
      const std::uint32_t h = Hash(x, y, seed);
      // Two hashed bytes summed give a triangular offset in 0..1 centred on 0.5, so floor(v + d)
      // rounds on average; one offset serves all three channels, so the dither never tints.
      const float d = (static_cast<float>(h & 255) + static_cast<float>((h >> 8) & 255)) / 255.0f *
                          0.5f;
      row[x] = plat::Rgb(channel(p.r, d), channel(p.g, d), channel(p.b, d));
    }
  }
}

void FillEllipse(Canvas& c, float cx, float cy, float rx, float ry, Rgb col, float alpha,
                 float soft) {
  if (rx <= 0 || ry <= 0) return;
  const float rmin = std::min(rx, ry);
  PaintBox(c, static_cast<int>(cx - rx - soft - 1), static_cast<int>(cy - ry - soft - 1),
           static_cast<int>(cx + rx + soft + 2), static_cast<int>(cy + ry + soft + 2),
           [&](int x, int y, Rgb& out) {
             const float dx = (static_cast<float>(x) + 0.5f - cx) / rx;
             const float dy = (static_cast<float>(y) + 0.5f - cy) / ry;
             // d is roughly the signed distance past the rim in px: with rx = ry = 10 and soft =
             // 1, a pixel centre 10.5 px out gives d = 0.5 and opacity 0, one on the rim gets
             // half.
             const float d = (std::sqrt(dx * dx + dy * dy) - 1) * rmin;
             out = col;
             return alpha * Clamp01(0.5f - d / soft);
           });
}

namespace {

// Distance from p to segment a-b and where along it (0..1) the nearest point is.
inline float SegmentDistance(float px, float py, float ax, float ay, float bx, float by, float& t,
                             float& side) {
  const float dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  // Clamping t to the segment makes points beyond an end measure to that end, which rounds the
  // caps; a zero-length segment paints a dot.
  t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  const float qx = ax + dx * t - px, qy = ay + dy * t - py;
  // The cross product's sign tells which side of the direction of travel p lies on; its size is
  // the distance from the line times the length.
  side = dx * (py - ay) - dy * (px - ax);
  return std::sqrt(qx * qx + qy * qy);
}

}  // namespace

void ShadedCapsule(Canvas& c, float x0, float y0, float x1, float y1, float r0, float r1, Rgb dark,
                   Rgb lit, float alpha) {
  const float rmax = std::max(r0, r1) + 1.5f;
  const float len = std::sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
  PaintBox(c, static_cast<int>(std::min(x0, x1) - rmax), static_cast<int>(std::min(y0, y1) - rmax),
           static_cast<int>(std::max(x0, x1) + rmax + 1),
           static_cast<int>(std::max(y0, y1) + rmax + 1), [&](int x, int y, Rgb& out) {
             float t, side;
             const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
             const float d = SegmentDistance(px, py, x0, y0, x1, y1, t, side);
             const float r = r0 + (r1 - r0) * t;
             // Thin strokes keep their weight as faint coverage instead of vanishing.
             const float cover = r < 0.5f ? Clamp01(r * 2 - d) : Clamp01(r + 0.5f - d);
             if (cover <= 0) return 0.0f;
             // Dividing by length and radius maps the stroke's edges to about -1 and +1, so the
             // colour runs from dark to lit across it.
             const float across = len > 0 ? side / (len * std::max(r, 0.5f)) : 0.0f;
             out = Mix(dark, lit, Clamp01(0.5f + across * 0.5f));
             return cover * alpha;
           });
}

void Capsule(Canvas& c, float x0, float y0, float x1, float y1, float r0, float r1, Rgb col,
             float alpha) {
  ShadedCapsule(c, x0, y0, x1, y1, r0, r1, col, col, alpha);
}

void FillPolygon(Canvas& c, const float* xs, const float* ys, int n, Rgb col, float alpha) {
  if (n < 3) return;
  float minY = ys[0], maxY = ys[0], minX = xs[0], maxX = xs[0];
  for (int i = 1; i < n; ++i) {
    minY = std::min(minY, ys[i]);
    maxY = std::max(maxY, ys[i]);
    minX = std::min(minX, xs[i]);
    maxX = std::max(maxX, xs[i]);
  }
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(c.Height() - 1, static_cast<int>(std::ceil(maxY)));
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(c.Width() - 1, static_cast<int>(std::ceil(maxX)));
  if (x1 < x0) return;
  std::vector<float> cover(static_cast<std::size_t>(x1 - x0 + 2));
  std::vector<float> cross;
  for (int y = y0; y <= y1; ++y) {
    std::fill(cover.begin(), cover.end(), 0.0f);
    for (int s = 0; s < 4; ++s) {
      const float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) * 0.25f;
      cross.clear();
      for (int i = 0, j = n - 1; i < n; j = i++) {
        // The test is false for horizontal edges, so the division below never has a zero
        // denominator; sorted crossings pair up as even-odd spans.
        if ((ys[i] > sy) != (ys[j] > sy)) {
          cross.push_back(xs[j] + (sy - ys[j]) * (xs[i] - xs[j]) / (ys[i] - ys[j]));
        }
      }
      std::sort(cross.begin(), cross.end());
      for (std::size_t k = 0; k + 1 < cross.size(); k += 2) {
        // Horizontal coverage of each pixel by the span, exactly.
        const float a = std::max(cross[k], static_cast<float>(x0));
        const float b = std::min(cross[k + 1], static_cast<float>(x1 + 1));
        for (int x = static_cast<int>(std::floor(a)); x < b && x <= x1; ++x) {
          const float l = std::max(a, static_cast<float>(x));
          const float r = std::min(b, static_cast<float>(x + 1));
          // Each of the four sub-rows adds at most 0.25, so cover stays within 0..1; a span
          // 10.25..12.5 adds 0.1875, 0.25 and 0.125 to pixels 10, 11 and 12.
          if (r > l) cover[static_cast<std::size_t>(x - x0)] += (r - l) * 0.25f;
        }
      }
    }
    for (int x = x0; x <= x1; ++x) {
      const float a = cover[static_cast<std::size_t>(x - x0)];
      if (a > 0) c.Blend(x, y, col, a * alpha);
    }
  }
}

Profile Ridge(int width, float base, float amplitude, float scale, std::uint32_t seed,
              int octaves) {
  Profile p(static_cast<std::size_t>(width));
  for (int x = 0; x < width; ++x) {
    const float n = Fbm1(static_cast<float>(x) / scale, seed, octaves);
    // Noise 0..1 becomes base ± amplitude: with base 300 and amplitude 20, n = 0.75 gives a top at
    // y 310.
    p[static_cast<std::size_t>(x)] = base + amplitude * (n - 0.5f) * 2.0f;
  }
  return p;
}

}  // namespace art::land
