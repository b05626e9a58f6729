// Wave images from arbitrary bytes, the way the game's sound loader sees a
// file it read whole: the headless header reader, and the SDL backend's
// decode-and-play on SDL's dummy audio driver. Never a crash, a hang or a
// leak; a length the header reader gives is finite and not negative; a
// buffer either backend accepts plays and stops cleanly on the one voice.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/audio.h"
#include "platform/headless.h"
#include "platform/headless_audio.h"
#include "formats/wave.h"
#include "platform/sdl_audio.h"

namespace {

// Opening the audio device costs far more than one input, so the fuzzer
// keeps one device for the whole run.
plat::SdlAudio& Device() {
  static plat::SdlAudio* audio = [] {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return new plat::SdlAudio();
  }();
  return *audio;
}

void Headless(const std::uint8_t* data, std::size_t size) {
  double seconds = -1;
  if (plat::WaveSeconds(data, size, seconds) && !(std::isfinite(seconds) && seconds >= 0)) std::abort();

  double clock = 0;
  std::vector<plat::SoundRecord> log;
  plat::HeadlessAudio audio(clock, log);
  plat::SoundBuffer buffer{"fuzz.wav", std::vector<std::uint8_t>(data, data + size), nullptr};
  const bool prepared = audio.Prepare(buffer);
  if (prepared != (buffer.decoded != nullptr)) std::abort();
  audio.PlayMemory(buffer, plat::IfPlaying::Interrupt);
  // A buffer that prepared plays; one that did not is silent.
  if (log.empty() || (log.back().what == plat::SoundRecord::What::Started) != prepared) std::abort();
  audio.Stop();
}

void Sdl(const std::uint8_t* data, std::size_t size) {
  plat::SdlAudio& audio = Device();
  plat::SoundBuffer buffer{"fuzz.wav", std::vector<std::uint8_t>(data, data + size), nullptr};
  const bool prepared = audio.Prepare(buffer);
  if (prepared != (buffer.decoded != nullptr)) std::abort();
  if (!prepared) {
    // Silent: it must not take the voice.
    audio.PlayMemory(buffer, plat::IfPlaying::Interrupt);
    if (audio.IsPlaying()) std::abort();
    return;
  }
  audio.PlayMemory(buffer, plat::IfPlaying::Interrupt);
  // The buffer goes away while the voice may still hold it.
  buffer = plat::SoundBuffer{};
  audio.Stop();
  if (audio.IsPlaying()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Device();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Headless(data, size);
  Sdl(data, size);
  return 0;
}
