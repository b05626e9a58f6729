// Drawing the play view: the world at the view, the stand, the locators and
// hint lines, the clays, puffs and chips, the gun in its three poses, the
// banners and the spent shell, each onto the work picture (600 x 340, view
// px) from the sprite sheet. Nothing here changes play; the one piece of
// animation state a drawing advances (locator rings, the shell) is named.
#pragma once

#include "play/scene_buffer.h"
#include "raster/surface.h"
#include "play/play_state.h"

namespace play {

// A world point (px) in view px of the current scroll.
int ViewX(const PlayState& ps, float wx);
int ViewY(const PlayState& ps, float wy);

// The world at the view origin.
void CopyWorld(plat::Surface& work, const play::SceneBuffer& world, const PlayState& ps);
// The two posts and rails of the stand, with their parallax.
void DrawStand(plat::Surface& work, const plat::Surface& art, const PlayState& ps);
// The shrinking rings at both traps of the presentation and their signs;
// the rings' radius is loop.locatorRadius, which this steps.
void DrawLocators(plat::Surface& work, const plat::Surface& art, const PlayState& ps, LoopState& loop);
// Lines to both traps and the choke circle at the gun's bead.
void DrawHintLines(plat::Surface& work, const PlayState& ps);
void DrawChips(plat::Surface& work, const plat::Surface& art, const PlayState& ps);
// A break puff at its current frame.
void DrawPuff(plat::Surface& work, const plat::Surface& art, const PlayState& ps, int slot);
// A clay at its spin row and size, or the rabbit.
void DrawTarget(plat::Surface& work, const plat::Surface& art, const PlayState& ps, const LoopState& loop, int slot);
// A clay's shadow at world (x, y) for size row `sizeRow`, or the rabbit's dust.
void DrawShadow(plat::Surface& work, const plat::Surface& art, const PlayState& ps, bool rabbit, float x, float y,
                int sizeRow);
// The gun of the play loops at gunHeight, against the aim; with the shot's
// smoke when `firing`.
void DrawGun(plat::Surface& work, const plat::Surface& art, const PlayState& ps, bool firing);
// The lowered gun of the reload and the closing second, 194 x 230 at
// (aimDX + 176, gunHeight + aimDY).
void DrawLoweredGun(plat::Surface& work, const plat::Surface& art, const PlayState& ps);
// A banner of the sheet at (aimDX + x, aimDY + y): it moves with the aim.
void DrawBanner(plat::Surface& work, const plat::Surface& art, const PlayState& ps, const plat::Rect& banner, float x,
                float y);
// The ejected shell's arc, frame loop.hullFrame (0 none), which this steps.
void DrawSpentShell(plat::Surface& work, const plat::Surface& art, LoopState& loop);
// The marks of one shot on the world: pattern, shot point, and the ring at
// a clay point (world px).
void DrawShotPattern(plat::Surface& world, const PlayState& ps, float px, float py, int clayX, int clayY);
// The grey trail dot of a clay and the red one of the aim, on the world.
void DrawClayTrail(plat::Surface& world, const ClayState& clay);
void DrawAimTrail(plat::Surface& world, const PlayState& ps);

}  // namespace play
