// The headless backend's sound: nothing is heard, but every sound "plays"
// on the headless clock for as long as its wave header says, on one voice,
// so the Interrupt and Drop rules act exactly as they do on the real voice
// and every start, drop and cut-off is logged.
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
  void PlayFile(const std::string& path, IfPlaying rule, bool allowDefault, bool wait) override;
  bool IsPlaying() override;
  void Stop() override;


 private:
  void Log(SoundRecord::What what, const std::string& name);
  void Start(const std::string& name, double seconds, IfPlaying rule, bool wait,
             SoundRecord::What what);

  double& clock_;
  std::vector<SoundRecord>& log_;
  std::string playing_;  // the sound on the voice, until endsAt_
  bool active_ = false;
  double endsAt_ = 0;
  double beepSeconds_ = 0;
};

}  // namespace plat
