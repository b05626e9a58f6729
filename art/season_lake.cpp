// Field layouts: a lake across the middle ground, its far shore wooded, a
// jetty and reed beds on the near side.
#include <algorithm>
#include <cmath>

#include "art/season_scene.h"

namespace art::season {

using namespace land;

namespace {

// Reeds and bulrushes standing along `shore` between x0 and x1.
void Reeds(Scene& s, const Profile& shore, float x0, float x1, float height, int count,
           std::uint32_t seed) {
  Rng rng(seed);
  const Rgb stem = s.p.winter ? Rgb{150, 124, 84} : Rgb{92, 112, 44};
  const Rgb tip = s.p.winter ? Rgb{206, 184, 138} : Rgb{190, 176, 92};
  float clump = rng.Range(x0, x1);
  for (int i = 0; i < count; ++i) {
    // Reeds grow in beds: most stand near the bed's middle.
    if (i % 36 == 0) clump = rng.Range(x0, x1);
    const float x = clump + (rng.Next() + rng.Next() + rng.Next() - 1.5f) * 40.0f;
    const int xi = std::clamp(static_cast<int>(x), 0, 1599);
    const float base = shore[static_cast<std::size_t>(xi)] + rng.Range(-3, 5);
    const float len = height * rng.Range(0.5f, 1.2f);
    const float lean = rng.Range(-0.15f, 0.15f) + s.l.side * -0.05f;
    ShadedCapsule(s.c, x, base, x + lean * len, base - len, 0.9f, 0.3f, stem, tip, 0.95f);
    if (rng.Next() < 0.18f) {
      // A bulrush head.
      const float hx = x + lean * len * 0.8f, hy = base - len * 0.8f;
      Capsule(s.c, hx, hy, hx + lean * 6, hy - 7, 1.6f, 1.4f, Rgb{70, 44, 26});
    }
  }
}

// A jetty running from the near shore out over the water.
void Jetty(Scene& s, float x, float shoreY, float farY) {
  const Rgb plank = s.p.winter ? Rgb{120, 104, 88} : Rgb{128, 104, 74};
  const float nearHalf = 14, farHalf = 7;
  const float xs[4] = {x - nearHalf, x + nearHalf, x + 6 + farHalf, x + 6 - farHalf};
  const float ys[4] = {shoreY, shoreY, farY, farY};
  // Posts under the deck and their reflections.
  for (int k = 0; k <= 4; ++k) {
    const float t = static_cast<float>(k) / 4.0f;
    const float py = shoreY + (farY - shoreY) * t, px = x + 6 * t;
    const float half = nearHalf + (farHalf - nearHalf) * t;
    Capsule(s.c, px - half, py, px - half, py + 8 - t * 3, 1.2f, 1.0f, s.p.wood);
    Capsule(s.c, px + half, py, px + half, py + 8 - t * 3, 1.2f, 1.0f, s.p.wood);
  }
  FillPolygon(s.c, xs, ys, 4, plank);
  if (s.p.winter) FillPolygon(s.c, xs, ys, 4, s.p.groundNear, 0.75f);
  for (int k = 1; k < 12; ++k) {
    const float t = static_cast<float>(k) / 12.0f;
    const float py = shoreY + (farY - shoreY) * t, px = x + 6 * t;
    const float half = nearHalf + (farHalf - nearHalf) * t;
    Capsule(s.c, px - half, py, px + half, py, 0.4f, 0.4f, Scale(plank, 0.6f), 0.8f);
  }
}

}  // namespace

void PaintLakeside(Scene& s) {
  const float h = s.horizon;
  PaintBackdrop(s, h - 55, h - 22, 6);
  const Profile land = Ridge(1600, h + 2, 2, 80, s.seed + 10, 3);
  PaintGround(s.c, s.p, s.l, land, h, 800, false, s.seed + 11);
  // The far shore: a wooded bank, the boathouse trap in front of it.
  const Profile farShore = Ridge(1600, h + 13, 2.5f, 120, s.seed + 12, 3);
  PaintBelt(s, land, 0, 720, 54, 0.16f, s.seed + 13, false);
  PaintBelt(s, land, 700, 1600, 36, 0.2f, s.seed + 23, false);
  PaintHedge(s.c, s.p, s.l, farShore, 7, 0, 1600, 0.15f, s.seed + 14);
  // The lake, its near shore a wide curve.
  Profile nearShore(1600);
  for (int x = 0; x < 1600; ++x) {
    const float fx = static_cast<float>(x);
    // Long and shallow in perspective: the ends curl back to the far shore.
    const float ends = std::pow(SmoothStep(20, 440, fx) * SmoothStep(1580, 1160, fx), 0.45f);
    const float bays = (Fbm1(fx / 170.0f, s.seed + 15, 3) - 0.5f) * 50 + (Fbm1(fx / 30.0f, s.seed + 16, 2) - 0.5f) * 6;
    nearShore[static_cast<std::size_t>(x)] = farShore[static_cast<std::size_t>(x)] + (118 + bays) * ends;
  }
  PaintWater(s.c, s.p, farShore, nearShore, s.seed + 16);
  PaintCovers(s, 0, 480);
  // A willow and alders on the right-hand shore.
  std::vector<Tree> shoreTrees;
  const float xs[3] = {1380, 1480, 1555};
  const float heights[3] = {150, 110, 170};
  for (int i = 0; i < 3; ++i) {
    Tree t;
    t.kind = s.p.winter ? (i == 1 ? TreeKind::Fir : TreeKind::Birch) : TreeKind::Broadleaf;
    t.x = xs[i];
    t.base = nearShore[static_cast<std::size_t>(xs[i])] + 10;
    t.height = heights[i];
    t.width = t.kind == TreeKind::Fir ? heights[i] * 0.4f : heights[i] * 0.8f;
    t.seed = s.seed + 17u + static_cast<std::uint32_t>(i);
    shoreTrees.push_back(t);
  }
  PaintTreeShadows(s.c, s.p, s.l, shoreTrees);
  PaintTrees(s.c, s.p, s.l, shoreTrees);
  Reeds(s, nearShore, 60, 460, 26, 400, s.seed + 18);
  Reeds(s, nearShore, 1100, 1420, 24, 300, s.seed + 19);
  Jetty(s, 600, nearShore[600] + 4, nearShore[600] - 56);
  PaintCovers(s, 480, 800);
  PaintTufts(s.c, s.p, s.l, 0, 1600, 665, 800, 600, s.seed + 20);
  PaintHazeBand(s.c, s.p, h, 20, 0.1f);
}

}  // namespace art::season
