/*
 * Simulates one sound voice on an external clock: a sound counts as playing from its start until
 * start plus its wave's length, and each start, drop, cut-off, missing sound and default beep is
 * appended to the shared log with the clock's time. Prepare caches the length in
 * SoundBuffer::decoded. PlayMemory and PlayFile both end in Start, which applies Interrupt or
 * Drop. Clock and log are held by reference and must outlive this object.
 */
#include "platform/headless_audio.h"

#include <algorithm>

#include "formats/wave.h"

namespace plat {

namespace {

// What Prepare leaves in SoundBuffer::decoded. The tag tells it apart from
// another backend's decoded data.
struct HeadlessWave {
  std::uint32_t tag = 0x48574156;  // "HWAV"
  double seconds = 0;
};

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

HeadlessAudio::HeadlessAudio(double& clock, std::vector<SoundRecord>& log) : clock_(clock), log_(log) {
  // Measured once; PlayFile's fallback reuses it, and it stays 0 if measuring fails.
  WaveSeconds(MakeBeepWave(), beepSeconds_);
}

bool HeadlessAudio::Prepare(SoundBuffer& buffer) {
  double seconds = 0;
  if (!WaveSeconds(buffer.bytes, seconds)) {
    buffer.decoded.reset();
    return false;
  }
  auto wave = std::make_shared<HeadlessWave>();
  wave->seconds = seconds;
  buffer.decoded = std::move(wave);
  return true;
}

void HeadlessAudio::PlayMemory(const SoundBuffer& buffer, IfPlaying rule) {
  double seconds = 0;
  const auto* wave = static_cast<const HeadlessWave*>(buffer.decoded.get());
  // A decoded object without this tag is measured again from its bytes.
  if (wave && wave->tag == HeadlessWave{}.tag) {
    seconds = wave->seconds;
  } else if (!WaveSeconds(buffer.bytes, seconds)) {
    // Silent, and never replaced by the default sound.
    Log(SoundRecord::What::Missing, buffer.name);
    return;
  }
  Start(buffer.name, seconds, rule, false, SoundRecord::What::Started);
}

void HeadlessAudio::PlayFile(const std::string& path, IfPlaying rule, bool allowDefault, bool wait) {
  const std::string name = BaseName(path);
  // Checked before the file is read, so a busy voice costs no read and logs no Missing.
  if (rule == IfPlaying::Drop && IsPlaying()) {
    Log(SoundRecord::What::Dropped, name);
    return;
  }
  std::vector<std::uint8_t> bytes;
  double seconds = 0;
  if (ReadWaveFile(path, bytes) && WaveSeconds(bytes, seconds)) {
    Start(name, seconds, rule, wait, SoundRecord::What::Started);
    return;
  }
  Log(SoundRecord::What::Missing, name);
  if (allowDefault) Start(name, beepSeconds_, rule, wait, SoundRecord::What::DefaultBeep);
}

// There is no end event: a sound started at 0 for 0.5 s plays at 0.4 and is over at 0.5.
bool HeadlessAudio::IsPlaying() { return active_ && clock_ < endsAt_; }

void HeadlessAudio::Stop() {
  if (IsPlaying()) Log(SoundRecord::What::CutOff, playing_);
  playing_.clear();
  active_ = false;
}

void HeadlessAudio::Log(SoundRecord::What what, const std::string& name) {
  log_.push_back(SoundRecord{what, name, clock_});
}

void HeadlessAudio::Start(const std::string& name, double seconds, IfPlaying rule, bool wait,
                          SoundRecord::What what) {
  if (IsPlaying()) {
    if (rule == IfPlaying::Drop) {
      Log(SoundRecord::What::Dropped, name);
      return;
    }
    Log(SoundRecord::What::CutOff, playing_);
  }
  Log(what, name);
  playing_ = name;
  active_ = true;
  endsAt_ = clock_ + seconds;
  // Waiting moves the clock to the sound's end, at most kMaxWaitSeconds later; a longer sound
  // keeps playing after that.
  if (wait) clock_ = std::min(endsAt_, clock_ + kMaxWaitSeconds);
}

}  // namespace plat
