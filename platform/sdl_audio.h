// Sound through SDL_mixer on exactly one channel shared by every sound.
// When the audio device cannot be opened everything is silent; a sound
// that is waited for still takes its length, so timing stays the same.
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
  void PlayFile(const std::string& path, IfPlaying rule, bool allowDefault, bool wait) override;
  bool IsPlaying() override;
  void Stop() override;

 private:
  std::shared_ptr<void> Decode(const std::uint8_t* bytes, std::size_t size);
  void Play(std::shared_ptr<void> chunk, bool wait);
  static void WaitSilently(double seconds);

  bool open_ = false;
  double bytesPerSecond_ = 44100.0 * 4;  // of the device's format
  std::shared_ptr<void> beep_;     // the default sound, decoded once
  std::vector<std::uint8_t> beepWave_;
  std::shared_ptr<void> current_;  // kept alive while the channel may play it
};

}  // namespace plat
