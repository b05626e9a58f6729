// A presentation kept to be played again: the play state, the loop state,
// the random generator and the frame time it started from, and every
// frame's input and every reading of the frame time after that, in order.
// Play is deterministic from these, so playing the frames again over the
// kept start reaches exactly what the shooter met.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/random.h"
#include "raster/surface.h"
#include "play/frame_input.h"
#include "play/play_state.h"

namespace play {

struct PresentationTape {
  // About 90 s of play at 45 frames a second; a longer presentation is not
  // kept (its tape stops and is not complete).
  static constexpr std::size_t kMaxFrames = 4096;
  static constexpr std::size_t kMaxTimes = 4 * kMaxFrames;

  PresentationTape() {
    frames.reserve(kMaxFrames);
    times.reserve(kMaxTimes);
  }
  // Starts a tape at the present state (the world picture is `world`).
  void Start(const PlayState& state, const LoopState& loopState, const plat::Random& random, double time,
             const plat::Surface& world) {
    ps = state;
    loop = loopState;
    rng = random;
    now = time;
    startWorld = world;
    frames.clear();
    times.clear();
    recording = true;
    complete = false;
  }
  // A frame's input, or a reading of the frame time; a tape that is full
  // stops.
  void Note(const FrameInput& frame) {
    if (!recording) return;
    if (frames.size() >= kMaxFrames) recording = false;
    else frames.push_back(frame);
  }
  void NoteTime(double time) {
    if (!recording) return;
    if (times.size() >= kMaxTimes) recording = false;
    else times.push_back(time);
  }
  // The presentation is over: a tape still recording is complete.
  void Finish() {
    complete = recording;
    recording = false;
  }

  PlayState ps;
  LoopState loop;
  plat::Random rng;
  double now = 0;             // s, the frame time at the start
  plat::Surface startWorld;   // the world picture at the start, trails and patterns included
  std::vector<FrameInput> frames;
  std::vector<double> times;  // s, each reading of the frame time (after a present, after a yield)
  bool recording = false;
  bool complete = false;
};

}  // namespace play
