// Sound playback on one voice shared by every sound, so "stop the one
// playing" and "dropped while one plays" mean exactly that.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// One wave file held whole in memory, byte for byte, plus its decoded form
// (made once by Audio::Prepare). An empty buffer plays nothing.
struct SoundBuffer {
  std::string name;                // file name, for logs
  std::vector<std::uint8_t> bytes;  // the whole RIFF file
  std::shared_ptr<void> decoded;   // backend data; null until prepared
};

enum class IfPlaying {
  Interrupt,  // stop the sound playing and play this one
  Drop,       // do not play this one
};

class Audio {
 public:
  virtual ~Audio() = default;
  // Decodes `buffer.bytes` for playing; false (and silence) when they are
  // not a playable wave.
  virtual bool Prepare(SoundBuffer& buffer) = 0;
  // Plays a memory image without waiting. An empty or undecodable buffer is
  // silent and never replaced by the default sound.
  virtual void PlayMemory(const SoundBuffer& buffer, IfPlaying rule) = 0;
  // Plays a wave file by path. `allowDefault`: a missing or unplayable file
  // plays the system's default sound (a short beep) instead of nothing.
  // `wait`: returns only when the sound has played (no events run).
  virtual void PlayFile(const std::string& path, IfPlaying rule, bool allowDefault, bool wait) = 0;
  virtual bool IsPlaying() = 0;
  virtual void Stop() = 0;
};

}  // namespace plat
