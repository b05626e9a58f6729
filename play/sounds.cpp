// The six sounds played from memory during play, and sounds played from
// their files by name.
#include <string>

#include "field/asset_names.h"
#include "platform/file_reader.h"
#include "platform/headless_wave.h"
#include "play/engine.h"

namespace play {

namespace {

// Where a wave file failed to load, shown in the message as its line.
enum WaveStep { kStepLength = 1, kStepOpen = 2, kStepRead = 3 };

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the whole file into `bytes`; 0 or the failing step with errno.
int ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes, int& error) {
  const plat::FileResult r = plat::ReadWholeFile(path, bytes, plat::kMaxWaveFileBytes);
  error = r.error;
  switch (r.status) {
    case plat::FileStatus::Ok: return 0;
    case plat::FileStatus::Absent: return kStepLength;
    case plat::FileStatus::OpenFailed: return kStepOpen;
    default: return kStepRead;  // a folder, a FIFO, a device, too large or cut short
  }
}

}  // namespace

void Engine::LoadWaveImage(const std::string& path, plat::SoundBuffer& buffer) {
  buffer.name = BaseName(path);
  buffer.decoded.reset();
  int error = 0;
  const int failedStep = ReadWhole(path, buffer.bytes, error);
  if (failedStep != 0) {
    buffer.bytes.clear();  // silent
    ShowMessage("Error occured in Wave Loading Routine: " + std::to_string(error) + " In Line: " +
                std::to_string(failedStep));
    return;
  }
  if (!buffer.bytes.empty()) platform_.Sound().Prepare(buffer);
}

void Engine::LoadSounds() {
  const ShooterSlot& s = ps_.Shooter();
  LoadWaveImage(folders_.data + fld::kShotWav, sndShot);
  LoadWaveImage(folders_.data + fld::kClickWav, sndClick);
  LoadWaveImage(folders_.data + fld::kThrowWav, sndThrow);
  LoadWaveImage(folders_.data + fld::kLandWav, sndLand);
  LoadWaveImage(folders_.data + fld::kBumpWav, sndBump);
  LoadWaveImage(folders_.data + "c0" + std::to_string(s.voiceGender) + std::to_string(s.voiceCommand) + ".wav",
                sndCall);
  sndCall.group = plat::SoundGroup::Voices;
}

void Engine::PlayFileSound(const std::string& name, plat::IfPlaying rule, bool allowDefault,
                           plat::SoundGroup group) {
  platform_.Sound().PlayFile(folders_.data + name, rule, allowDefault, false, group);
}

}  // namespace play
