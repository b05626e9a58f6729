// Peak memory of a practice on the real program folder (generated sprite
// sheet, frame, field picture and sounds): some hundreds of frames of
// calling, mounting and firing, in a child process whose peak resident
// size the kernel reports when it ends. The child starts as a copy of this
// test process, so the figure includes what the test had already touched.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "formats/ini_store.h"
#include "testing/sanitizers.h"
#include "gui/ui.h"
#include "play/engine_test_access.h"

namespace play {
namespace {

using plat::testing::kSanitized;

constexpr long kFrames = 900;           // yields of the whole run, calibration included
constexpr long kCeilingKb = 100 * 1024;  // 100 MB

// The practice itself; the child's exit code says how it went.
int PlayInChild(const std::string& ini) {
  plat::HeadlessPlatform platform;
  plat::IniStore store(ini);
  plat::Screen screen(platform);
  TestEngine engine(platform, screen, store, std::string(PEL_BIN_DIR) + "/");
  platform.OpenWindow({plat::WindowKind::Game, "Pellory", 0, 0});
  platform.SetClient(&screen);
  screen.onKeyDown = [&](int k, int s) { engine.Form_KeyDown(k, s); };
  screen.Center(engine.picMain());
  if (!engine.LoadArt()) return 2;
  PlayState& ps = engine.State();
  ps.allowedTypes = {0, 1, 1, 1, 1, 1};
  ps.Shooter().SetName("Memory");
  const int cx = engine.picMain().left + 300, cy = engine.picMain().top + 170;
  platform.SetYieldLimit(kFrames + 2000);
  platform.SetYieldHook([&] {
    const long y = platform.Yields();
    const long t = y % 150;
    if (t == 0 || t == 40) platform.QueueClick(plat::kRightButton, cx, cy);  // call, then mount
    if (t > 40 && t < 100) platform.QueueMouseMove(cx + static_cast<int>(y * 7 % 160) - 80, cy - 20);
    if (t == 70 || t == 85) platform.QueueClick(plat::kLeftButton, platform.GetCursorPos().x, platform.GetCursorPos().y);
    if (y == kFrames) platform.QueueKeyDown(plat::key::kEscape);
  });
  engine.PlayPractice(1);
  if (!platform.MessageBoxes().empty()) return 3;
  return ps.Shooter().thrown > 0 && platform.Yields() >= kFrames ? 0 : 4;
}

TEST(MemorySafety, PracticeStaysUnderOneHundredMegabytes) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers' shadow memory is no measure";
  if (!std::filesystem::exists(std::string(PEL_BIN_DIR) + "/sprites.bmp"))
    GTEST_SKIP() << "no generated artwork in " << PEL_BIN_DIR;
  const std::string ini = std::filesystem::temp_directory_path().string() + "/pellory-memory-" +
                          std::to_string(::getpid()) + ".ini";
  rusage self{};
  getrusage(RUSAGE_SELF, &self);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(PlayInChild(ini));
  int status = 0;
  rusage used{};
  ASSERT_EQ(wait4(child, &status, 0, &used), child);
  std::filesystem::remove(ini);
  ASSERT_TRUE(WIFEXITED(status)) << "the practice died with signal " << WTERMSIG(status);
  ASSERT_EQ(WEXITSTATUS(status), 0) << "2: no art, 3: a message box, 4: the practice did not play";
  std::printf("peak resident memory of a %ld-frame practice: %.1f MB (the test process had %.1f MB)\n", kFrames,
              used.ru_maxrss / 1024.0, self.ru_maxrss / 1024.0);
  RecordProperty("peak_rss_kb", static_cast<int>(used.ru_maxrss));
  EXPECT_LT(used.ru_maxrss, kCeilingKb);
}

}  // namespace
}  // namespace play
