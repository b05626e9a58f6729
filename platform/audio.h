// Sound playback on one voice shared by every sound, so "stop the one
// playing" and "dropped while one plays" mean exactly that. Each sound
// belongs to one of three groups whose volumes the player sets apart; a
// volume set applies at once, to a sound already playing too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// The volume groups.
enum class SoundGroup {
  Effects,   // shot, clicks, traps, landings, the bump
  Voices,    // calls, the referee, cheers
  Ambience,  // the background sounds
};
inline constexpr int kSoundGroupCount = 3;

// A player's volume 0..100 (0 mutes) as SDL_mixer's 0..128, rounded; values
// outside 0..100 count as the nearer end.
constexpr int MixerVolume(int percent) {
  percent = percent < 0 ? 0 : (percent > 100 ? 100 : percent);
  return (percent * 128 + 50) / 100;
}

// One wave file held whole in memory, byte for byte, plus its decoded form
// (made once by Audio::Prepare). An empty buffer plays nothing.
struct SoundBuffer {
  std::string name;                // file name, for logs
  std::vector<std::uint8_t> bytes;  // the whole RIFF file
  std::shared_ptr<void> decoded;   // backend data; null until prepared
  SoundGroup group = SoundGroup::Effects;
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
  // `group`: whose volume it plays at.
  virtual void PlayFile(const std::string& path, IfPlaying rule, bool allowDefault, bool wait,
                        SoundGroup group = SoundGroup::Effects) = 0;
  virtual bool IsPlaying() = 0;
  virtual void Stop() = 0;
  // The volume of a group, `percent` 0..100 (see MixerVolume); all start at
  // 100. Applies to the sound playing now when it is of that group.
  virtual void SetVolume(SoundGroup group, int percent) = 0;
  // A group's volume in SDL_mixer's units, 0..128.
  virtual int Volume(SoundGroup group) const = 0;
};

}  // namespace plat
