// The sounds of play that tell the player something, played with their
// captions: the call, the throw and its side, a clay landing, the empty gun,
// the referee's remarks and the cheer. With "Show Captions" on
// (PlayState::showCaptions) each shows on the play view's caption band for
// as long as its sound plays or its words take to read (CaptionSeconds),
// timed by the platform's clock: a presentation
// watched again slowly still plays its sounds at their own speed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/platform.h"
#include "play/captions.h"
#include "play/play_state.h"

namespace play {

class SoundCaptions {
 public:
  // Plays through `platform`'s sound and reads the option and the gun from
  // `ps`; both outlive this.
  SoundCaptions(plat::Platform& platform, const PlayState& ps) : platform_(platform), ps_(ps) {}
  SoundCaptions(const SoundCaptions&) = delete;
  SoundCaptions& operator=(const SoundCaptions&) = delete;

  // Puts the band on picMain, above its other labels (call after adding
  // them).
  void Attach(plat::Layer& picMain) { band_.Attach(picMain); }
  // Plays `sound` as PlayMemory does; with captions on, `words` show for the
  // sound's length or their reading time (none for an empty or damaged
  // sound).
  void Play(const plat::SoundBuffer& sound, plat::IfPlaying rule, std::string_view words);
  // The throw `sndThrow` of a `kind` of target from `trap` (0..3), captioned
  // with the side of the view the trap lies on.
  void PlayThrow(const plat::SoundBuffer& sndThrow, int trap, ThrowKind kind);
  // The wave file at `path` has just been asked to play: with captions on,
  // `words` show for the file's length or their reading time; nothing for no words or a file that
  // is missing or no wave (the default sound played instead).
  void CaptionFile(const std::string& path, std::string_view words);
  // Each presented frame, before the present: the caption's time, and its
  // place off the gun's bead. No allocation.
  void Follow();

  CaptionBand& Band() { return band_; }
  const CaptionBand& Band() const { return band_; }

 private:
  void Show(std::string_view words, double seconds);

  plat::Platform& platform_;
  const PlayState& ps_;
  CaptionBand band_;
  std::vector<std::uint8_t> wave_;  // a spoken file read for its length; storage reused
};

}  // namespace play
