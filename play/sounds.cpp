// The six sounds played from memory during play, and sounds played from
// their files by name.
#include <string>

#include "field/asset_names.h"
#include "formats/file_reader.h"
#include "formats/wave.h"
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

// A wave file into `buffer`, prepared to play; a file that cannot be read
// leaves it silent, with a message.
void LoadWaveImage(Engine& engine, const std::string& path, plat::SoundBuffer& buffer) {
  buffer.name = BaseName(path);
  buffer.decoded.reset();
  int error = 0;
  const int failedStep = ReadWhole(path, buffer.bytes, error);
  if (failedStep != 0) {
    buffer.bytes.clear();  // silent
    engine.ShowMessage("Error occured in Wave Loading Routine: " + std::to_string(error) + " In Line: " +
                std::to_string(failedStep));
    return;
  }
  if (!buffer.bytes.empty()) engine.Platform().Sound().Prepare(buffer);
}

}  // namespace

void Engine::LoadSounds() {
  const ShooterSlot& s = ps_.Shooter();
  PlaySounds& b = sounds_;
  LoadWaveImage(*this, folders_.data + fld::kShotWav, b.sndShot);
  LoadWaveImage(*this, folders_.data + fld::kClickWav, b.sndClick);
  LoadWaveImage(*this, folders_.data + fld::kThrowWav, b.sndThrow);
  LoadWaveImage(*this, folders_.data + fld::kLandWav, b.sndLand);
  LoadWaveImage(*this, folders_.data + fld::kBumpWav, b.sndBump);
  LoadWaveImage(*this, folders_.data + "c0" + std::to_string(s.voiceGender) + std::to_string(s.voiceCommand) + ".wav",
                b.sndCall);
}

void Engine::PlayFileSound(const std::string& name, plat::IfPlaying rule, bool allowDefault) {
  platform_.Sound().PlayFile(folders_.data + name, rule, allowDefault, false);
}

}  // namespace play
