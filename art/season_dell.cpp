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

// Bracken fronds (summer) or dead bracken in the snow (winter), arching out
// from their crowns in clumps.
void Bracken(Scene& s, float x0, float x1, float y0, float y1, int count, std::uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const float x = rng.Range(x0, x1), y = rng.Range(y0, y1);
    const float sz = 8 + 22 * (y - y0) / std::max(1.0f, y1 - y0);
    const Rgb frond = s.p.winter ? Rgb{168, 112, 70} : Mix(s.p.leafLit, s.p.groundAlt, rng.Range(0, 0.4f));
    const Rgb dark = s.p.winter ? Rgb{96, 62, 44} : s.p.leafDark;
    const int fronds = 5 + rng.Int(0, 3);
    for (int k = 0; k < fronds; ++k) {
      const float a = -1.3f + 2.6f * static_cast<float>(k) / static_cast<float>(fronds - 1) + rng.Range(-0.2f, 0.2f);
      const float len = sz * rng.Range(0.7f, 1.1f);
      // Each frond arches up and droops at its tip.
      const float mx = x + std::sin(a) * len * 0.6f, my = y - std::cos(a) * len * 0.7f;
      const float ex = x + std::sin(a) * len, ey = my + len * 0.25f;
      ShadedCapsule(s.c, x, y, mx, my, sz * 0.09f, sz * 0.07f, dark, frond, 0.95f);
      ShadedCapsule(s.c, mx, my, ex, ey, sz * 0.07f, sz * 0.02f, dark, frond, 0.95f);
    }
    if (s.p.winter && rng.Next() < 0.7f) {
      FillEllipse(s.c, x, y - sz * 0.1f, sz * 0.7f, sz * 0.18f, s.p.groundNear, 0.85f, 1.5f);
    }
  }
}

}  // namespace

void PaintDell(Scene& s) {
  const float h = s.horizon;
  PaintBackdrop(s, 0, 0, 5);
  // The dell floor falling away from the viewer to the stream.
  const Profile ground = Ridge(1600, h + 4, 3, 100, s.seed + 10, 3);
  PaintGround(s.c, s.p, s.l, ground, h, 800, false, s.seed + 11);
  // Its sides lie in the shade of the trees: darker towards the edges.
  for (int y = static_cast<int>(h); y < 800; ++y) {
    for (int x = 0; x < 1600; ++x) {
      const float e = std::fabs(static_cast<float>(x) - 800.0f) / 800.0f;
      const float a = SmoothStep(0.45f, 1.0f, e) * 0.45f * SmoothStep(h, h + 60, static_cast<float>(y));
      s.c.Blend(x, y, s.p.shadow, a);
    }
  }
  // The far rim of the dell, wooded, and trees closing in along its sides.
  const Profile rim = Ridge(1600, h + 8, 6, 160, s.seed + 12, 3);
  PaintBelt(s, rim, 100, 1500, 130, 0.1f, s.seed + 13, true);
  PaintCovers(s, 0, 500);
  Stream(s, 810, h + 6, 640, s.seed + 19);
  std::vector<Tree> trees;
  Rng rng(s.seed + 30);
  // Middle ranks on each side, then the great trees of the near banks.
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < 5; ++k) {
      Tree t;
      const float depth = static_cast<float>(k) / 4.0f;  // 0 far .. 1 near
      const float x = 470.0f - depth * 300.0f + rng.Range(-70, 70);
      t.x = side == 0 ? x : 1600.0f - x;
      t.base = h + 30 + depth * 70 + rng.Range(-12, 12);
      t.height = 200 + depth * 200 + rng.Range(-20, 20);
      t.seed = s.seed + 60u + static_cast<std::uint32_t>(side * 10 + k);
      if (s.p.winter) {
        t.kind = k % 2 == 0 ? TreeKind::Fir : TreeKind::Birch;
        t.width = t.kind == TreeKind::Fir ? t.height * 0.4f : t.height * 0.55f;
      } else {
        t.kind = TreeKind::Broadleaf;
        t.width = t.height * 0.65f;
        t.crown = 0.72f;
      }
      trees.push_back(t);
    }
  }
  const float xs[6] = {40, 210, 330, 1290, 1420, 1570};
  const float bases[6] = {610, 560, 540, 535, 560, 615};
  const float heights[6] = {760, 600, 470, 480, 620, 780};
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
    trees.push_back(t);
  }
  PaintTreeShadows(s.c, s.p, s.l, trees);
  PaintTrees(s.c, s.p, s.l, trees);
  // Holly and hazel bushes around the feet of the trees on both sides.
  std::vector<Tree> bushes;
  for (int i = 0; i < 26; ++i) {
    Tree b;
    const bool left = i % 2 == 0;
    const float depth = rng.Next();  // 0 far .. 1 near
    const float reach = 480.0f - depth * 260.0f;
    b.x = left ? rng.Range(-20, reach) : 1600.0f - rng.Range(-20, reach);
    b.base = h + 40 + depth * 230;
    b.height = 30 + depth * 70 + rng.Range(0, 20);
    b.width = b.height * rng.Range(1.1f, 1.6f);
    b.crown = 1.0f;
    b.kind = s.p.winter ? (i % 3 == 0 ? TreeKind::Fir : TreeKind::BareOak) : TreeKind::Broadleaf;
    if (b.kind == TreeKind::Fir) b.width = b.height * 0.5f;
    b.seed = s.seed + 100u + static_cast<std::uint32_t>(i);
    bushes.push_back(b);
  }
  PaintTrees(s.c, s.p, s.l, bushes);
  Bracken(s, 0, 520, 560, 800, 200, s.seed + 23);
  Bracken(s, 1080, 1600, 560, 800, 200, s.seed + 24);
  PaintCovers(s, 500, 800);
  PaintTufts(s.c, s.p, s.l, 300, 1300, 660, 800, 400, s.seed + 20);
}

}  // namespace art::season
