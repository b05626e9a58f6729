/*
 * Paints the sky layer from two fixed season palettes: a per-row gradient with a sun glow and
 * faint brush noise, then cumulus or stratus clouds scattered through a band, and a haze veil
 * centred on the horizon row. PaintSky assigns every pixel outright, so it must come first; the
 * clouds and the haze blend over whatever is already there. PaintClouds draws one random stream
 * from the scene seed and gives each cloud a seed derived from its index, so the same seed
 * repaints the same sky. The winter flag picks the shape of cloud, the glow strength and whether
 * the sun disc is drawn.
 */
#include <algorithm>
#include <cmath>

#include "art/land_scene.h"

namespace art::land {

// Fixed colours with no randomness; the painters test only the winter flag to switch to seasonal
// details such as snow or stratus.
Palette SummerPalette() {
  Palette p;
  p.winter = false;
  p.skyTop = {30, 72, 156};
  p.skyMid = {66, 120, 196};
  p.skyHorizon = {160, 192, 218};
  p.sunGlow = {255, 244, 214};
  p.cloudLit = {250, 248, 242};
  p.cloudShade = {150, 164, 192};
  p.haze = {172, 194, 210};
  p.hillFar = {104, 132, 146};
  p.hillNear = {92, 124, 64};
  p.leafDark = {18, 36, 20};
  p.leafLit = {98, 122, 46};
  p.bark = {44, 46, 40};
  p.barkLit = {124, 126, 110};
  p.groundFar = {156, 164, 84};
  p.groundNear = {64, 108, 32};
  p.groundAlt = {196, 172, 82};
  p.groundDark = {112, 90, 54};
  p.shadow = {24, 44, 26};
  p.water = {34, 62, 84};
  p.wood = {72, 58, 44};
  p.woodLit = {140, 116, 84};
  p.roof = {62, 66, 64};
  p.roofLit = {160, 158, 148};
  p.straw = {150, 116, 50};
  p.strawLit = {226, 194, 112};
  return p;
}

Palette WinterPalette() {
  Palette p;
  p.winter = true;
  p.skyTop = {98, 120, 156};
  p.skyMid = {130, 150, 180};
  p.skyHorizon = {186, 190, 200};
  p.sunGlow = {255, 216, 164};
  p.cloudLit = {222, 222, 228};
  p.cloudShade = {148, 158, 180};
  p.haze = {190, 196, 210};
  p.hillFar = {120, 134, 166};
  p.hillNear = {210, 214, 226};
  p.leafDark = {16, 30, 28};
  p.leafLit = {50, 70, 60};
  p.bark = {64, 56, 58};
  p.barkLit = {150, 140, 136};
  p.groundFar = {222, 226, 236};
  p.groundNear = {246, 244, 240};
  p.groundAlt = {148, 166, 206};
  p.groundDark = {116, 104, 96};
  p.shadow = {104, 126, 184};
  p.water = {168, 184, 204};
  p.wood = {66, 54, 46};
  p.woodLit = {128, 106, 86};
  p.roof = {86, 86, 94};
  p.roofLit = {244, 244, 250};
  p.straw = {128, 106, 66};
  p.strawLit = {204, 182, 132};
  return p;
}

void PaintSky(Canvas& c, const Palette& p, const Light& l, float horizon, std::uint32_t seed) {
  // Distance scales in px for the two exponential falloffs of the glow; the winter glow is tighter
  // but is mixed in more strongly further down.
  const float glowNear = p.winter ? 70.0f : 120.0f;
  const float glowFar = p.winter ? 360.0f : 520.0f;
  for (int y = 0; y < c.Height(); ++y) {
    // t runs from 0 at the top row to 1 at the horizon and is clamped there, so rows below the
    // horizon keep the horizon colour; with horizon 400, row 200 gives t 0.5 and stays in the
    // top-to-middle blend.
    const float t = std::min(static_cast<float>(y) / horizon, 1.0f);
    Rgb row = t < 0.55f ? Mix(p.skyTop, p.skyMid, SmoothStep(0, 0.55f, t))
                        : Mix(p.skyMid, p.skyHorizon, SmoothStep(0.55f, 1.0f, t));
    for (int x = 0; x < c.Width(); ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Vertical distance is stretched by 1.5, so the glow spreads wider than it is tall.
      const float dx = fx - l.sunX, dy = (fy - l.sunY) * 1.5f;
      const float d = std::sqrt(dx * dx + dy * dy);
      // At the sun itself glow is 0.55 + 0.35 = 0.9, so the mix there reaches 0.405 in summer and
      // 0.765 in winter.
      const float glow = 0.55f * std::exp(-d / glowFar) + 0.35f * std::exp(-d / glowNear);
      Rgb col = Mix(row, p.sunGlow, glow * (p.winter ? 0.85f : 0.45f));
      // Broad, faint brushing keeps the sky from looking airbrushed.
      const float brush = (Fbm(fx / 170.0f, fy / 40.0f, seed, 3) - 0.5f) * 0.07f;
      // Plain assignment, not a blend: anything painted before the sky is lost.
      c.At(x, y) = Scale(col, 1.0f + brush);
    }
  }
  if (p.winter) {
    // The low sun, pale through the winter air, with a bright core.
    FillEllipse(c, l.sunX, l.sunY, 30, 30, Mix(p.sunGlow, Rgb{255, 255, 255}, 0.3f), 0.35f, 14);
    FillEllipse(c, l.sunX, l.sunY, 15, 15, {255, 250, 236}, 0.95f, 2);
  }
}

namespace {

struct Blob {
  float x, y, r;
};

// One cumulus: a flat base and billows growing towards its middle.
void PaintCumulus(Canvas& c, const Palette& p, const Light& l, float cx, float base, float w,
                  float haze, std::uint32_t seed) {
  // Each cumulus has its own stream, so its billows depend only on its seed.
  Rng rng(seed);
  Blob blobs[14];
  const int n = 8 + rng.Int(0, 5);
  float top = base;
  for (int i = 0; i < n; ++i) {
    const float u = rng.Range(-0.5f, 0.5f);
    // Billows shrink away from the middle: at u 0 the radius is 0.30 w, and at u ±0.5 it is 0.13
    // w, before the 0.7 to 1.15 random factor.
    const float r = w * (0.30f - std::fabs(u) * 0.34f) * rng.Range(0.7f, 1.15f);
    // The centre sits only 35 to 95 percent of r above the base, so every ball crosses the base
    // line and the cut at the base gives the flat bottom.
    blobs[i] = {cx + u * w, base - r * rng.Range(0.35f, 0.95f), r};
    top = std::min(top, blobs[i].y - blobs[i].r);
  }
  const float height = base - top;
  // The light vector is close to unit length (0.62² + 0.62² + 0.48² ≈ 1), and its sideways part
  // follows the sun's side.
  const float lx = l.side * 0.62f, ly = -0.62f, lz = 0.48f;
  PaintBox(c, static_cast<int>(cx - w), static_cast<int>(top - 8), static_cast<int>(cx + w),
           static_cast<int>(base + 10), [&](int x, int y, Rgb& out) {
             const float fx = static_cast<float>(x), fy = static_cast<float>(y);
             // Soft union of the billows: the surface normal blends between
             // neighbouring balls so the shading has no seams.
             float best = -1e9f, wsum = 0, nxs = 0, nys = 0;
             for (int i = 0; i < n; ++i) {
               const float dx = fx - blobs[i].x, dy = fy - blobs[i].y;
               // v is positive inside a ball: the distance in px from the pixel to the ball's rim.
               const float v = blobs[i].r - std::sqrt(dx * dx + dy * dy);
               best = std::max(best, v);
               // The deepest ball dominates the blended normal, but neighbours within a fraction
               // of a radius still share in it; capping v at 40 keeps exp from overflowing.
               const float wgt = std::exp(std::min(v, 40.0f) / (blobs[i].r * 0.18f));
               wsum += wgt;
               nxs += wgt * dx / blobs[i].r;
               nys += wgt * dy / blobs[i].r;
             }
             const float rough = (Fbm(fx / 18.0f, fy / 14.0f, seed, 3) - 0.5f) * w * 0.16f;
             const float edge = best + rough;
             // Flat, slightly ragged underside.
             const float under = base - fy + (ValueNoise(fx / 30.0f, 3.5f, seed) - 0.5f) * 6.0f;
             // Coverage ramps in over 6 px inside the rough edge and over 5 px above the ragged
             // base.
             const float cover = Clamp01(edge / 6.0f) * Clamp01(under / 5.0f);
             if (cover <= 0) return 0.0f;
             const float nx = nxs / wsum, ny = nys / wsum;
             const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
             float lit = Clamp01(nx * lx + ny * ly + nz * lz);
             // A height term makes the upper parts brighter, whatever the normal.
             lit = lit * 0.7f + Clamp01((base - fy) / height) * 0.45f;
             lit += (Fbm(fx / 9.0f, fy / 9.0f, seed + 7, 2) - 0.5f) * 0.25f;
             out = Mix(p.cloudShade, p.cloudLit, Clamp01(lit));
             // Far clouds (depth up to 1, so haze up to 0.45) fade towards the horizon colour.
             out = Mix(out, p.skyHorizon, haze);
             return cover * 0.96f;
           });
}

// A long soft layer of winter cloud.
void PaintStratus(Canvas& c, const Palette& p, float cx, float cy, float w, float h,
                  std::uint32_t seed) {
  PaintBox(c, static_cast<int>(cx - w), static_cast<int>(cy - h * 2), static_cast<int>(cx + w),
           static_cast<int>(cy + h * 2), [&](int x, int y, Rgb& out) {
             const float fx = static_cast<float>(x), fy = static_cast<float>(y);
             const float u = (fx - cx) / w, v = (fy - cy) / h;
             const float shape = 1 - u * u - v * v * 0.8f;
             const float n = Fbm(fx / 90.0f, fy / 10.0f, seed, 4);
             // The noise can outweigh the elliptic shape, so the layer breaks up into streaks and
             // gaps rather than a clean oval.
             const float dens = shape * 0.8f + (n - 0.5f) * 1.4f;
             if (dens <= 0) return 0.0f;
             out = Mix(p.cloudLit, p.cloudShade, Clamp01(v * 0.5f + 0.4f));
             // Stratus is never more than 0.55 opaque, so the sky shows through.
             return Clamp01(dens * 1.5f) * 0.55f;
           });
}

}  // namespace

void PaintClouds(Canvas& c, const Palette& p, const Light& l, float top, float bottom, int count,
                 std::uint32_t seed) {
  Rng rng(seed);
  // The width is split into count equal slots, and each cloud is centred at random within the
  // middle 70 percent of its own slot.
  const float span = static_cast<float>(c.Width()) / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const float cx = span * (static_cast<float>(i) + rng.Range(0.15f, 0.85f));
    const float depth = rng.Next();  // 0 high and near, 1 low and far
    const float y = top + (bottom - top) * depth;
    if (p.winter) {
      PaintStratus(c, p, cx, y, rng.Range(160, 320) * (1.1f - depth * 0.5f),
                   rng.Range(12, 22) * (1.1f - depth * 0.5f), seed + static_cast<std::uint32_t>(i));
    } else {
      // Far clouds are smaller: a base width of 200 becomes 230 at depth 0 and 110 at depth 1.
      const float w = rng.Range(130, 250) * (1.15f - depth * 0.6f);
      PaintCumulus(c, p, l, cx, y, w, depth * 0.45f, seed + static_cast<std::uint32_t>(i) * 31u);
    }
  }
}

void PaintHazeBand(Canvas& c, const Palette& p, float horizon, float depth, float strength) {
  for (int y = 0; y < c.Height(); ++y) {
    // The veil falls off as a Gaussian: at depth px from the horizon the strength is about 0.37 of
    // its peak.
    const float d = std::fabs(static_cast<float>(y) - horizon) / depth;
    const float a = strength * std::exp(-d * d);
    // Rows where the veil is negligible are skipped entirely.
    if (a < 0.004f) continue;
    for (int x = 0; x < c.Width(); ++x) c.Blend(x, y, p.haze, a);
  }
}

}  // namespace art::land
