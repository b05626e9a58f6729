#include "play/sound_captions.h"

#include "formats/wave.h"
#include "play/play_draw.h"

namespace play {

void SoundCaptions::Show(std::string_view words, double seconds) {
  if (ps_.showCaptions == 0 || words.empty()) return;
  plat::TextRenderer& text = platform_.Text();
  band_.Show(words, text.MeasureWidth(words, kCaptionStyle), text.LineHeight(kCaptionStyle), platform_.Clock(),
             seconds);
}

void SoundCaptions::Play(const plat::SoundBuffer& sound, plat::IfPlaying rule, std::string_view words) {
  platform_.Sound().PlayMemory(sound, rule);
  double seconds = 0;
  if (ps_.showCaptions != 0 && plat::WaveSeconds(sound.bytes, seconds)) Show(words, seconds);
}

void SoundCaptions::PlayThrow(const plat::SoundBuffer& sndThrow, int trap, ThrowKind kind) {
  const float trapX = static_cast<float>(ps_.traps[static_cast<std::size_t>(trap & 3)].x);
  Play(sndThrow, plat::IfPlaying::Drop, ThrowCaption(kind, trapX, ps_.scrollX + kViewWidth / 2.0f));
}

// The caption's length is read from the file the sound plays from.
void SoundCaptions::CaptionFile(const std::string& path, std::string_view words) {
  if (ps_.showCaptions == 0 || words.empty()) return;
  double seconds = 0;
  if (plat::ReadWaveFile(path, wave_) && plat::WaveSeconds(wave_, seconds)) Show(words, seconds);
}

// The aim is the gun's bead on picMain; none while the gun is lowered out
// of the view (the reload), where the band stays at the bottom.
void SoundCaptions::Follow() {
  constexpr int kLowestInPlay = 280;  // gunHeight of a gun down in play
  const plat::Point bead = BeadPoint(ps_);
  const plat::Point aim = ps_.gunHeight > kLowestInPlay ? plat::Point{-1000, -1000}
                                                        : plat::Point{kViewLeft + bead.x, kViewTop + bead.y};
  band_.Follow(platform_.Clock(), aim);
}

}  // namespace play
