// The makers of each sound of the game, at kSoundRate. Levels are left to
// the caller (WriteSounds normalises every file).
#pragma once

#include <string>

#include "art/sound_dsp.h"

namespace art {

// Mechanical and field sounds (sound_effects.cpp), mono.
Wave MakeShot();    // 12-bore report: crack, low boom, rolling tail off the trees
Wave MakeClick();   // dry click of a hammer on an empty chamber, under 60 ms
Wave MakeThrow();   // trap arm: clack, spring and the whoosh of the clay
Wave MakeLand();    // soft thud of a clay in grass
Wave MakeBump();    // the barrels knocking the wooden post of the stand
Wave MakeTick();    // soft tick of the menu highlight
// Two shells sliding into the chambers and the gun closing at `closeAt`
// seconds (the shells need about 0.6 s before it).
Wave MakeReload(double closeAt);

// Ambience (sound_ambience.cpp), stereo, a few seconds with soft edges.
Wave MakeBirdsong();
Wave MakeWind();

// A small crowd clapping for about `seconds`, stereo (sound_crowd.cpp).
Wave MakeApplause(double seconds, std::uint64_t seed);

// Spoken words (sound_speech.cpp), made with espeak-ng.
enum class Speaker {
  ShooterMale,    // the shooter's call, shouted, a man
  ShooterFemale,  // the shooter's call, shouted, a woman
  Referee,        // the referee's remarks, a calm man
  Cheer,          // the referee praising a full station, lifted
};
// Speaks `text` and returns it trimmed and shaped, at kSoundRate, mono.
// Ends the generator with a message when espeak-ng is missing or fails.
Wave Speak(const std::string& text, Speaker who);

}  // namespace art
