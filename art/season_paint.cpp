// Paints the field pictures from their plans. Each layout is painted in
// its own unmirrored frame; mirrored plans are flipped at the end, with their
// traps mapped into that frame first so the houses land under them.
#include <algorithm>
#include <cmath>

#include "art/land_scene.h"
#include "art/season_fields.h"
#include "art/season_scene.h"

namespace art::season {

using namespace land;

namespace {

// World size in pixels; it sets the canvas size, the profile width and the mirroring arithmetic.
constexpr int kW = fld::kWorldWidth, kH = fld::kWorldHeight;

// Winter puts the sun low, 70 px above the horizon and 260 px in from the lit side; summer puts it
// off the frame, 200 px beyond that side and 260 px above the top. For example, winter with side
// -1 gives sunX 260.
Light MakeLight(const Palette& p, float side, float horizon) {
  Light l;
  l.side = side;
  if (p.winter) {
    l.sunX = side < 0 ? 260 : kW - 260;
    l.sunY = horizon - 70;
  } else {
    l.sunX = side < 0 ? -200 : kW + 200;
    l.sunY = -260;
  }
  return l;
}

// Mirrors each row in place by swapping column x with Width-1-x for the left half; an odd width
// leaves the middle column where it is.
void Flip(Canvas& c) {
  for (int y = 0; y < c.Height(); ++y) {
    for (int x = 0; x < c.Width() / 2; ++x) std::swap(c.At(x, y), c.At(c.Width() - 1 - x, y));
  }
}

}  // namespace

// The y band lets a layout paint covers between its depth layers. Each trap's seed depends only on
// its index, so a cover paints the same whichever band picks it up.
void PaintCovers(Scene& s, float minBase, float maxBase) {
  for (int i = 0; i < fld::kMaxTraps; ++i) {
    const TrapPlan& t = s.traps[i];
    const float fx = static_cast<float>(t.x), fy = static_cast<float>(t.y);
    const bool rabbit = t.trapStyle != 0;
    if (fy < minBase || fy >= maxBase) continue;
    const std::uint32_t seed = s.seed + 900u + static_cast<std::uint32_t>(i);
    switch (t.cover) {
      case Cover::House:
        // The house faces the sign of vx; a vx of zero faces +1.
        PaintTrapHouse(s.c, s.p, s.l, fx, fy, t.scale, rabbit, t.vx < 0 ? -1.0f : 1.0f, seed);
        break;
      case Cover::Hide: PaintHide(s.c, s.p, s.l, fx, fy, t.scale, seed); break;
      case Cover::TowerTop: break;  // the tower painter houses it
    }
  }
}

void PaintBackdrop(Scene& s, float ridgeFar, float ridgeNear, int clouds) {
  PaintSky(s.c, s.p, s.l, s.horizon, s.seed);
  PaintClouds(s.c, s.p, s.l, 40, s.horizon - 150, clouds, s.seed + 1);
  // A ridge base of zero or below skips that ridge.
  if (ridgeFar > 0) {
    PaintHills(s.c, s.p, s.l, Ridge(kW, ridgeFar, 34, 260, s.seed + 2, 4), s.horizon + 12, s.p.hillFar, 0.3f, 50,
               s.seed + 3);
  }
  if (ridgeNear > 0) {
    PaintHills(s.c, s.p, s.l, Ridge(kW, ridgeNear, 18, 170, s.seed + 4, 4), s.horizon + 12, s.p.hillNear, 0.1f, 60,
               s.seed + 5);
  }
}

void PaintBelt(Scene& s, const Profile& base, float x0, float x1, float height, float haze,
               std::uint32_t seed, bool shadows) {
  PaintWoodMass(s.c, s.p, base, x0, x1, height, haze * 0.6f, seed);
  std::vector<Tree> trees = TreeLine(base, x0, x1, height, haze, s.p.winter, seed);
  if (shadows) PaintTreeShadows(s.c, s.p, s.l, trees);
  PaintTrees(s.c, s.p, s.l, std::move(trees));
}

// The line is extended past both points. Line(0, 506, 820, 470) at x = 410 gives 488.
Profile Line(float x0, float y0, float x1, float y1) {
  Profile p(static_cast<std::size_t>(kW));
  for (int x = 0; x < kW; ++x) {
    const float t = (static_cast<float>(x) - x0) / (x1 - x0);
    p[static_cast<std::size_t>(x)] = y0 + (y1 - y0) * t;
  }
  return p;
}

void PaintField(const FieldPlan& plan, plat::Surface& out) {
  const Palette p = plan.season == 0 ? SummerPalette() : WinterPalette();
  // The side is negated because the finished canvas is flipped, which returns the light to the
  // plan's side.
  const float side = plan.mirror ? -plan.sunSide : plan.sunSide;
  Canvas c(kW, kH);
  Scene s{c, p, MakeLight(p, side, plan.horizon), plan.horizon, plan.seed, {}};
  for (int i = 0; i < fld::kMaxTraps; ++i) {
    s.traps[i] = plan.traps[i];
    if (plan.mirror) {
      // A clay spans x..x+15, so kW-16-x puts that span at kW-16-x..kW-1-x; Flip then returns it
      // to x..x+15.
      s.traps[i].x = kW - 16 - plan.traps[i].x;
      s.traps[i].vx = -plan.traps[i].vx;
    }
  }
  switch (plan.layout) {
    case Layout::Meadow: PaintMeadow(s); break;
    case Layout::WoodlandRide: PaintRide(s); break;
    case Layout::Lakeside: PaintLakeside(s); break;
    case Layout::Tower: PaintTowerValley(s); break;
    case Layout::Dell: PaintDell(s); break;
  }
  // Painterly runs before Flip and ToSurface after it, so every layout is painted in the
  // unmirrored frame.
  Painterly(c, plan.seed + 77);
  if (plan.mirror) Flip(c);
  c.ToSurface(out, plan.seed);
}

}  // namespace art::season
