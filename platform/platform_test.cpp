// Smoke test of a whole window on the headless backend (a centred layer with
// a label, read back from the painted frame) and the launcher that starts
// other programs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "platform/headless.h"
#include "formats/image_io.h"
#include "platform/launch.h"
#include "gui/ui.h"

namespace plat {
namespace {

TEST(PlatformSmoke, CentredLayerWithLabelIsPaintedIntoThePicture) {
  HeadlessPlatform platform;  // a 1024 x 768 screen: the picture stays 640 x 480
  ASSERT_TRUE(platform.OpenWindow({WindowKind::Game, "Pellory", 0, 0}));
  Screen screen(platform);
  platform.SetClient(&screen);
  Layer layer("picSelect", 480, 360);
  layer.Canvas().Fill(Rgb(20, 40, 30));
  Label title;
  title.rect = {40, 150, 400, 60};
  title.SetStyle(TextStyle{FontFace::SerifBold, 40});
  title.SetCaption("pellory");
  title.foreColor = Rgb(240, 220, 160);
  title.align = Align::Center;
  layer.Add(title);
  screen.AddLayer(layer);
  screen.Center(layer);
  layer.visible = true;
  EXPECT_EQ(layer.left, 80);
  EXPECT_EQ(layer.top, 60);
  platform.Present();
  const Surface& frame = platform.Frame();
  ASSERT_EQ(frame.Width(), 640);
  ASSERT_EQ(frame.Height(), 480);
  SavePng(std::string(PEL_BIN_DIR) + "/../tests/platform_smoke.png", frame);

  EXPECT_EQ(frame.Get(79, 59), kBlack);
  EXPECT_EQ(frame.Get(80, 60), Rgb(20, 40, 30));
  EXPECT_EQ(frame.Get(559, 419), Rgb(20, 40, 30));
  EXPECT_EQ(frame.Get(560, 420), kBlack);
  // The caption's ink lies inside the label, centred, and nowhere else.
  int inkLeft = 640, inkRight = -1, ink = 0;
  for (int y = 60; y < 420; ++y)
    for (int x = 80; x < 560; ++x)
      if (frame.Get(x, y) != Rgb(20, 40, 30)) {
        ++ink;
        inkLeft = std::min(inkLeft, x);
        inkRight = std::max(inkRight, x);
        EXPECT_TRUE(x >= 120 && x < 520 && y >= 210 && y < 270) << x << "," << y;
      }
  EXPECT_GT(ink, 500);
  EXPECT_NEAR((inkLeft + inkRight) / 2.0, 320, 6);
  EXPECT_EQ(frame.Get((inkLeft + inkRight) / 2, 30), kBlack);
}

class LauncherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/launch_test_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A program that writes how many arguments it got and each on a line.
  std::string ArgumentRecorder() {
    const std::string path = dir_ + "/record";
    std::ofstream(path) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"" << dir_
                        << "/args.tmp\"\nmv \"" << dir_ << "/args.tmp\" \"" << dir_ << "/args\"\n";
    chmod(path.c_str(), 0755);
    return path;
  }

  std::string WaitForFile(const std::string& path) {
    for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  void WaitUntilReaped(Launcher& launcher) {
    for (int i = 0; i < 200 && !launcher.Running().empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      launcher.Reap();
    }
  }

  std::string dir_;
};

TEST_F(LauncherTest, StartsByAbsolutePathWithoutWaitingAndReapsTheChild) {
  Launcher launcher;
  const std::string program = ArgumentRecorder();
  ASSERT_TRUE(launcher.Start(program));
  ASSERT_EQ(launcher.Running().size(), 1u);
  const pid_t pid = launcher.Running()[0];
  EXPECT_EQ(WaitForFile(dir_ + "/args"), "0\n");
  WaitUntilReaped(launcher);
  EXPECT_TRUE(launcher.Running().empty());
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(pid)));  // no zombie left
}

TEST_F(LauncherTest, ArgumentsArriveWordForWordWithNoShellBetween) {
  Launcher launcher;
  ASSERT_TRUE(launcher.Start(ArgumentRecorder(), {"--practice", "1", "3; touch " + dir_ + "/owned", "$HOME *"}));
  EXPECT_EQ(WaitForFile(dir_ + "/args"), "4\n--practice\n1\n3; touch " + dir_ + "/owned\n$HOME *\n");
  WaitUntilReaped(launcher);
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/owned"));
}

TEST_F(LauncherTest, RefusesWhatCannotBeStarted) {
  Launcher launcher;
  const std::string plain = dir_ + "/fieldsmith";
  std::ofstream(plain) << "not a program";
  const std::string relative = "record";
  ArgumentRecorder();
  const std::filesystem::path here = std::filesystem::current_path();
  std::filesystem::current_path(dir_);
  EXPECT_FALSE(launcher.Start(relative));  // no PATH or folder search
  std::filesystem::current_path(here);
  EXPECT_FALSE(launcher.Start(dir_ + "/missing"));
  EXPECT_FALSE(launcher.Start(plain));  // not executable
  EXPECT_FALSE(launcher.Start(dir_));   // a folder
  EXPECT_FALSE(launcher.Start(""));
  EXPECT_TRUE(launcher.Running().empty());
}

TEST_F(LauncherTest, OpensAnExistingDocumentAsTheOpenersOneArgument) {
  Launcher launcher;
  const std::string doc = dir_ + "/help page; $(touch oops).html";
  std::ofstream(doc) << "<html></html>";
  launcher.openerCandidates = {dir_ + "/no-opener", ArgumentRecorder()};
  ASSERT_TRUE(launcher.Open(doc));
  EXPECT_EQ(WaitForFile(dir_ + "/args"), "1\n" + doc + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir_ + "/oops"));
  WaitUntilReaped(launcher);
  EXPECT_FALSE(launcher.Open(dir_ + "/missing.html"));
  EXPECT_FALSE(launcher.Open("pellory.html"));  // relative
  launcher.openerCandidates = {dir_ + "/no-opener"};
  EXPECT_FALSE(launcher.Open(doc));
}

// xdg-open with no browser behind it ends with a failure: Open says so.
// One still running when the wait is over has handed the page to a viewer
// it runs itself, which is success; the test stops it.
TEST_F(LauncherTest, AnOpenerThatFailsIsAFailure) {
  const std::string doc = dir_ + "/pellory.html";
  std::ofstream(doc) << "<html></html>";
  const struct {
    const char* script;
    bool opened;
  } cases[] = {
      {"exit 0", true},
      {"exit 3", false},  // xdg-open: no program to open it
      {"exit 4", false},  // xdg-open: the action failed
      {"kill -KILL $$", false},
      {"exec sleep 60", true},
  };
  for (const auto& c : cases) {
    const std::string opener = dir_ + "/opener";
    std::ofstream(opener) << "#!/bin/sh\n" << c.script << "\n";
    chmod(opener.c_str(), 0755);
    Launcher launcher;
    launcher.openerCandidates = {opener};
    launcher.openerVerdictSeconds = c.opened ? 0.3 : 20;  // a failure is waited for, however slow the machine
    EXPECT_EQ(launcher.Open(doc), c.opened) << c.script;
    for (pid_t pid : launcher.Running()) kill(pid, SIGKILL);
    WaitUntilReaped(launcher);
  }
}

}  // namespace
}  // namespace plat
