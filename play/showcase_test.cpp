// A practice on the real program folder (artwork, fields, sounds), played by
// a steady shooter who follows the clay with the view and fires when the
// pattern sits on it. Skipped where the artwork has not been generated.
// With PEL_FRAMES_DIR set, frames of the run are written there as PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/headless.h"
#include "formats/image_io.h"
#include "formats/ini_store.h"
#include "gui/ui.h"
#include "play/engine_test_access.h"

namespace play {
namespace {

class Showcase {
 public:
  Showcase()
      : ini_(std::filesystem::temp_directory_path().string() + "/showcase_pellory.ini"),
        screen_(platform_),
        engine_(platform_, screen_, ini_, std::string(PEL_BIN_DIR) + "/") {
    platform_.OpenWindow({plat::WindowKind::Game, "Pellory", 0, 0});
    platform_.SetClient(&screen_);
    screen_.onKeyDown = [this](int k, int s) { engine_.Form_KeyDown(k, s); };
    screen_.Center(engine_.picMain());
    const char* dir = std::getenv("PEL_FRAMES_DIR");
    if (dir) framesDir_ = std::string(dir) + "/";
  }
  bool ArtLoaded() { return engine_.LoadArt(); }
  Engine& engine() { return engine_; }
  plat::HeadlessPlatform& platform() { return platform_; }

  // One call and two shots per presentation; Escape after `presentations`.
  void Play(int field, int presentations) {
    PlayState& ps = engine_.State();
    platform_.SetYieldHook([this, &ps, presentations] { Steer(ps, presentations); });
    platform_.SetYieldLimit(60000);
    engine_.PlayPractice(field);
  }

 private:
  void Save(const std::string& name) {
    if (framesDir_.empty()) return;
    plat::SavePng(framesDir_ + name + ".png", platform_.Compose());
  }

  // Puts the aim on the point the next frame's hit test will use for this
  // clay: a step further across, and where it is now in height. True when
  // the aim reaches it.
  bool Aim(const ClayState& c, const PlayState& ps) {
    const ShooterSlot& s = ps.Shooter();
    const float errX = c.x + 2 * c.vx + 8 - (ps.scrollX + 300);
    const float errY = c.y + 3 - (ps.scrollY + 196);
    const int mx = static_cast<int>(std::lround(300 + errX * s.gunSens));
    const int my = static_cast<int>(std::lround(170 + errY * s.gunSens * s.invertY));
    const int cx = std::clamp(mx, 21, 618), cy = std::clamp(my, 31, 368);
    platform_.QueueMouseMove(engine_.picMain().left + cx, engine_.picMain().top + cy);
    return cx == mx && cy == my;
  }

  void Steer(PlayState& ps, int presentations) {
    const long y = platform_.Yields();
    if (y == 30) Save("01_calibration");
    const bool waiting = ps.playActive == kTrue && ps.presentationStage == 0 && ps.clay[0].state == kLoaded &&
                         engine_.Labels().lblFieldInfo[0].Caption() != "Setting Traps...";
    if (waiting) Centre();
    if (waiting && calledFor_ != presentationsSeen_) {
      if (++waitFrames_ < 30) return;
      if (presentationsSeen_ == 0) Save("02_waiting");
      if (presentationsSeen_ >= presentations) {
        platform_.QueueKeyDown(plat::key::kEscape);
        return;
      }
      waitFrames_ = 0;
      calledFor_ = presentationsSeen_;
      Click(plat::kRightButton);
      return;
    }
    if (ps.presentationStage == 0 && calledFor_ == presentationsSeen_) {
      ++presentationsSeen_;  // a new presentation is being set up
      if (presentationsSeen_ == 2) Save("06_reload");
    }
    for (int slot = 0; slot < 2; ++slot) {
      const ClayState& c = ps.clay[slot];
      if (c.state != kInFlight) continue;
      if (ps.gunDown == 1) Click(plat::kRightButton);
      const bool onTarget = Aim(c, ps);
      // Settle on the line for a few frames, then fire.
      settled_ = onTarget ? settled_ + 1 : 0;
      if (settled_ > 3 && ps.shellsLeft > 0 && ps.gunDown == 0 && ps.shotFired == 0) {
        Save("03_aimed_" + std::to_string(shots_));
        Click(plat::kLeftButton);
        ++shots_;
        shotYield_ = y;
      }
      break;
    }
    if (shotYield_ && y == shotYield_ + 3) Save("04_break_" + std::to_string(shots_));
    if (shotYield_ && y == shotYield_ + 8) Save("05_shell_" + std::to_string(shots_));
  }

  void Centre() {
    platform_.QueueMouseMove(engine_.picMain().left + 300, engine_.picMain().top + 170);
  }

  void Click(int button) {
    const plat::Point p = platform_.GetCursorPos();
    platform_.QueueClick(button, p.x, p.y);
  }

  plat::HeadlessPlatform platform_;
  plat::IniStore ini_;
  plat::Screen screen_;
  TestEngine engine_;
  std::string framesDir_;
  int presentationsSeen_ = 0, calledFor_ = -1, waitFrames_ = 0, shots_ = 0;
  long shotYield_ = 0;
  int settled_ = 0;
};

TEST(ShowcaseTest, SteadyShooterBreaksTargetsOnARealField) {
  Showcase show;
  if (!show.ArtLoaded()) GTEST_SKIP() << "no generated artwork in " << PEL_BIN_DIR;
  PlayState& ps = show.engine().State();
  ps.allowedTypes = {0, 1, 1, 1, 0, 1};
  ShooterSlot& s = ps.Shooter();
  s.SetName("Steady");
  s.gunSens = 8;
  s.choke = 14;
  s.hintLine = s.trapHint = 1;
  show.Play(1, 8);
  EXPECT_TRUE(show.platform().MessageBoxes().empty());
  EXPECT_GE(s.thrown, 8);
  EXPECT_GT(s.hit, 0);  // whatever the fields look like, a steady shooter breaks some
}

}  // namespace
}  // namespace play
