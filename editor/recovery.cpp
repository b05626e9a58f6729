/*
 * Keeps one recovery copy per field name in `folder_` and decides when it is due. Due tracks the
 * clean-to-dirty edge and the last copy time; Write stages a temporary file, syncs it and renames
 * it into place; Newer reads a copy back only when its modification time is later than the field
 * file's and it parses as a field; Remove deletes it. Each of these checks the folder with
 * ReadyFolder, or skips all work on an empty folder.
 */
#include "editor/recovery.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "platform/paths.h"

namespace editor {

namespace {

// Nanoseconds rather than seconds, so a copy written in the same second as a later save still
// compares as older.
std::int64_t MtimeNs(const struct stat& s) {
  return static_cast<std::int64_t>(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec;
}

// Loops over short writes and retries EINTR; a zero-byte write counts as failure so the loop
// cannot spin. The fsync puts the bytes on disk before the caller renames.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return ::fsync(fd) == 0;
}

// The whole regular file at `path`, never through a link and never waiting
// on a FIFO; `info` is what was read. Nothing when it is not such a file or
// is larger than a field file can be.
std::optional<std::string> ReadCopy(const std::string& path, struct stat& info) {
  // O_NOFOLLOW makes a link fail to open, and O_NONBLOCK keeps opening a FIFO from waiting for a
  // writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  // The size is checked before the buffer is allocated.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::uint64_t>(info.st_size) <= fld::kMaxFieldFileBytes) {
    std::string text(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    while (got < text.size()) {
      const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    // A short read, such as a file that shrank, yields nothing.
    if (got == text.size()) bytes = std::move(text);
  }
  ::close(fd);
  return bytes;
}

}  // namespace

std::string RecoveryFolder() {
  const std::string state = plat::UserStateFolder();
  return state.empty() ? state : state + "recovery/";
}

bool RecoveryKeeper::Due(double now, bool dirty) {
  // Only the clean-to-dirty edge restarts the clock: dirty at 10 s, the first copy is due at 40 s.
  if (dirty && !wasDirty_) lastCopy_ = now;
  wasDirty_ = dirty;
  return dirty && !folder_.empty() && now - lastCopy_ >= kRecoveryInterval;
}

bool RecoveryKeeper::ReadyFolder(bool make) const {
  if (folder_.empty()) return false;
  std::string path = folder_;
  // Without the trailing slash, lstat inspects a link itself instead of resolving it to a folder.
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    if (!make) return false;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // EEXIST covers a folder made meanwhile; the lstat below still checks what it is.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (::lstat(path.c_str(), &info) != 0) return false;
  }
  // A link, a file, or someone else's folder in its place is left alone.
  return S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

bool RecoveryKeeper::Write(const std::string& name, std::string_view bytes, double now) {
  // Set before any failure, so a failed write waits a full interval instead of retrying every
  // frame.
  lastCopy_ = now;
  if (!ReadyFolder(true)) return false;
  // The temporary file is in the same folder as the copy, so the rename does not cross file
  // systems.
  std::string temp = folder_ + "." + name + ".XXXXXX";
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, 0600) == 0 && WriteAll(fd, bytes);
  // close can report a write error late, so its result counts too.
  ok = ::close(fd) == 0 && ok;
  // The rename replaces a link in the copy's place, never what it points at.
  ok = ok && std::rename(temp.c_str(), (folder_ + name).c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  // Syncing the folder keeps the rename itself after a crash.
  const int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::optional<RecoveryCopy> RecoveryKeeper::Newer(const std::string& name, const std::string& fieldPath) const {
  if (!ReadyFolder(false)) return std::nullopt;
  struct stat copyInfo {};
  const std::optional<std::string> bytes = ReadCopy(folder_ + name, copyInfo);
  if (!bytes) return std::nullopt;
  struct stat fieldInfo {};
  // When the field file is missing, stat fails and the copy is offered.
  if (::stat(fieldPath.c_str(), &fieldInfo) == 0 && MtimeNs(copyInfo) <= MtimeNs(fieldInfo))
    return std::nullopt;
  RecoveryCopy copy;
  if (fld::ParseEditorField(*bytes, copy.field) != fld::ReadStatus::Ok) return std::nullopt;
  copy.writtenAt = static_cast<std::int64_t>(copyInfo.st_mtim.tv_sec);
  return copy;
}

void RecoveryKeeper::Remove(const std::string& name) {
  if (folder_.empty()) return;
  struct stat info {};
  const std::string path = folder_ + name;
  // A folder in the copy's place was never written by us.
  if (::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) ::unlink(path.c_str());
}

std::string FormatRecoveryTime(std::int64_t secondsSinceEpoch) {
  const std::time_t t = static_cast<std::time_t>(secondsSinceEpoch);
  std::tm local{};
  if (!::localtime_r(&t, &local)) return "an earlier session";
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

}  // namespace editor
