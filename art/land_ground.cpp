#include <algorithm>
#include <cmath>

#include "art/land_scene.h"

namespace art::land {

namespace {

float At(const Profile& p, int x) {
  return p[static_cast<std::size_t>(std::clamp(x, 0, static_cast<int>(p.size()) - 1))];
}

// Brightness of a slope facing the light: the profile's steepness at x.
float SlopeLight(const Profile& top, int x, float side) {
  const float slope = (At(top, x + 4) - At(top, x - 4)) / 8.0f;  // + : falls to the right
  return std::clamp(-slope * side * 0.9f, -0.35f, 0.35f);
}

}  // namespace

void PaintHills(Canvas& c, const Palette& p, const Light& l, const Profile& top, float bottom,
                Rgb base, float haze, float fieldWidth, std::uint32_t seed) {
  const int yEnd = std::min(c.Height(), static_cast<int>(bottom));
  for (int x = 0; x < c.Width(); ++x) {
    const float fx = static_cast<float>(x);
    const float t0 = At(top, x);
    const float slope = SlopeLight(top, x, l.side);
    for (int y = std::max(0, static_cast<int>(t0)); y < yEnd; ++y) {
      const float fy = static_cast<float>(y);
      const float depth = fy - t0;
      // Fields on the hillside: irregular cells (the nearest of a jittered
      // grid of seeds), flattened by the slope's perspective, hedged with dark
      // lines and dotted with hedgerow trees.
      const float wu = fx / fieldWidth + (ValueNoise(fx / 150.0f, fy / 40.0f, seed) - 0.5f) * 0.8f;
      const float wv = depth / (fieldWidth * 0.15f + depth * 0.12f) +
                       (ValueNoise(fx / 90.0f, 2.5f, seed + 1) - 0.5f) * 1.5f;
      const int cu = static_cast<int>(std::floor(wu)), cv = static_cast<int>(std::floor(wv));
      float d1 = 1e9f, d2 = 1e9f;
      int best = 0;
      for (int j = -1; j <= 1; ++j) {
        for (int i = -1; i <= 1; ++i) {
          const float sx = static_cast<float>(cu + i) + HashUnit(cu + i, cv + j, seed + 7);
          const float sy = static_cast<float>(cv + j) + HashUnit(cu + i, cv + j, seed + 8);
          const float d = (sx - wu) * (sx - wu) + (sy - wv) * (sy - wv);
          if (d < d1) {
            d2 = d1;
            d1 = d;
            best = (cu + i) * 7919 + (cv + j);
          } else if (d < d2) {
            d2 = d;
          }
        }
      }
      const float cell = HashUnit(best, 3, seed + 2);
      // Distance to the cell's edge in px (roughly; the cells are 46 px across).
      const float border = (std::sqrt(d2) - std::sqrt(d1)) * fieldWidth * 0.3f;
      const float hedgeTree = ValueNoise(fx / 3.0f, fy / 2.0f, seed + 6);
      const float lines = Clamp01(1.0f - haze * 2.5f);  // hedges fade with distance
      Rgb col;
      if (p.winter) {
        // Snowy fields, dark woods lying along the slopes, hedges as thin lines.
        const float wood = Fbm(fx / 110.0f, fy / 11.0f, seed + 3, 4);
        col = Mix(base, Rgb{232, 236, 246}, cell * 0.3f * (1 - haze));
        const float trees = ValueNoise(fx / 1.6f, fy / 2.6f, seed + 5);
        // Woods along the skyline give each ridge an edge against the sky.
        const float crest = SmoothStep(6.0f, 0.0f, depth) * SmoothStep(0.35f, 0.6f, ValueNoise(fx / 40.0f, 1.5f, seed + 6));
        const Rgb forest = Mix(Rgb{62, 70, 86}, Rgb{150, 156, 172}, trees * trees);
        col = Mix(col, forest, std::max(SmoothStep(0.62f, 0.67f, wood), crest) * 0.85f);
        col = Mix(col, Rgb{104, 98, 108}, SmoothStep(1.2f, 0.3f, border - hedgeTree) * 0.4f * lines);
      } else {
        const Rgb crop = cell < 0.25f ? p.groundAlt : (cell < 0.45f ? p.groundFar : base);
        col = Mix(base, crop, 0.4f);
        col = Scale(col, 0.9f + cell * 0.16f);
        col = Mix(col, p.leafDark, SmoothStep(1.2f, 0.2f, border - hedgeTree * 1.2f) * 0.55f * lines);
      }
      col = Scale(col, 1.0f + slope + (Fbm(fx / 12.0f, fy / 4.0f, seed + 4, 2) - 0.5f) * 0.12f);
      // Aerial perspective: the crest is hazier than the foot.
      const float h = Clamp01(haze + (1 - haze) * 0.25f * std::exp(-depth / 25.0f));
      c.Blend(x, y, Mix(col, p.haze, h), Under(t0, y));
    }
  }
}

void PaintGround(Canvas& c, const Palette& p, const Light& l, const Profile& top, float horizon,
                 float vanishX, bool stripes, std::uint32_t seed) {
  const float w = static_cast<float>(c.Width());
  for (int x = 0; x < c.Width(); ++x) {
    const float fx = static_cast<float>(x);
    const float t0 = At(top, x);
    const float side = l.side * (fx - w * 0.5f) / w;  // + on the sunny side
    for (int y = std::max(0, static_cast<int>(t0)); y < c.Height(); ++y) {
      const float fy = static_cast<float>(y);
      const float dz = std::max(fy - horizon, 2.0f);
      const float u = (fx - vanishX) / dz;  // across the plane
      // Into the distance, in the same units as `u`: a round patch on the
      // ground shows flattened by the perspective of a standing eye.
      const float z = 900.0f / dz;
      const float near = Clamp01(dz / 380.0f);
      // Texture detail fades out towards the horizon, where it would shimmer.
      const float detail = 1 - std::exp(-dz / 30.0f);
      Rgb col = Mix(p.groundFar, p.groundNear, std::pow(near, 0.7f));
      const float patch = Fbm(u * 0.5f, z * 0.5f, seed, 3);
      const float clump = Fbm(u * 3.5f, z * 3.5f, seed + 1, 3);
      const float grain = ValueNoise(fx / 2.2f, fy / 1.6f, seed + 3);
      if (p.winter) {
        // Snow in drifts: lit faces warm, faces away from the sun blue.
        // Drifts: the slope of a gentle height field, lit from the sun's side.
        const float hx = Fbm(u * 1.4f + 0.05f, z * 1.4f, seed + 2, 3) -
                         Fbm(u * 1.4f - 0.05f, z * 1.4f, seed + 2, 3);
        const float shade = Clamp01(0.5f + (-hx * l.side * 6.0f + (patch - 0.5f) * 0.8f) * detail);
        col = Mix(col, p.groundAlt, shade * 0.45f * (0.3f + near * 0.7f));
        col = Scale(col, 1.0f + ((clump - 0.5f) * 0.05f + (grain - 0.5f) * 0.02f) * detail);
        if (Hash(x, y, seed + 9) % 2048u == 0) col = {255, 255, 255};
      } else {
        col = Mix(col, p.groundAlt, SmoothStep(0.42f, 0.72f, patch) * 0.6f);
        col = Mix(col, Scale(p.groundNear, 0.72f), SmoothStep(0.6f, 0.3f, patch) * 0.35f * near);
        col = Scale(col, 1.0f + ((clump - 0.5f) * 0.32f + (grain - 0.5f) * 0.08f) * detail);
        if (stripes) {
          const float band = std::sin(u * 6.0f) > 0 ? 1.0f : -1.0f;
          col = Scale(col, 1.0f + band * 0.028f * detail);
        }
      }
      col = Scale(col, 1.0f + side * 0.08f);
      col = Mix(col, p.haze, 0.55f * std::exp(-dz / 22.0f));
      c.Blend(x, y, col, Under(t0, y));
    }
  }
}

void PaintWater(Canvas& c, const Palette& p, const Profile& top, const Profile& bottom,
                std::uint32_t seed) {
  for (int x = 0; x < c.Width(); ++x) {
    const float fx = static_cast<float>(x);
    const float t0 = At(top, x), b0 = At(bottom, x);
    if (b0 <= t0) continue;
    for (int y = std::max(0, static_cast<int>(t0)); y < std::min(c.Height(), static_cast<int>(b0) + 1);
         ++y) {
      const float fy = static_cast<float>(y);
      const float d = fy - t0;
      const float along = Clamp01(d / std::max(b0 - t0, 1.0f));
      Rgb col;
      if (p.winter) {
        // Ice: pale and streaked, snow blown over it in drifts.
        const float streak = Fbm(fx / 120.0f, fy / 3.0f, seed, 3);
        const Rgb sky = c.Sample(x, static_cast<int>(t0 - d * 0.6f - 2));
        col = Mix(p.water, sky, 0.25f);
        col = Scale(col, 0.92f + streak * 0.16f);
        const float drift = Fbm(fx / 70.0f, fy / 5.0f, seed + 1, 3);
        col = Mix(col, p.groundNear, SmoothStep(0.55f, 0.7f, drift) * 0.85f);
      } else {
        const float ripple = (ValueNoise(fx / 50.0f, fy / 2.0f, seed) - 0.5f) * (3.0f + d * 0.08f);
        const Rgb refl = c.Sample(static_cast<int>(fx + ripple), static_cast<int>(t0 - d - 1));
        col = Mix(Scale(refl, 0.82f), p.water, 0.3f + along * 0.45f);
        const float glint = ValueNoise(fx / 35.0f, fy / 1.3f, seed + 2);
        if (glint > 0.72f) col = Mix(col, p.skyHorizon, (glint - 0.72f) * 2.2f);
      }
      // A dark lip of bank at the far shore.
      if (d < 2.0f) col = Mix(col, Scale(p.groundDark, 0.6f), (2.0f - d) * 0.35f);
      c.Blend(x, y, col, Under(t0, y) * Clamp01(b0 + 1 - fy));
    }
  }
}

void PaintHedge(Canvas& c, const Palette& p, const Light& l, const Profile& base, float height,
                float x0, float x1, float haze, std::uint32_t seed) {
  const Rgb dark = p.winter ? Rgb{62, 50, 58} : Scale(p.leafDark, 0.9f);
  const Rgb lit = p.winter ? Rgb{128, 104, 104} : Mix(p.leafLit, p.groundAlt, 0.15f);
  const float grain = std::max(1.6f, height / 9.0f);
  for (int x = std::max(0, static_cast<int>(x0)); x < std::min(c.Width(), static_cast<int>(x1)); ++x) {
    const float fx = static_cast<float>(x);
    const float b = At(base, x);
    // Rounded bushes of different heights, the odd thin place.
    const float bush = Fbm1(fx / (height * 1.6f + 4), seed, 4);
    const float round = std::sqrt(Clamp01(1 - std::pow(2 * (Fbm1(fx / (height * 0.7f + 2), seed + 5, 1) - 0.5f), 2)));
    const float top = b - height * (0.35f + 0.8f * bush) * (0.75f + 0.25f * round);
    // Its shadow lies along the foot.
    const float shadowH = height * (p.winter ? 0.45f : 0.25f);
    for (int y = static_cast<int>(b); y < std::min(c.Height(), static_cast<int>(b + shadowH)); ++y) {
      const float v = (static_cast<float>(y) - b) / shadowH;
      c.Blend(x, y, p.shadow, (1 - v) * (p.winter ? 0.45f : 0.35f) * (1 - haze));
    }
    for (int y = std::max(0, static_cast<int>(top)); y < std::min(c.Height(), static_cast<int>(b) + 1);
         ++y) {
      const float fy = static_cast<float>(y);
      const float v = (fy - top) / std::max(b - top, 1.0f);  // 0 top .. 1 foot
      const float leaf = Fbm(fx / grain, fy / grain, seed + 1, 3);
      float lam = Clamp01(0.85f - v * 1.0f + (leaf - 0.5f) * 1.0f);
      Rgb col = Mix(dark, lit, lam * lam);
      if (p.winter) {
        // A cap of snow over the top, blue on its shaded underside.
        const float cap = SmoothStep(0.32f, 0.12f, v + (0.5f - leaf) * 0.35f);
        col = Mix(col, Mix(p.groundAlt, p.groundNear, Clamp01(1.2f - v * 3)), cap);
      }
      col = Mix(col, p.haze, haze);
      c.Blend(x, y, col, Under(top, y) * Clamp01(b + 1 - fy));
    }
  }
  (void)l;
}

void PaintTrack(Canvas& c, const Palette& p, float nearX, float farX, float farY, float horizon,
                float width, std::uint32_t seed) {
  const float bottom = static_cast<float>(c.Height());
  const Rgb dirt = p.winter ? Mix(p.groundAlt, p.groundNear, 0.35f) : Mix(p.groundDark, p.groundAlt, 0.45f);
  for (int y = std::max(0, static_cast<int>(farY)); y < c.Height(); ++y) {
    const float fy = static_cast<float>(y);
    const float t = (fy - farY) / (bottom - farY);  // 0 far .. 1 near
    // A gentle bend: the track swings out and comes back.
    const float cx = farX + (nearX - farX) * t + std::sin(t * 3.1416f) * (nearX - farX) * 0.35f;
    const float half = width * 0.5f * (fy - horizon) / (bottom - horizon);
    if (half < 0.3f) continue;
    for (int x = static_cast<int>(cx - half - 1); x <= static_cast<int>(cx + half + 1); ++x) {
      if (x < 0 || x >= c.Width()) continue;
      const float fx = static_cast<float>(x);
      const float u = (fx - cx) / half;  // -1 .. 1 across
      const float edge = Clamp01((1 - std::fabs(u)) * half * 0.8f);
      // Two wheel ruts with grass (or snow) down the middle.
      const float rut = std::exp(-(std::fabs(u) - 0.55f) * (std::fabs(u) - 0.55f) * 40.0f);
      const float n = Fbm(fx / 4.0f, fy / 2.0f, seed, 3);
      Rgb col = Scale(dirt, 0.88f + n * 0.25f);
      const float a = edge * Clamp01(rut * 1.3f + (n - 0.5f) * 0.6f) * 0.85f;
      c.Blend(x, y, col, a);
    }
  }
}

void Painterly(Canvas& c, std::uint32_t seed) {
  const int w = c.Width(), h = c.Height();
  std::vector<Rgb> src(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) src[static_cast<std::size_t>(y) * w + x] = c.At(x, y);
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const float dx = (ValueNoise(fx / 5.0f, fy / 5.0f, seed) - 0.5f) * 2.4f;
      const float dy = (ValueNoise(fx / 5.0f, fy / 5.0f, seed + 1) - 0.5f) * 2.4f;
      const int sx = std::clamp(x + static_cast<int>(std::lround(dx)), 0, w - 1);
      const int sy = std::clamp(y + static_cast<int>(std::lround(dy)), 0, h - 1);
      Rgb col = src[static_cast<std::size_t>(sy) * w + sx];
      // Broad strokes, laid mostly across the picture.
      const float stroke = ValueNoise(fx / 9.0f + fy / 30.0f, fy / 2.2f, seed + 2);
      const float k = 1.0f + (stroke - 0.5f) * 0.07f;
      c.At(x, y) = Scale(col, k);
    }
  }
}

