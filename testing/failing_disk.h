// Test helpers for writes that fail half-way: a child process on a tiny
// disk of its own (a tmpfs in a private mount namespace), under a file-size
// limit, in a folder it may not write, or killed while it writes. The child
// runs a check and sends back what went wrong; the parent only reads the
// report, so nothing of the child's mounts or privileges outlives it.
#pragma once

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <grp.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace plat::safety {

// What a child's check found wrong; empty when all went well.
using Check = std::function<std::string()>;

// A check's outcome as seen by the parent.
struct Outcome {
  bool ran = false;    // false: the situation could not be set up here
  std::string report;  // the check's report, or why it could not run
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Writes the file at `path` until the disk it is on takes no more: what a
// check on a full disk lays out after the old files.
inline void FillDisk(const std::string& path) {
  std::ofstream filler(path, std::ios::binary);
  const std::string block(4096, 'f');
  while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
  }
}

// Every name in `folder` but `keep`: temporary files a failed write left.
inline std::vector<std::string> Leftovers(const std::string& folder, const std::vector<std::string>& keep) {
  std::vector<std::string> extra;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = e.path().filename().string();
    bool known = false;
    for (const std::string& k : keep) known = known || k == name;
    if (!known) extra.push_back(name);
  }
  return extra;
}

// A throwaway folder, removed with everything in it.
class Scratch {
 public:
  explicit Scratch(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("pellory-" + tag + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
    std::filesystem::permissions(path_, std::filesystem::perms(0755));
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms(0755), ec);
    std::filesystem::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& Dir() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

namespace detail {

// Exit code of a child whose situation could not be set up.
constexpr int kCannotRun = 77;

inline Outcome RunChild(const std::function<bool(std::string&)>& setup, const Check& check) {
  int fds[2];
  if (::pipe(fds) != 0) return {false, "no pipe"};
  const pid_t child = ::fork();
  if (child < 0) return {false, "no fork"};
  if (child == 0) {
    ::close(fds[0]);
    std::string why;
    int code = 0;
    std::string report;
    if (!setup(why)) {
      report = why;
      code = kCannotRun;
    } else {
      report = check();
    }
    for (std::size_t done = 0; done < report.size();) {
      const ssize_t n = ::write(fds[1], report.data() + done, report.size() - done);
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    ::_exit(code);
  }
  ::close(fds[1]);
  std::string report;
  char buf[4096];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotRun) return {false, report};
  if (!WIFEXITED(status)) report += " (the check died with signal " + std::to_string(WTERMSIG(status)) + ")";
  return {true, report};
}

}  // namespace detail

// Runs `prepare` and then `check` in a child whose `folder` is a fresh
// tmpfs of `bytes` bytes: `prepare` writes the old files (and may fill the
// disk), `check` makes the failing write and looks at what is left.
inline Outcome OnTinyDisk(const std::string& folder, std::size_t bytes, const Check& prepare, const Check& check) {
  return detail::RunChild(
      [&](std::string& why) {
        if (::unshare(CLONE_NEWNS) != 0) return why = "no mount namespace here", false;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
          return why = "mounts cannot be made private", false;
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) != 0)
          return why = "no tmpfs can be mounted", false;
        why = prepare();
        return why.empty();
      },
      check);
}

// Runs `check` in a child whose files may grow to at most `limit` bytes
// (writes beyond it fail with EFBIG instead of killing the process).
inline Outcome UnderFileSizeLimit(std::size_t limit, const Check& check) {
  return detail::RunChild(
      [&](std::string& why) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit l{};
        ::getrlimit(RLIMIT_FSIZE, &l);
        l.rlim_cur = limit;
        if (::setrlimit(RLIMIT_FSIZE, &l) != 0) return why = "no file size limit", false;
        return true;
      },
      check);
}

// Runs `check` in a child that may not write into `folder` (whose files
// belong to the parent's user, folder mode 0555): as root, after dropping
// to the user nobody, since root writes anywhere.
inline Outcome InReadOnlyFolder(const std::string& folder, const Check& check) {
  return detail::RunChild(
      [&](std::string& why) {
        std::error_code ec;
        std::filesystem::permissions(folder, std::filesystem::perms(0555), ec);
        if (ec) return why = "cannot take the folder's write permission", false;
        if (::geteuid() == 0) {
          if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            return why = "cannot drop root's privileges", false;
        }
        if (::access(folder.c_str(), W_OK) == 0) return why = "the folder is still writable", false;
        return true;
      },
      check);
}

// Runs `check` in a child killed by SIGALRM after `seconds`, so a call that
// blocks shows as a death by signal 14 instead of a hung test; when
// `unprivileged`, as the user nobody if running as root (who reads and
// writes any file whatever its mode).
inline Outcome InWatchedChild(unsigned seconds, bool unprivileged, const Check& check) {
  return detail::RunChild(
      [&](std::string& why) {
        ::alarm(seconds);
        if (unprivileged && ::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
          return why = "cannot drop root's privileges", false;
        return true;
      },
      check);
}

// Runs `writer` (a loop of writes that never ends by itself) in a child and
// kills it with SIGKILL after `after`; returns once the child is gone.
inline void KillWhileWriting(const std::function<void()>& writer, std::chrono::microseconds after) {
  const pid_t child = ::fork();
  if (child < 0) return;
  if (child == 0) {
    writer();
    ::_exit(0);
  }
  std::this_thread::sleep_for(after);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
}

}  // namespace plat::safety
