// Shared pieces of the field layouts: the scene being painted and the
// helpers every layout uses. Coordinates are those of the unmirrored frame.
#pragma once

#include <cstdint>

#include "art/land_scene.h"
#include "art/season_fields.h"

namespace art::season {

struct Scene {
  land::Canvas& c;
  const land::Palette& p;
  land::Light l;
  float horizon;
  std::uint32_t seed;
  TrapPlan traps[fld::kMaxTraps];  // in the painting frame
};

// Sky, clouds and up to two ridges of hills (a ridge base of 0 paints none).
void PaintBackdrop(Scene& s, float ridgeFar, float ridgeNear, int clouds);
// A belt of wood: understorey, trees and (when asked) their shadows.
void PaintBelt(Scene& s, const land::Profile& base, float x0, float x1, float height, float haze,
               std::uint32_t seed, bool shadows);
// The trap houses and hides of the traps whose launch y is in [minBase, maxBase).
void PaintCovers(Scene& s, float minBase, float maxBase);
// A straight profile through (x0, y0) and (x1, y1), extended over the width.
land::Profile Line(float x0, float y0, float x1, float y1);

void PaintMeadow(Scene& s);
void PaintRide(Scene& s);
void PaintLakeside(Scene& s);
void PaintTowerValley(Scene& s);
void PaintDell(Scene& s);

}  // namespace art::season