void PaintTufts(Canvas& c, const Palette& p, const Light& l, float x0, float x1, float y0, float y1,
                int count, std::uint32_t seed) {
  Rng rng(seed);
  // Snow buries most of the grass: only a few stalks stand above it.
  if (p.winter) count = count * 2 / 5;
  for (int i = 0; i < count; ++i) {
    const float x = rng.Range(x0, x1), y = rng.Range(y0, y1);
    const float s = 0.4f + 1.6f * (y - y0) / std::max(y1 - y0, 1.0f);
    const int blades = 3 + rng.Int(0, 4);
    const float tone = rng.Next();
    for (int k = 0; k < blades; ++k) {
      const float lean = rng.Range(-0.5f, 0.5f) + l.side * 0.0f;
      const float len = rng.Range(4, 11) * s;
      const float bx = x + rng.Range(-2, 2) * s;
      Rgb base, tip;
      if (p.winter) {
        base = Rgb{112, 92, 64};
        tip = Rgb{176, 150, 104};
      } else {
        base = Mix(p.groundNear, p.leafDark, 0.4f);
        tip = Mix(p.leafLit, p.groundAlt, tone);
      }
      ShadedCapsule(c, bx, y, bx + lean * len, y - len, 0.55f * s, 0.2f, base, tip, 0.9f);
      Capsule(c, bx + lean * len * 0.6f, y - len * 0.6f, bx + lean * len, y - len, 0.35f * s, 0.2f,
              tip, 0.7f);
    }
    if (p.winter) {
      FillEllipse(c, x, y, 4 * s, 1.4f * s, p.groundNear, 0.85f, 1.2f);
    } else if (rng.Next() < 0.25f) {
      // Field flowers: buttercup, moon daisy, the odd poppy.
      const float f = rng.Next();
      const Rgb petal = f < 0.5f ? Rgb{238, 206, 60} : (f < 0.85f ? Rgb{244, 240, 226} : Rgb{198, 52, 36});
      FillEllipse(c, x + rng.Range(-3, 3) * s, y - rng.Range(5, 9) * s, 1.1f * s, 0.9f * s, petal, 1, 0.8f);
    }
  }
}

}  // namespace art::land
