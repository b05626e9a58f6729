// Test helpers: a data file replaced by something hostile (a folder, a
// FIFO, a device, a file nobody may read, a cut-off file, a header with
// absurd sizes), and a watched child to read it in, so that a reader that
// blocks or throws fails its test instead of hanging or ending the run.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "testing/failing_disk.h"
#include "testing/test_files.h"

namespace plat::testing {

enum class Hostile { Folder, Fifo, Device, NoReadPermission, Truncated, AbsurdHeader };

inline const char* HostileName(Hostile h) {
  switch (h) {
    case Hostile::Folder: return "folder";
    case Hostile::Fifo: return "FIFO";
    case Hostile::Device: return "device";
    case Hostile::NoReadPermission: return "no read permission";
    case Hostile::Truncated: return "truncated";
    case Hostile::AbsurdHeader: return "absurd header";
  }
  return "?";
}

inline const std::vector<Hostile>& AllHostile() {
  static const std::vector<Hostile> all{Hostile::Folder,           Hostile::Fifo,      Hostile::Device,
                                        Hostile::NoReadPermission, Hostile::Truncated, Hostile::AbsurdHeader};
  return all;
}

// Makes `path` the hostile kind of a file whose good form is `good` and
// whose form with an absurd header is `absurd`. A cut-off file stops inside
// its header (its first 20 bytes, or half a shorter file). False when the
// kind cannot be made here.
inline bool MakeHostile(const std::string& path, Hostile kind, const std::string& good, const std::string& absurd) {
  std::error_code ec;
  std::filesystem::remove_all(path, ec);
  switch (kind) {
    case Hostile::Folder: return std::filesystem::create_directory(path, ec);
    case Hostile::Fifo: return ::mkfifo(path.c_str(), 0644) == 0;
    case Hostile::Device: return ::symlink("/dev/zero", path.c_str()) == 0;
    case Hostile::NoReadPermission:
      WriteFile(path, good);
      return ::chmod(path.c_str(), 0) == 0;
    case Hostile::Truncated: WriteFile(path, good.substr(0, good.size() < 40 ? good.size() / 2 : 20)); return true;
    case Hostile::AbsurdHeader: WriteFile(path, absurd); return true;
  }
  return false;
}

// Runs `check` (which returns what went wrong, or "") in a watched child:
// killed after 20 s if it blocks, unprivileged for the unreadable file.
inline plat::safety::Outcome ReadHostile(Hostile kind, const plat::safety::Check& check) {
  return plat::safety::InWatchedChild(20, kind == Hostile::NoReadPermission, check);
}

}  // namespace plat::testing
