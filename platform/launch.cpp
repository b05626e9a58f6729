/*
 * Starts other programs directly with posix_spawn and keeps each started pid in children_ until it
 * is collected. Start and Open check their target and then go through Spawn, which first reaps
 * ended children and then pushes the new pid at the back; Open then watches that last pid through
 * SucceedsWithin.
 */
#include "platform/launch.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

extern char** environ;

namespace plat {

namespace {

// stat follows symbolic links, so a link to a regular executable passes; a folder passes
// access(X_OK) but fails S_ISREG.
bool IsExecutableFile(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
}

bool IsReadableFile(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), R_OK) == 0;
}

}  // namespace

Launcher::~Launcher() { Reap(); }

bool Launcher::Start(const std::string& absolutePath, const std::vector<std::string>& args) {
  if (absolutePath.empty() || absolutePath.front() != '/' || !IsExecutableFile(absolutePath)) return false;
  return Spawn(absolutePath, args);
}

bool Launcher::Open(const std::string& absolutePath) {
  // An absolute path can never be taken for one of the opener's options.
  if (absolutePath.empty() || absolutePath.front() != '/' || !IsReadableFile(absolutePath)) return false;
  for (const std::string& opener : openerCandidates) {
    if (!IsExecutableFile(opener)) continue;
    // Only the first candidate that is an executable file is tried; children_.back() is the pid
    // Spawn just pushed.
    return Spawn(opener, {absolutePath}) && SucceedsWithin(children_.back(), openerVerdictSeconds);
  }
  return false;
}

// Polls every 10 ms without blocking; a child that exits in time is removed from children_ here,
// since waitpid has consumed its status.
bool Launcher::SucceedsWithin(pid_t pid, double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  for (;;) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      children_.erase(std::remove(children_.begin(), children_.end(), pid), children_.end());
      return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (r < 0) return true;  // reaped elsewhere: nothing to say against it
    // A child still running at the deadline stays in children_ for a later Reap.
    if (std::chrono::steady_clock::now() >= until) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool Launcher::Spawn(const std::string& path, const std::vector<std::string>& args) {
  Reap();
  std::vector<char*> argv;
  // The pointers stay valid while path and args live, which covers the posix_spawn call.
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawnattr_t attr;
  if (posix_spawnattr_init(&attr) != 0) return false;
  // Its own process group, default signal handling and an empty signal mask,
  // whatever this program has set for itself.
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, path.c_str(), nullptr, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (rc != 0) return false;
  children_.push_back(pid);
  return true;
}

// An entry goes when waitpid collects it or fails for it, so a pid that is no longer our child
// does not stay listed.
void Launcher::Reap() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](pid_t pid) {
                                   int status = 0;
                                   const pid_t r = waitpid(pid, &status, WNOHANG);
                                   return r == pid || r < 0;
                                 }),
                  children_.end());
}

}  // namespace plat
