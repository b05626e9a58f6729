// The clay slots as physics over PlayState: loading them from a trap, their
// flight a frame at a time, the physics tick, the break puffs and their end.
// Nothing here draws or plays a sound; the callers do, from what these
// return. Random draws come from `rng` in a fixed order, which a replay of
// recorded input relies on.
#pragma once

#include "platform/random.h"
#include "play/play_state.h"

namespace play {

// The apparent width (world px) of a target's picture at its current size.
float TargetWidth(const ClayState& clay);

// Both puffs parked and idle: a puff left animating by an earlier loop must
// not end later and count as a finished target of another presentation.
void ResetEffects(PlayState& ps);
// Both slots idle, parked off the world, standing still.
void ResetTargets(PlayState& ps);
// Both slots stop where they are (the play key S).
void FreezeTargets(PlayState& ps);

// Slot 0 loaded from `trap` (0..3); `jitter` (a tournament's) changes its
// speed across by -1, 0 or +1 unit.
void LoadFirstTarget(PlayState& ps, int trap, bool jitter, plat::Random& rng);
// Slot 0 becomes the rabbit of `trap`, running its way along the ground.
void LoadRabbit(PlayState& ps, int trap, plat::Random& rng);
// Slot 1 for a presentation of kind `type` from `trap`; a Single's is never
// thrown (finished at once), an unknown kind leaves the slot as it is.
void LoadSecondTarget(PlayState& ps, int trap, int type, plat::Random& rng);
// The slot's starting size and its change by the trap's flight style.
void SetSizeRow(PlayState& ps, int slot, int trap);

// Slot 1 leaves its trap now and counts as thrown.
void ThrowSecondNow(PlayState& ps);
// Ends the slot's flight (one more finished target); true when that sent a
// Report's waiting second target off (ThrowSecondNow).
bool FinishTarget(PlayState& ps, int slot);
// Ten times a second of `now` (s): drag, gravity, and every tenth tick the
// size row.
void PhysicsTick(PlayState& ps, int slot, double now);

// How a frame of flight ended the target, if it did.
enum class FlightEnd : std::uint8_t { kFlying, kLost, kLanded };
struct FlightStep {
  float shadowX = 0, shadowY = 0;  // world px of the shadow (or dust) under the target before it moved
  FlightEnd end = FlightEnd::kFlying;
  bool secondThrown = false;  // the end sent a Report's second target off
};
// One frame of a clay in flight: the shadow's jitter, the move, the tick,
// and the first exit it meets (above the world, landed, off either side).
FlightStep MoveClay(PlayState& ps, int slot, double now, plat::Random& rng);
// One frame of the rabbit: the dust's jitter, the move and fall, a new hop
// when it touches the ground, and its end off the world.
FlightStep MoveRabbit(PlayState& ps, int slot, plat::Random& rng);

// One frame of a break puff and the chips; true when it played out (the
// broken target counts as finished).
bool AdvancePuff(PlayState& ps, int slot);

}  // namespace play
