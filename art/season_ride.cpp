// Field layouts: a ride cut straight through woodland, the two walls of
// trees closing towards the far end, sky in the wedge between them.
#include <algorithm>
#include <cmath>

#include "art/season_scene.h"

namespace art::season {

using namespace land;

namespace {

constexpr float kNearY = 800;  // the wood edges leave the picture at its foot

// The trees of one wall, from the far end of the ride (at the vanishing
// point) to the near end. `edgeX(dz)` is the wood edge on the ground dz px
// below the horizon; `outward` is -1 for the left wall, +1 for the right.
std::vector<Tree> Wall(const Scene& s, float vanishX, float nearX, float outward,
                       std::uint32_t seed) {
  std::vector<Tree> trees;
  Rng rng(seed);
  const float h = s.horizon;
  for (float dz = 3.0f; dz < kNearY - h + 60; dz *= rng.Range(1.05f, 1.12f)) {
    const float t = dz / (kNearY - h);
    const int ranks = dz < 60 ? 3 : (dz < 150 ? 2 : 1);
    for (int deep = 0; deep < ranks; ++deep) {
      Tree tr;
      // Trees further into the wood stand a little outward and behind.
      const float back = static_cast<float>(deep) * rng.Range(0.15f, 0.35f);
      tr.x = vanishX + (nearX - vanishX) * t + outward * back * dz * 1.2f + rng.Range(-0.2f, 0.2f) * dz;
      tr.base = h + dz * (1 - back * 0.25f) - 0.08f * dz;
      const float size = dz * rng.Range(2.6f, 3.6f) + 10;
      tr.height = size;
      tr.haze = Clamp01(0.35f * std::exp(-dz / 60.0f));
      tr.seed = seed * 31u + static_cast<std::uint32_t>(trees.size()) * 17u + 3;
      if (s.p.winter) {
        const float r = rng.Next();
        tr.kind = r < 0.6f ? TreeKind::Fir : (r < 0.85f ? TreeKind::Birch : TreeKind::BareOak);
        tr.width = size * (tr.kind == TreeKind::Fir ? rng.Range(0.32f, 0.42f) : rng.Range(0.5f, 0.7f));
      } else {
        tr.kind = TreeKind::Broadleaf;
        tr.width = size * rng.Range(0.55f, 0.8f);
        tr.crown = rng.Range(0.78f, 0.94f);
      }
      trees.push_back(tr);
    }
  }
  return trees;
}

// Undergrowth along a wood edge: the ground-level mass the trees stand in.
void EdgeScrub(Scene& s, float vanishX, float nearX, std::uint32_t seed) {
  const float h = s.horizon;
  Profile base(1600), top(1600);
  for (int x = 0; x < 1600; ++x) {
    const float fx = static_cast<float>(x);
    const float t = (fx - vanishX) / (nearX - vanishX);
    base[static_cast<std::size_t>(x)] = t > 0 ? h + t * (kNearY - h) : 2000;
  }
  const float x0 = std::min(vanishX, nearX), x1 = std::max(vanishX, nearX);
  // Scrub height follows the distance: a metre or two of bracken and holly.
  for (int x = std::max(0, static_cast<int>(x0)); x < std::min(1600, static_cast<int>(x1)); ++x) {
    const float b = base[static_cast<std::size_t>(x)];
    const float dz = b - h;
    const float fx = static_cast<float>(x);
    const float bump = Fbm1(fx / std::max(6.0f, dz * 0.6f), seed, s.p.winter ? 2 : 4);
    const float tp = b - dz * (0.1f + 1.1f * bump * bump) - 2;
    for (int y = std::max(0, static_cast<int>(tp)); y < std::min(800, static_cast<int>(b) + 2); ++y) {
      const float fy = static_cast<float>(y);
      const float leaf = Fbm(fx / 3.0f, fy / 3.0f, seed + 1, 3);
      const float v = (fy - tp) / std::max(b - tp, 1.0f);
      const float lam = Clamp01(0.7f - v * 1.1f + (leaf - 0.5f) * 1.1f);
      Rgb col = s.p.winter ? Mix(Rgb{70, 60, 68}, Rgb{150, 132, 128}, lam)
                           : Mix(s.p.leafDark, Mix(s.p.leafLit, s.p.groundAlt, 0.2f), lam * lam);
      // Winter scrub is mostly buried: snow over it, dark twigs showing below.
      if (s.p.winter) col = Mix(col, Mix(s.p.groundAlt, s.p.groundNear, lam), SmoothStep(0.75f, 0.35f, v + (0.5f - leaf) * 0.6f));
      s.c.Blend(x, y, col, Under(tp, y));
    }
  }
}

// The dim inside of the wood behind its edge, from the ground up to the
// canopy, so the trunks at the edge stand against shade and not open ground.
void Interior(Scene& s, float vanishX, float nearX, std::uint32_t seed) {
  const float h = s.horizon;
  const Rgb deep = s.p.winter ? Rgb{58, 58, 72} : Rgb{14, 24, 14};
  const Rgb floor = s.p.winter ? Rgb{180, 186, 210} : Rgb{40, 52, 26};
  const float x0 = std::min(vanishX, nearX), x1 = std::max(vanishX, nearX);
  for (int x = std::max(0, static_cast<int>(x0)); x < std::min(1600, static_cast<int>(x1)); ++x) {
    const float fx = static_cast<float>(x);
    const float t = (fx - vanishX) / (nearX - vanishX);
    const float yb = h + t * (kNearY - h), dz = yb - h;
    const float yt = yb - dz * 2.4f;
    const float stem = ValueNoise(fx / std::max(1.5f, dz * 0.04f), 0.5f, seed);
    for (int y = std::max(0, static_cast<int>(yt)); y < std::min(800, static_cast<int>(yb) + 1); ++y) {
      const float fy = static_cast<float>(y);
      const float v = (fy - yt) / std::max(yb - yt, 1.0f);
      Rgb col = Mix(deep, floor, SmoothStep(0.55f, 1.0f, v));
      col = Scale(col, 0.85f + stem * 0.35f);
      col = Mix(col, s.p.haze, 0.3f * std::exp(-dz / 50.0f));
      s.c.Blend(x, y, col, Under(yt, y) * 0.97f);
    }
  }
}

}  // namespace

void PaintRide(Scene& s) {
  const float h = s.horizon, vx = 820;
  PaintBackdrop(s, h - 30, 0, 5);
  const Profile ground = Ridge(1600, h + 1, 1.5f, 60, s.seed + 10, 3);
  PaintGround(s.c, s.p, s.l, ground, h, vx, false, s.seed + 11);
  // The wood closing the far end of the ride.
  PaintBelt(s, ground, 600, 1050, 30, 0.3f, s.seed + 12, false);
  // The ride itself: a mown strip down the middle.
  PaintTrack(s.c, s.p, vx - 40, vx, h + 2, h, 520, s.seed + 13);
  std::vector<Tree> left = Wall(s, vx - 40, -140, -1, s.seed + 14);
  std::vector<Tree> right = Wall(s, vx + 40, 1760, 1, s.seed + 15);
  std::vector<Tree> all = left;
  all.insert(all.end(), right.begin(), right.end());
  PaintTreeShadows(s.c, s.p, s.l, all);
  PaintCovers(s, 0, 500);
  Interior(s, vx - 40, -140, s.seed + 19);
  Interior(s, vx + 40, 1760, s.seed + 20);
  PaintTrees(s.c, s.p, s.l, all);
  EdgeScrub(s, vx - 40, -140, s.seed + 16);
  EdgeScrub(s, vx + 40, 1760, s.seed + 17);
  PaintCovers(s, 500, 800);
  PaintTufts(s.c, s.p, s.l, 200, 1400, 660, 800, 380, s.seed + 18);
}

}  // namespace art::season
