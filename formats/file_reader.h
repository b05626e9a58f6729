// The one way either program reads a data file whole (settings, field
// files, pictures, sounds, season names, fonts). Only a regular file is
// read; the file is opened without blocking, so a FIFO or a device can never
// hold the program, and nothing is thrown: a folder, a FIFO, a device, an
// unreadable or a too large file is a status the caller turns into the
// message it gives for a damaged file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace plat {

enum class FileStatus {
  Ok,          // the whole file is in the buffer (possibly empty)
  Absent,      // no such file (or a folder on the way is missing)
  OpenFailed,  // it exists but could not be opened (permissions, ...)
  NotAFile,    // a folder, a FIFO, a device or a socket
  ReadFailed,  // a read failed, or the file shrank while it was read
  TooLarge,    // larger than the caller's limit, or than memory allows
};

struct FileResult {
  FileStatus status = FileStatus::Absent;
  int error = 0;  // errno of the failing call; 0 when none applies
  bool Ok() const { return status == FileStatus::Ok; }
};

constexpr std::size_t kAnySize = std::numeric_limits<std::size_t>::max();

// Fills `bytes` with the whole file at `path` (cleared on failure). A file
// that grows while it is read is taken as it was when opened.
FileResult ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes = kAnySize);
FileResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes,
                         std::size_t maxBytes = kAnySize);

}  // namespace plat
