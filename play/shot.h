// The gun as physics over PlayState: the call, the early mount, a barrel
// fired, the gun's rise and fall, and the shot resolved against the clays.
// Nothing here draws or plays a sound; the callers do, from what these
// return. Random draws come from `rng` in a fixed order.
#pragma once

#include <array>

#include "platform/random.h"
#include "play/play_state.h"

namespace play {

// The call at `now` (s): two shells, and the trap fires 0 to 3 s later.
void CallTargets(PlayState& ps, double now, plat::Random& rng);
// Mounting before the targets are out: a warning, from the fourth on a
// penalty that voids the next break. True when it was a penalty.
bool MountEarly(PlayState& ps);

enum class FireResult : std::uint8_t {
  kEmpty,          // no shell left: the gun clicks
  kFired,          // a shot to resolve in the next frame, and the kick
  kFiredAndThrew,  // likewise, and the first barrel of a Report sent its second target off
};
FireResult FireBarrel(PlayState& ps, plat::Random& rng);

// The gun of the play loops rises while mounted (to 200) and drops while
// down (to 280), 10 px a frame.
void StepGunHeight(PlayState& ps);

// The view pans by the aim (and the kick when `withKick`), kept inside the
// world.
void Pan(PlayState& ps, bool withKick);
// The shot's follow-through and recoil die away by a step a frame.
void DecayKick(PlayState& ps);

// Where a resolved shot went, for its marks.
struct ShotResolution {
  float px = 0, py = 0;                   // world px of the shot point
  std::array<int, 2> clayX{}, clayY{};    // world px of each slot's clay point at the shot
  int hits = 0;                           // targets broken by it
};
// Resolves the pending shot (shotFired) against both slots, notes it for
// the coach, and clears it.
ShotResolution ResolveShot(PlayState& ps, plat::Random& rng);
// The square pattern of half-side `choke` at the shot point against the
// clay point of `slot`: a break sets the puff and chips flying and counts
// (unless a penalty voids it). True on a break.
bool TestShotOnClay(PlayState& ps, int slot, float shotPointX, float shotPointY, int clayX, int clayY,
                    plat::Random& rng);

}  // namespace play
