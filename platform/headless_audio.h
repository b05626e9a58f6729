// The headless backend's sound: nothing is heard, but every sound "plays"
// on the headless clock for as long as its wave header says, on one voice,
// so the Interrupt and Drop rules act exactly as they do on the real voice
// and every start, drop and cut-off is logged with its group and the
// group's volume at that moment.
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/headless.h"

namespace plat {

class HeadlessAudio : public Audio {
 public:
  // `clock` is the headless clock (seconds); a waited-for sound advances it.
  HeadlessAudio(double& clock, std::vector<SoundRecord>& log);

  bool Prepare(SoundBuffer& buffer) override;
  void PlayMemory(const SoundBuffer& buffer, IfPlaying rule) override;
  void PlayFile(const std::string& path, IfPlaying rule, bool allowDefault, bool wait,
                SoundGroup group) override;
  bool IsPlaying() override;
  void Stop() override;
  void SetVolume(SoundGroup group, int percent) override;
  int Volume(SoundGroup group) const override;

 private:
  void Log(SoundRecord::What what, const std::string& name, SoundGroup group);
  void Start(const std::string& name, double seconds, IfPlaying rule, bool wait,
             SoundRecord::What what, SoundGroup group);

  double& clock_;
  std::vector<SoundRecord>& log_;
  std::string playing_;  // the sound on the voice, until endsAt_
  SoundGroup playingGroup_ = SoundGroup::Effects;
  bool active_ = false;
  double endsAt_ = 0;
  double beepSeconds_ = 0;
  int volumes_[kSoundGroupCount] = {128, 128, 128};  // SDL_mixer's units
};

}  // namespace plat
