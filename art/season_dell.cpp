// Field layouts: a wooded dell, a hollow ringed by big trees with a stream
// in its bottom and bracken on its banks; the sky opens above the middle.
#include <algorithm>
#include <cmath>

#include "art/season_scene.h"

namespace art::season {

using namespace land;

namespace {

// A stream coming down the middle of the dell towards the viewer.
void Stream(Scene& s, float farX, float farY, float nearX, std::uint32_t seed) {
  const Rgb water = s.p.winter ? Rgb{186, 198, 218} : Mix(s.p.skyHorizon, s.p.water, 0.45f);
  const Rgb bank = s.p.winter ? Rgb{120, 116, 124} : Scale(s.p.groundDark, 0.7f);
  constexpr int kSteps = 90;
  float xs[2 * kSteps + 2], ys[2 * kSteps + 2], bx[2 * kSteps + 2];
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const float y = farY + (800 - farY) * t * t;
    const float x = farX + (nearX - farX) * t + std::sin(t * 8.0f) * 40 * t +
                    (Fbm1(t * 4.0f, seed, 3) - 0.5f) * 60 * t;
    const float w = 1 + (y - s.horizon) * 0.09f;
    xs[i] = x - w;
    xs[2 * kSteps + 1 - i] = x + w;
    ys[i] = y;
    ys[2 * kSteps + 1 - i] = y;
    bx[i] = x - w - 1 - w * 0.25f;
    bx[2 * kSteps + 1 - i] = x + w + 1 + w * 0.25f;
  }
  FillPolygon(s.c, bx, ys, 2 * kSteps + 2, bank, 0.9f);
  FillPolygon(s.c, xs, ys, 2 * kSteps + 2, water);
  // Light catching the ripples.
  Rng rng(seed + 1);
  for (int i = 0; i < 120; ++i) {
    const float t = rng.Range(0.1f, 1.0f);
    const float y = farY + (800 - farY) * t * t;
    const float x = farX + (nearX - farX) * t + std::sin(t * 8.0f) * 40 * t +
                    (Fbm1(t * 4.0f, seed, 3) - 0.5f) * 60 * t;
    const float w = 1 + (y - s.horizon) * 0.09f;
    const float off = rng.Range(-0.7f, 0.7f) * w;
    Capsule(s.c, x + off - w * 0.2f, y, x + off + w * 0.2f, y, 0.5f, 0.5f, s.p.skyHorizon, 0.7f);
  }
}

// One bank of the dell rising to the picture's edge: everything under its
// brow `top`, clothed in bracken (dead and snowy in winter), lit or shaded as
// it faces the sun.
void Bank(Scene& s, const Profile& top, float facing, std::uint32_t seed) {
  const float light = 1.0f + 0.14f * facing * s.l.side;
  const Rgb dark = s.p.winter ? Rgb{96, 70, 56} : Scale(s.p.leafDark, 1.1f);
  const Rgb lit = s.p.winter ? Rgb{176, 132, 92} : Mix(s.p.leafLit, s.p.groundAlt, 0.35f);
  for (int x = 0; x < 1600; ++x) {
    const float t0 = top[static_cast<std::size_t>(x)];
    if (t0 >= 800) continue;
    const float fx = static_cast<float>(x);
    for (int y = std::max(0, static_cast<int>(t0)); y < 800; ++y) {
      const float fy = static_cast<float>(y);
      const float depth = fy - t0;
      const float sc = 1.0f + (fy - s.horizon) / 120.0f;  // fronds grow towards the viewer
      // Fronds: short strokes leaning out from the slope, in clumps.
      const float frond = Fbm((fx + fy * 0.6f * facing) / (3.0f * sc), fy / (1.6f * sc), seed, 3);
      const float clump = Fbm(fx / (22.0f * sc), fy / (12.0f * sc), seed + 1, 3);
      float lam = Clamp01(0.5f + (frond - 0.5f) * 1.2f + (clump - 0.5f) * 0.9f);
      Rgb col = Mix(dark, lit, lam);
      if (!s.p.winter) col = Mix(col, s.p.groundNear, 0.3f * (1 - clump));
      if (s.p.winter) {
        const float snow = Fbm(fx / (14.0f * sc), fy / (5.0f * sc), seed + 2, 3);
        col = Mix(col, Mix(s.p.groundAlt, s.p.groundNear, Clamp01(light - 0.7f)), SmoothStep(0.45f, 0.6f, snow));
      }
      col = Scale(col, light * (0.9f + 0.1f * Clamp01(1 - depth / 200.0f)));
      s.c.Blend(x, y, col, Under(t0, y));
    }
  }
}

}  // namespace

