// Sound through SDL_mixer: one channel per volume group, each tagged with
// its group, and played as one voice: a sound that interrupts halts every
// channel first, and one that is dropped while any plays is dropped, so at
// most one sound is ever heard. A group's volume is its channel's, which
// SDL_mixer applies at once. When the audio device cannot be opened
// everything is silent; a sound that is waited for still takes its length,
// so timing stays the same.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio.h"

namespace plat {

class SdlAudio : public Audio {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // False when there is no audio device (everything is then silent).
  bool DeviceOpen() const { return open_; }

  bool Prepare(SoundBuffer& buffer) override;
  void PlayMemory(const SoundBuffer& buffer, IfPlaying rule) override;
  void PlayFile(const std::string& path, IfPlaying rule, bool allowDefault, bool wait,
                SoundGroup group) override;
  bool IsPlaying() override;
  void Stop() override;
  void SetVolume(SoundGroup group, int percent) override;
  int Volume(SoundGroup group) const override;

 private:
  std::shared_ptr<void> Decode(const std::uint8_t* bytes, std::size_t size);
  void Play(std::shared_ptr<void> chunk, bool wait, SoundGroup group);
  static void WaitSilently(double seconds);

  bool open_ = false;
  double bytesPerSecond_ = 44100.0 * 4;  // of the device's format
  std::shared_ptr<void> beep_;     // the default sound, decoded once
  std::vector<std::uint8_t> beepWave_;
  // Per group channel: the chunk kept alive while the channel may play it.
  std::shared_ptr<void> current_[kSoundGroupCount];
  int volumes_[kSoundGroupCount] = {128, 128, 128};  // SDL_mixer's units
};

}  // namespace plat
