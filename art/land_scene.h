// Scenery painters built on the landscape toolkit: sky, hills, ground,
// water, trees and the small buildings of a shooting ground. Each paints
// onto the canvas over what is there, so a picture is painted back to front.
#pragma once

#include <cstdint>
#include <vector>

#include "art/land.h"

namespace art::land {

// The colours of one season.
struct Palette {
  bool winter = false;
  Rgb skyTop, skyMid, skyHorizon;  // zenith, middle and horizon of the sky
  Rgb sunGlow;                     // warm light around the sun
  Rgb cloudLit, cloudShade;
  Rgb haze;                        // what distance fades towards
  Rgb hillFar, hillNear;           // distant ridges
  Rgb leafDark, leafLit;           // crowns (summer) or fir needles (winter)
  Rgb bark, barkLit;
  Rgb groundFar, groundNear;       // open grass (summer) or snow (winter), far and near
  Rgb groundAlt;                   // gold grass (summer) or blue-shadowed snow (winter)
  Rgb groundDark;                  // rough or ploughed ground, stubble, ditches
  Rgb shadow;                      // cast shadows on the ground
  Rgb water;
  Rgb wood, woodLit, roof, roofLit;
  Rgb straw, strawLit;
};

Palette SummerPalette();
Palette WinterPalette();

// Where the light comes from: -1 the sun is on the left, +1 on the right.
struct Light {
  float side = -1;
  float sunX = 300, sunY = 120;  // world px; used for the glow (and the low winter sun)
};

// --- sky ---------------------------------------------------------------------
// The sky gradient down to `horizon` and below, the glow around the sun, and
// in winter the pale sun disc itself.
void PaintSky(Canvas& c, const Palette& p, const Light& l, float horizon, std::uint32_t seed);
// Cumulus (summer) or thin layered cloud (winter) in the band [top, bottom].
void PaintClouds(Canvas& c, const Palette& p, const Light& l, float top, float bottom, int count,
                 std::uint32_t seed);

// --- land --------------------------------------------------------------------
// A ridge of hills: everything under `top` (down to the canvas bottom) in
// `base`, faded `haze` (0..1) towards the haze colour, with a field
// patchwork (summer) or snow fields and dark woods (winter), its fields
// about `fieldWidth` px across.
void PaintHills(Canvas& c, const Palette& p, const Light& l, const Profile& top, float bottom,
                Rgb base, float haze, float fieldWidth, std::uint32_t seed);
// Open ground from `top` down: grass or snow in perspective towards the
// vanishing point at (vanishX, horizon), with mown stripes when `stripes`.
void PaintGround(Canvas& c, const Palette& p, const Light& l, const Profile& top, float horizon,
                 float vanishX, bool stripes, std::uint32_t seed);
// Water (ice in winter) under the shore profile `top`, down to `bottom`,
// reflecting what is painted above the shore.
void PaintWater(Canvas& c, const Palette& p, const Profile& top, const Profile& bottom,
                std::uint32_t seed);
// A hedge or a bank of shrubs standing on `base`, `height` px tall.
void PaintHedge(Canvas& c, const Palette& p, const Light& l, const Profile& base, float height,
                float x0, float x1, float haze, std::uint32_t seed);
// A farm track or ride from (nearX, canvas bottom) to (farX, farY), `width`
// px wide at the bottom and narrowing to nothing at the horizon row.
void PaintTrack(Canvas& c, const Palette& p, float nearX, float farX, float farY, float horizon,
                float width, std::uint32_t seed);
// The finishing pass: edges wobble a little and broad strokes show in the
// colour, as if laid on with a brush.
void Painterly(Canvas& c, std::uint32_t seed);
// Grass tufts, seed heads and flowers (summer) or dead stalks in snow
// (winter) scattered over the rows [y0, y1) where the ground shows.
void PaintTufts(Canvas& c, const Palette& p, const Light& l, float x0, float x1, float y0, float y1,
                int count, std::uint32_t seed);
// The atmospheric veil: objects near the horizon row take on the haze.
void PaintHazeBand(Canvas& c, const Palette& p, float horizon, float depth, float strength);

// --- trees ---------------------------------------------------------------------
enum class TreeKind { Broadleaf, Fir, Birch, BareOak };
struct Tree {
  TreeKind kind = TreeKind::Broadleaf;
  float x = 0, base = 0;    // foot of the trunk
  float height = 0;         // foot to crown top
  float width = 0;          // crown width
  float haze = 0;           // 0 near .. 1 lost in the haze
  float crown = 0.74f;      // share of the height that is crown (broadleaf)
  std::uint32_t seed = 0;
};
// Shadows of the trees on the ground: short pools under summer trees, long
// blue bands away from a low winter sun. Paint before the trees.
void PaintTreeShadows(Canvas& c, const Palette& p, const Light& l, const std::vector<Tree>& trees);
void PaintTree(Canvas& c, const Palette& p, const Light& l, const Tree& t);
// A belt of woodland along `base` between x0 and x1: trees `height` tall on
// average, packed into a continuous line, painted farthest first. Returns
// the trees so their shadows can be cast first if wanted.
std::vector<Tree> TreeLine(const Profile& base, float x0, float x1, float height, float haze,
                           bool winter, std::uint32_t seed);
// The dark mass of a wood's understorey between its crowns and the ground.
void PaintWoodMass(Canvas& c, const Palette& p, const Profile& base, float x0, float x1,
                   float height, float haze, std::uint32_t seed);
void PaintTrees(Canvas& c, const Palette& p, const Light& l, std::vector<Tree> trees);

// --- buildings and cover -------------------------------------------------------
// A trap house whose throwing hatch is at the launch point (x, y) of a clay
// (the clay's top-left), `scale` 1 for a house in the middle distance.
// `rabbit`: the house stands on the ground at y + 10 and the hatch opens on
// the side the rabbit runs (`dir` -1 left, +1 right).
void PaintTrapHouse(Canvas& c, const Palette& p, const Light& l, float x, float y, float scale,
                    bool rabbit, float dir, std::uint32_t seed);
// A brushwood hide around a launch point, for traps in woodland.
void PaintHide(Canvas& c, const Palette& p, const Light& l, float x, float y, float scale,
               std::uint32_t seed);
// A round bale lying on `base`, radius r.
void PaintBale(Canvas& c, const Palette& p, const Light& l, float x, float base, float r,
               std::uint32_t seed);
// A timber lattice tower from the ground at `base` up to a platform at `top`.
void PaintTower(Canvas& c, const Palette& p, const Light& l, float x, float base, float top,
                float width);
// A post-and-rail fence from (x0, y0) to (x1, y1), posts `postH` px tall at
// the near end, shrinking towards the far end in proportion to `farScale`.
void PaintFence(Canvas& c, const Palette& p, const Light& l, float x0, float y0, float x1, float y1,
                float postH, float farScale, int posts);

}  // namespace art::land
