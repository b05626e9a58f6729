// Test-only access to the engine's own pieces that the physics and drawing
// functions do not cover: the gun's frame and the mouse handlers, driven one
// at a time by the play tests and benchmarks. Game code uses Engine, whose
// public part is what the shell and the tournament drive.
#pragma once

#include "play/engine.h"

namespace play {

class TestEngine : public Engine {
 public:
  using Engine::Engine;
  using Engine::GunStep;
  using Engine::picMain_MouseMove;
};

}  // namespace play