void PaintDell(Scene& s) {
  const float h = s.horizon;
  PaintBackdrop(s, 0, 0, 5);
  // The dell floor, and its banks rising to either side.
  const Profile ground = Ridge(1600, h + 4, 3, 100, s.seed + 10, 3);
  PaintGround(s.c, s.p, s.l, ground, h, 800, false, s.seed + 11);
  // The far rim of the dell, wooded.
  const Profile rim = Ridge(1600, h + 8, 6, 160, s.seed + 12, 3);
  PaintBelt(s, rim, 150, 1450, 120, 0.12f, s.seed + 13, true);
  Profile leftBank(1600), rightBank(1600);
  for (int x = 0; x < 1600; ++x) {
    const float fx = static_cast<float>(x);
    const float n = (Fbm1(fx / 90.0f, s.seed + 14, 4) - 0.5f) * 50;
    const float l = fx / 430.0f, r = (1600 - fx) / 430.0f;
    leftBank[static_cast<std::size_t>(x)] = l < 1.15f ? 470 + 330 * std::pow(l, 1.4f) + n : 2000;
    rightBank[static_cast<std::size_t>(x)] = r < 1.15f ? 470 + 330 * std::pow(r, 1.4f) + n : 2000;
  }
  PaintCovers(s, 0, 500);
  Stream(s, 810, h + 6, 640, s.seed + 19);
  Bank(s, leftBank, 1, s.seed + 15);
  Bank(s, rightBank, -1, s.seed + 17);
  // Holly and hazel along the brows of the banks.
  Profile leftBrow = leftBank, rightBrow = rightBank;
  for (float& v : leftBrow) v += 6;
  for (float& v : rightBrow) v += 6;
  PaintHedge(s.c, s.p, s.l, leftBrow, 22, 0, 380, 0.0f, s.seed + 21);
  PaintHedge(s.c, s.p, s.l, rightBrow, 22, 1220, 1600, 0.0f, s.seed + 22);
  // The great trees of the banks, framing the opening of the sky.
  std::vector<Tree> big;
  const float xs[6] = {40, 210, 330, 1290, 1420, 1570};
  const float bases[6] = {600, 540, 520, 515, 540, 610};
  const float heights[6] = {720, 560, 430, 440, 580, 740};
  for (int i = 0; i < 6; ++i) {
    Tree t;
    t.x = xs[i];
    t.base = bases[i];
    t.height = heights[i];
    t.seed = s.seed + 40u + static_cast<std::uint32_t>(i);
    if (s.p.winter) {
      t.kind = i % 3 == 1 ? TreeKind::Fir : TreeKind::Birch;
      t.width = t.kind == TreeKind::Fir ? t.height * 0.38f : t.height * 0.55f;
    } else {
      t.kind = TreeKind::Broadleaf;
      t.width = t.height * 0.62f;
      t.crown = 0.7f;
    }
    big.push_back(t);
  }
  PaintTreeShadows(s.c, s.p, s.l, big);
  PaintTrees(s.c, s.p, s.l, big);
  PaintCovers(s, 500, 800);
  PaintTufts(s.c, s.p, s.l, 300, 1300, 660, 800, 400, s.seed + 20);
}

}  // namespace art::season
