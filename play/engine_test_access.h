// Test-only access to the engine's private pieces: the frame step's parts,
// driven one at a time by the play tests. Not for game code.
#pragma once

#include "play/engine.h"

namespace play {

struct EngineTestAccess {
  static void PhysicsTick(Engine& e, int slot) { e.PhysicsTick(slot); }
};

}  // namespace play
