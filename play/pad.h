// The game pad as the gun: the aim rates of the mouse and of the left stick,
// and the pad's rumble on a shot. The pad's handlers are Engine's Pad_*.
#pragma once

#include "raster/surface.h"

namespace play {

struct PlayState;

// Pan per frame of the play view, world px, as PlayState's aimDX and aimDY.
struct AimRates {
  float dx = 0;  // + right
  float dy = 0;  // + down the world (before invertY turned it)
};

// The pointer on picMain where the aim pans nothing.
constexpr float kAimCentreX = 300, kAimCentreY = 170;
// Share of the stick's full deflection, measured from its centre in any
// direction, that pans nothing: room for a worn stick's rest.
constexpr float kStickDeadZone = 0.15f;
// A shot fired from the pad shakes it: both motors at this strength (0..1)
// for this many seconds.
constexpr double kShotRumbleStrength = 0.7;
constexpr double kShotRumbleSeconds = 0.12;

// The aim of the pointer at (x, y) of picMain: its distance from the aim
// centre divided by gunSens, the vertical part times invertY.
AimRates PointerAimRates(float x, float y, int gunSens, int invertY);
// The aim of the left stick at (x, y), each -1..1 (+y down): none inside the
// dead zone, then rising evenly to full deflection, where it pans as the
// pointer does at that edge of the play view (where play confines it).
// Readings past full count as full, a reading that is not a number as rest.
AimRates StickAimRates(float x, float y, int gunSens, int invertY);
// The move to `pendingWarp`, a point the game put the cursor at, arrived as
// (x, y): true when a connected pad's stick keeps the aim (set from it), so
// the move sets nothing. The point is forgotten once its move came.
bool WarpLeavesStickAim(plat::Point& pendingWarp, PlayState& ps, float x, float y);

}  // namespace play
