// Both programs started where no display can show their window: they say
// so on the standard error and end with status 1 at once, instead of
// running unseen on SDL's offscreen driver. SDL's dummy driver, chosen by
// name as the tests do, still runs them. Each start is a child killed after
// 20 s.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/test_files.h"

extern char** environ;

namespace shell {
namespace {

struct Outcome {
  bool ended = false;  // false: still running when the watch ran out (then killed)
  int status = -1;     // the exit status when it ended normally
  std::string errors;  // its standard error
};

// Starts the built `program` with this process's environment changed by
// `set` ("NAME=value") and `unset`, and watches it for `seconds` at most.
Outcome Start(const std::string& program, const std::vector<std::string>& set, const std::vector<std::string>& unset,
          double seconds) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    bool drop = false;
    for (const auto& u : unset) drop = drop || name == u;
    for (const auto& s : set) drop = drop || s.substr(0, s.find('=')) == name;
    if (!drop) env.push_back(entry);
  }
  env.insert(env.end(), set.begin(), set.end());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  int err[2];
  if (::pipe2(err, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  const std::string path = std::string(PEL_BIN_DIR) + "/" + program;
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(err[1]);
  Outcome run;
  if (spawned != 0) {
    ::close(err[0]);
    return run;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  int status = 0;
  char buffer[512];
  while (!run.ended && std::chrono::steady_clock::now() < until) {
    pollfd p{err[0], POLLIN, 0};
    if (::poll(&p, 1, 50) > 0) {
      const ssize_t n = ::read(err[0], buffer, sizeof buffer);
      if (n > 0) run.errors.append(buffer, static_cast<std::size_t>(n));
    }
    run.ended = ::waitpid(pid, &status, WNOHANG) == pid;
  }
  if (!run.ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  } else {
    for (ssize_t n; (n = ::read(err[0], buffer, sizeof buffer)) > 0;)
      run.errors.append(buffer, static_cast<std::size_t>(n));
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  ::close(err[0]);
  return run;
}

class NoDisplay : public ::testing::Test {
 protected:
  NoDisplay() : home_(plat::testing::MakeTempFolder("pellory-no-display")) {
    // No Wayland socket to be found either, and the settings of the run kept
    // out of the user's.
    std::filesystem::create_directories(home_ + "runtime");
    std::filesystem::permissions(home_ + "runtime", std::filesystem::perms::owner_all);
  }
  ~NoDisplay() override { std::filesystem::remove_all(home_); }
  std::vector<std::string> Quiet() const {
    return {"HOME=" + home_, "XDG_CONFIG_HOME=" + home_ + "config", "XDG_DATA_HOME=" + home_ + "data",
            "XDG_RUNTIME_DIR=" + home_ + "runtime", "SDL_AUDIODRIVER=dummy"};
  }
  std::string home_;
};

TEST_F(NoDisplay, BothProgramsSaySoAndEndWithStatusOne) {
  const struct {
    const char* name;
    std::string display;  // empty: DISPLAY unset
    const char* says;
  } cases[] = {
      {"DISPLAY unset", "", ": no display to open the window on: DISPLAY is not set\n"},
      {"DISPLAY wrong", ":987", ": no display to open the window on: the display \":987\" cannot be opened\n"},
  };
  for (const std::string program : {"pellory", "fieldsmith"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(program + ", " + c.name);
      std::vector<std::string> set = Quiet();
      std::vector<std::string> unset = {"WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "DISPLAY"};
      if (!c.display.empty()) set.push_back("DISPLAY=" + c.display);
      const Outcome run = Start(program, set, unset, 20);
      ASSERT_TRUE(run.ended) << "still running after 20 s; standard error: " << run.errors;
      EXPECT_EQ(run.status, 1);
      EXPECT_NE(run.errors.find(program + c.says), std::string::npos) << run.errors;
    }
  }
}

// The dummy driver asked for by name is no missing display: the program
// runs (and is still running when the watch ends).
TEST_F(NoDisplay, TheDummyDriverChosenByNameStillRuns) {
  for (const std::string program : {"pellory", "fieldsmith"}) {
    SCOPED_TRACE(program);
    std::vector<std::string> set = Quiet();
    set.push_back("SDL_VIDEODRIVER=dummy");
    const Outcome run = Start(program, set, {"WAYLAND_DISPLAY", "DISPLAY"}, 3);
    EXPECT_FALSE(run.ended) << "ended with status " << run.status << ": " << run.errors;
    EXPECT_EQ(run.errors.find("no display"), std::string::npos) << run.errors;
  }
}

}  // namespace
}  // namespace shell
