// Field layouts: a high tower on the brow of a hill, looking out over a
// wide valley with a river, ridge after ridge fading into the distance.
#include <algorithm>
#include <cmath>

#include "art/season_scene.h"

namespace art::season {

using namespace land;

namespace {

// A river winding across the valley floor from the left edge to the right,
// narrowing with distance (its y).
void River(Scene& s, float y0, float y1, std::uint32_t seed) {
  const Rgb bank = s.p.winter ? Rgb{150, 150, 160} : Scale(s.p.groundDark, 0.8f);
  // A winter river runs too fast to freeze: a dark line through the snow.
  const Rgb water = s.p.winter ? Rgb{72, 86, 104} : Mix(s.p.skyHorizon, s.p.water, 0.3f);
  constexpr int kSteps = 120;
  float lx[2 * kSteps + 2], ly[2 * kSteps + 2], bx[2 * kSteps + 2], by[2 * kSteps + 2];
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const float x = -20 + t * 1640;
    // Meanders: a slow swing plus a few tighter loops.
    const float y = y0 + (y1 - y0) * t + std::sin(t * 7.0f + 1.0f) * 12 +
                    (Fbm1(t * 5.0f, seed, 3) - 0.5f) * 30;
    const float w = 1.2f + (y - s.horizon) * 0.03f;
    lx[i] = x;
    ly[i] = y - w;
    lx[2 * kSteps + 1 - i] = x;
    ly[2 * kSteps + 1 - i] = y + w;
    bx[i] = x;
    by[i] = y - w - 1.2f;
    bx[2 * kSteps + 1 - i] = x;
    by[2 * kSteps + 1 - i] = y + w + 1.8f;
  }
  FillPolygon(s.c, bx, by, 2 * kSteps + 2, bank, 0.85f);
  FillPolygon(s.c, lx, ly, 2 * kSteps + 2, water);
}

// Small woods and copses dotted over the valley, hazy with distance.
void Copses(Scene& s, float y0, float y1, int count, std::uint32_t seed) {
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    const float y = rng.Range(y0, y1);
    const float depth = (y - y0) / (y1 - y0);
    const float x0 = rng.Range(-40, 1600), len = rng.Range(20, 90) * (0.6f + depth);
    PaintBelt(s, Line(0, y, 1600, y + rng.Range(-6, 6)), x0, x0 + len, 16 + 16 * depth,
              0.4f - depth * 0.25f, seed + static_cast<std::uint32_t>(i) * 7u, false);
  }
}

}  // namespace

void PaintTowerValley(Scene& s) {
  const float h = s.horizon;
  PaintSky(s.c, s.p, s.l, h, s.seed);
  PaintClouds(s.c, s.p, s.l, 30, h - 110, 6, s.seed + 1);
  // Ridges stepping away into the haze.
  PaintHills(s.c, s.p, s.l, Ridge(1600, h - 20, 30, 300, s.seed + 2, 4), 560, s.p.hillFar, 0.42f, 50,
             s.seed + 3);
  PaintHills(s.c, s.p, s.l, Ridge(1600, h + 22, 26, 220, s.seed + 4, 4), 560,
             Mix(s.p.hillFar, s.p.hillNear, 0.5f), 0.36f, 60, s.seed + 5);
  PaintHills(s.c, s.p, s.l, Ridge(1600, h + 70, 22, 180, s.seed + 6, 4), 600, s.p.hillNear, 0.2f, 70,
             s.seed + 7);
  Copses(s, h + 75, h + 120, 9, s.seed + 8);
  // The valley floor with its river.
  const Profile floor = Ridge(1600, h + 118, 6, 200, s.seed + 9, 3);
  PaintHills(s.c, s.p, s.l, floor, 680, Mix(s.p.hillNear, s.p.groundFar, 0.4f), 0.16f, 110, s.seed + 10);
  River(s, h + 150, h + 130, s.seed + 11);
  Copses(s, h + 125, h + 190, 7, s.seed + 12);
  PaintHazeBand(s.c, s.p, h + 40, 60, 0.06f);
  PaintCovers(s, 0, 600);
  // The brow of our own hill, highest under the tower on the left.
  Profile brow(1600);
  for (int x = 0; x < 1600; ++x) {
    const float fx = static_cast<float>(x);
    brow[static_cast<std::size_t>(x)] = 596 + (fx / 1600.0f) * 40 + (Fbm1(fx / 120.0f, s.seed + 13, 3) - 0.5f) * 24 -
                                        30 * std::exp(-(fx - 330) * (fx - 330) / 60000.0f);
  }
  PaintGround(s.c, s.p, s.l, brow, h, 800, false, s.seed + 14);
  // The path up to the tower.
  PaintTrack(s.c, s.p, 560, 335, 590, h, 90, s.seed + 18);
  // Gorse and thorn on the brow.
  PaintHedge(s.c, s.p, s.l, brow, 14, 520, 760, 0.0f, s.seed + 15);
  PaintHedge(s.c, s.p, s.l, brow, 12, 1380, 1600, 0.0f, s.seed + 16);
  std::vector<Tree> thorns;
  for (int i = 0; i < 3; ++i) {
    Tree t;
    t.kind = s.p.winter ? TreeKind::Fir : TreeKind::Broadleaf;
    t.x = 180.0f + static_cast<float>(i) * 270.0f + (i == 2 ? 60.0f : 0.0f);
    t.base = brow[static_cast<std::size_t>(t.x)] + 6;
    t.height = 80.0f + static_cast<float>(i % 2) * 30.0f;
    t.width = s.p.winter ? t.height * 0.42f : t.height * 0.9f;
    t.seed = s.seed + 20u + static_cast<std::uint32_t>(i);
    thorns.push_back(t);
  }
  PaintTreeShadows(s.c, s.p, s.l, thorns);
  PaintTrees(s.c, s.p, s.l, thorns);
  // The tower: its platform carries the trap house of the top trap.
  for (const TrapPlan& t : s.traps) {
    if (t.cover != Cover::TowerTop) continue;
    const float tx = static_cast<float>(t.x) + 8, top = static_cast<float>(t.y) + 24;
    PaintTower(s.c, s.p, s.l, tx, brow[static_cast<std::size_t>(std::clamp(t.x, 0, 1599))] + 12, top, 60);
    PaintTrapHouse(s.c, s.p, s.l, static_cast<float>(t.x), static_cast<float>(t.y), 0.9f, false, 1,
                   s.seed + 30);
  }
  PaintCovers(s, 600, 800);
  PaintTufts(s.c, s.p, s.l, 0, 1600, 640, 800, 600, s.seed + 17);
}

}  // namespace art::season
