/*
 * Reads a whole regular file into a string or a byte vector through one template: open without
 * blocking, check the file type and size with fstat, size the buffer once, then fill it with a
 * read loop. Each failure maps to a FileStatus carrying the errno behind it and leaves the buffer
 * empty. The Descriptor guard closes the file on every return.
 */
#include "formats/file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <stdexcept>

namespace plat {

namespace {

// Closes the descriptor on every way out.
struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

template <class Buffer>
FileResult ReadInto(const std::string& path, Buffer& bytes, std::size_t maxBytes) {
  // Clearing first means each early return below hands back an empty buffer without clearing
  // again.
  bytes.clear();
  Descriptor file;
  // O_NONBLOCK: opening a FIFO with no writer would wait for one for ever.
  file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (file.fd < 0) {
    const int e = errno;
    // A missing file or a missing folder on the way counts as Absent; any other open error, such
    // as permissions, counts as OpenFailed.
    return {e == ENOENT || e == ENOTDIR ? FileStatus::Absent : FileStatus::OpenFailed, e};
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0) return {FileStatus::ReadFailed, errno};
  // The type is checked only after opening, since O_NONBLOCK keeps the open itself from waiting; a
  // folder reports EISDIR and anything else EINVAL.
  if (!S_ISREG(info.st_mode)) return {FileStatus::NotAFile, S_ISDIR(info.st_mode) ? EISDIR : EINVAL};
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  // The size limits are checked before any allocation, so an oversized file costs no memory.
  if (info.st_size < 0 || size > maxBytes || size > bytes.max_size()) return {FileStatus::TooLarge, EFBIG};
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return {FileStatus::TooLarge, ENOMEM};
  } catch (const std::length_error&) {
    return {FileStatus::TooLarge, ENOMEM};
  }
  std::size_t done = 0;
  // Only the size seen by fstat is read, so bytes appended later are not taken.
  while (done < bytes.size()) {
    const ssize_t n = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // A zero return before the buffer is full means the file shrank after fstat.
    if (n <= 0) {
      const int e = n < 0 ? errno : EIO;  // shorter than its length: unreadable
      bytes.clear();
      return {FileStatus::ReadFailed, e};
    }
    done += static_cast<std::size_t>(n);
  }
  return {FileStatus::Ok, 0};
}

}  // namespace

FileResult ReadWholeFile(const std::string& path, std::string& bytes, std::size_t maxBytes) {
  return ReadInto(path, bytes, maxBytes);
}

FileResult ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes) {
  return ReadInto(path, bytes, maxBytes);
}

}  // namespace plat
