#include "scoring/history_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/paths.h"
#include "scoring/history_line.h"

namespace scoring {

namespace {

constexpr std::string_view kFailurePrefix = "Your shooting record could not be saved: ";
// How far back from the end the last round's number is looked for.
constexpr off_t kTailBytes = 64 * 1024;

// Makes each missing folder of `path`'s folder; the first error, or 0.
int MakeParents(const std::string& path) {
  for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
  }
  return 0;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The largest round number among the whole lines of the file's last
// kTailBytes; 0 when none reads.
int LastRound(int fd, off_t size) {
  const off_t from = std::max<off_t>(0, size - kTailBytes);
  std::vector<char> tail(static_cast<std::size_t>(size - from));
  const ssize_t n = ::pread(fd, tail.data(), tail.size(), from);
  if (n <= 0) return 0;
  std::string_view text(tail.data(), static_cast<std::size_t>(n));
  if (from > 0) text.remove_prefix(std::min(text.size(), text.find('\n') + 1));  // a cut line
  HistoryEntry entry;
  long last = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) break;  // a torn last line
    if (ParseHistoryLine(text.substr(0, end), entry) == LineRead::Entry) last = std::max(last, entry.round);
    text.remove_prefix(end + 1);
  }
  return static_cast<int>(std::min<long>(last, 1000000000L));
}

}  // namespace

std::string WriteFailureReason(int error, const std::string& path) {
  const std::string where = plat::DisplayPath(path);
  switch (error) {
    case EISDIR: return where + " is a folder.";
    case EACCES:
    case EPERM:
    case EROFS: return "you may not write to " + where + ".";
    case ENOSPC:
    case EDQUOT: return "the disk holding " + where + " is full.";
    case ENOTDIR: return "a file stands where a folder of " + where + " should be.";
    case ENXIO:
    case EINVAL: return where + " is not an ordinary file.";
    default: return std::string(std::strerror(error)) + " (" + where + ").";
  }
}

HistoryWriter::HistoryWriter(std::string path, std::function<std::time_t()> wallClock)
    : path_(std::move(path)), wallClock_(std::move(wallClock)) {}

HistoryWriter::~HistoryWriter() {
  if (fd_ >= 0) ::close(fd_);
}

std::string HistoryWriter::TakeFailure() { return std::exchange(failure_, std::string()); }

void HistoryWriter::Fail(const std::string& reason) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  pending_.clear();
  if (failed_) return;
  failed_ = true;
  failure_ = std::string(kFailurePrefix) + reason;
}

// Opens for appending only, never truncating, and never waits on a FIFO
// or a device: only an ordinary file is written. A file whose last line
// was cut (a crash while writing) gets its line ended first, so the next
// line stands on its own and the cut one reads as damaged.
bool HistoryWriter::Open() {
  if (fd_ >= 0) return true;
  if (const int e = MakeParents(path_); e != 0) return Fail(WriteFailureReason(e, path_)), false;
  fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0600);
  if (fd_ < 0) return Fail(WriteFailureReason(errno, path_)), false;
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return Fail(WriteFailureReason(EINVAL, path_)), false;
  ::fcntl(fd_, F_SETFL, O_APPEND);  // an ordinary file: blocking writes
  std::string lead;  // what goes before this run's first line
  if (st.st_size == 0) {
    lead.assign(kHistoryHeader);
    lead += '\n';
  }
  const int readFd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (readFd >= 0) {
    round_ = LastRound(readFd, st.st_size);
    char last = '\n';
    if (st.st_size > 0 && ::pread(readFd, &last, 1, st.st_size - 1) == 1 && last != '\n') lead = "\n";
    ::close(readFd);
  }
  pending_ = lead + pending_;
  return true;
}

int HistoryWriter::NextRound() { return ++round_; }

void HistoryWriter::Add(const play::PresentationRecord& record) {
  if (failed_ || path_.empty()) return;
  if (record.Thrown() > 0) {
    if (record.number == 1 || round_ == 0) {  // a new round
      if (!Open()) return;
      NextRound();
    }
    const std::time_t now = wallClock_ ? wallClock_() : std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    AppendHistoryLine(record, local, round_, pending_);
  }
  if (record.endsRound) EndRound();
}

void HistoryWriter::EndRound() {
  if (failed_ || pending_.empty()) return;
  if (!Open()) return;
  if (!WriteAll(fd_, pending_) || ::fsync(fd_) != 0) {
    Fail(WriteFailureReason(errno, path_));
    return;
  }
  pending_.clear();
}

}  // namespace scoring
