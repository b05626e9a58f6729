// A CUPS server that takes the connection and never answers must not hold
// the program: the SDL backend's PrintText gives up at its time limit, at
// once on a close request, and a job given up on is left to its thread.
// Each case runs in a child killed after 20 s; the server is a listening
// socket on 127.0.0.1 that nobody reads, closed with the test.
#include <SDL.h>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "platform/printer.h"
#include "platform/sdl_platform.h"
#include "platform/sdl_wait.h"
#include "testing/failing_disk.h"

namespace plat {
namespace {

// Listens on 127.0.0.1 at a port of the system's choosing and never
// answers: connections complete in the kernel and wait there.
class SilentServer {
 public:
  SilentServer() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&at), size) != 0 || ::listen(fd_, 16) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&at), &size) != 0)
      return;
    port_ = ntohs(at.sin_port);
  }
  ~SilentServer() {
    if (fd_ >= 0) ::close(fd_);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;
  // "127.0.0.1:port"; empty when no socket could be made.
  std::string Address() const { return port_ ? "127.0.0.1:" + std::to_string(port_) : std::string(); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// In the child: the game window on SDL's dummy driver, CUPS pointed at the
// silent server.
std::string WithSilentPrinter(const std::string& server, const std::function<std::string(SdlPlatform&)>& check) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("CUPS_SERVER", server.c_str(), 1);  // each print thread reads it afresh
  SdlPlatform platform;
  if (!platform.OpenWindow({WindowKind::Game, "Pellory", 0, 0})) return "no window on the dummy driver";
  return check(platform);
}

class SilentPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server_.Address().empty()) GTEST_SKIP() << "no socket on 127.0.0.1 here";
  }
  void Expect(const std::function<std::string(SdlPlatform&)>& check) {
    const safety::Outcome out =
        safety::InWatchedChild(20, false, [&] { return WithSilentPrinter(server_.Address(), check); });
    ASSERT_TRUE(out.ran) << out.report;
    EXPECT_EQ(out.report, "");
  }
  SilentServer server_;
};

TEST_F(SilentPrinter, PrintTextFailsWhenItsTimeLimitPasses) {
  Expect([](SdlPlatform& platform) -> std::string {
    platform.printTimeLimit = 1;
    const double start = platform.Clock();
    if (platform.PrintText("Practice\r\n")) return "a print nobody answered succeeded";
    const double took = platform.Clock() - start;
    if (took < 1) return "gave up before the limit: " + std::to_string(took) + " s";
    // A second print is not held up by the first, still stuck.
    if (platform.PrintText("Again\r\n")) return "the second print succeeded";
    return "";
  });
}

TEST_F(SilentPrinter, ACloseRequestEndsTheWaitAndIsStillHeard) {
  Expect([](SdlPlatform& platform) -> std::string {
    platform.printTimeLimit = 60;  // far beyond the child's 20 s
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    if (platform.PrintText("Practice\r\n")) return "a print nobody answered succeeded";
    if (!CloseRequested()) return "the close request was swallowed";
    return "";  // the platform goes while its job's thread is still stuck
  });
}

// Without a window at all the job is the same: abandoned, never waited for.
TEST_F(SilentPrinter, ABackgroundPrintDroppedWhileStuckLetsItsOwnerGo) {
  const safety::Outcome out = safety::InWatchedChild(20, false, [&]() -> std::string {
    setenv("CUPS_SERVER", server_.Address().c_str(), 1);  // the print thread reads it
    BackgroundPrint job("Practice\r\n", "Pellory");
    if (job.WaitFor(0.5)) return "the silent server answered";
    return "";
  });
  ASSERT_TRUE(out.ran) << out.report;
  EXPECT_EQ(out.report, "");
}

}  // namespace
}  // namespace plat
