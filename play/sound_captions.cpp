// The sounds of play that tell the player something, each played with its
// caption: the call, the throw and its side, a clay landing, the empty gun,
// the referee's remarks and the cheer. Captions show only with the
// "Show Captions" option on, each for as long as its sound plays.
#include <string>

#include "field/spoken_lines.h"
#include "platform/headless_wave.h"
#include "play/engine.h"
#include "play/play_math.h"

namespace play {

void Engine::ShowCaption(std::string_view words, double seconds) {
  if (ps_.showCaptions == 0 || words.empty()) return;
  plat::TextRenderer& text = platform_.Text();
  captions_.Show(words, text.MeasureWidth(words, kCaptionStyle), text.LineHeight(kCaptionStyle),
                 platform_.Clock(), seconds);
}

void Engine::PlayCaptioned(const plat::SoundBuffer& sound, plat::IfPlaying rule, std::string_view words) {
  platform_.Sound().PlayMemory(sound, rule);
  double seconds = 0;
  if (ps_.showCaptions != 0 && plat::WaveSeconds(sound.bytes, seconds)) ShowCaption(words, seconds);
}

void Engine::PlayThrow(int trap, ThrowKind kind) {
  const float trapX = static_cast<float>(ps_.traps[static_cast<std::size_t>(trap & 3)].x);
  PlayCaptioned(sndThrow, plat::IfPlaying::Drop, ThrowCaption(kind, trapX, ps_.scrollX + kViewWidth / 2.0f));
}

// The caption's length is read from the file the sound plays from; a file
// that is missing (the default beep plays) has no words to show.
void Engine::PlaySpoken(const std::string& file) {
  PlayFileSound(file, plat::IfPlaying::Interrupt, true);
  const std::string_view words = fld::SpokenWords(file);
  if (ps_.showCaptions == 0 || words.empty()) return;
  double seconds = 0;
  if (plat::ReadWaveFile(folders_.data + file, captionWave_) && plat::WaveSeconds(captionWave_, seconds))
    ShowCaption(words, seconds);
}

void Engine::FollowCaption() {
  // The aim point: the gun's front bead, where the choke circle is drawn;
  // none while the gun is lowered out of the view (the reload).
  constexpr int kLowestInPlay = 280;  // gunHeight of a gun down in play
  const plat::Point aim = ps_.gunHeight > kLowestInPlay
                              ? plat::Point{-1000, -1000}
                              : plat::Point{kViewLeft + Nearest(301.0f - ps_.aimDX),
                                            kViewTop + Nearest(static_cast<float>(ps_.gunHeight + 4) - ps_.aimDY)};
  captions_.Follow(platform_.Clock(), aim);
}

}  // namespace play
