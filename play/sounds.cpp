// The six sounds played from memory during play, and sounds played from
// their files by name.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "field/asset_names.h"
#include "play/engine.h"

namespace play {

namespace {

// Where a wave file failed to load, shown in the message as its line.
enum WaveStep { kStepLength = 1, kStepOpen = 2, kStepRead = 3, kStepClose = 4 };

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Reads the whole file into `bytes`; 0 or the failing step with errno.
int ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes, int& error) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return error = errno, kStepLength;
  bytes.resize(static_cast<std::size_t>(info.st_size));
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return error = errno, kStepOpen;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? errno : EIO;  // shorter than its length: unreadable
      ::close(fd);
      return kStepRead;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) return error = errno, kStepClose;
  return 0;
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
}

void Engine::PlayFileSound(const std::string& name, plat::IfPlaying rule, bool allowDefault) {
  platform_.Sound().PlayFile(folders_.data + name, rule, allowDefault, false);
}

}  // namespace play
