// The speed calibration: the factor from 45 timed frames, the stored frame
// rate with and without "Tweak", the guard against a clock that saw no time.
#include <cmath>

#include "play/play_math.h"
#include "play/test_fixture.h"
#include "play/targets.h"
#include "layout/sheet_layout.h"
#include "layout/picture_sizes.h"

namespace play::testing {
namespace {

class CalibrationTest : public EngineTest {
 protected:
  explicit CalibrationTest(const plat::HeadlessPlatform::Options& o = {}) : EngineTest(o) {}
  void SetUp() override {
    engine_.picMain().visible = true;
    menu_.visible = false;
    ps().scrollX = 500;
    ps().scrollY = 300;
    platform_.Present();  // the frames alone are timed: no stray yield first
  }
  std::string Setting(const char* key) { return ini_.ReadString("Settings", key, "(none)"); }
};

TEST_F(CalibrationTest, FortyFiveFramesASecondGiveFactorOneAndNinety) {
  engine_.CalibrateSpeed();
  EXPECT_NEAR(ps().speedFactor, 1.0f, 1e-5);
  EXPECT_EQ(ps().speedTweak, 45);
  EXPECT_EQ(ini_.ReadInt("Settings", "FPS", 0), 90 - (std::stof(Setting("FPS")) < 90));
  EXPECT_NEAR(std::stof(Setting("FPS")), 90, 1e-3);
  EXPECT_NEAR(std::stof(Setting("TimeBase")), 1.0, 1e-5);
  EXPECT_EQ(ps().gunHeight, 200);  // a mounted gun comes up from 300, 10 px a frame
}

TEST_F(CalibrationTest, TweakScalesOnlyTheStoredFigure) {
  struct Case {
    const char* tweak;
    float fps;
  } cases[] = {{"30", 60}, {"0", 90}, {"-45", -90}, {"90", 180}};
  for (const Case& k : cases) {
    plat::WriteSetting(ini_, "Settings", "Tweak", k.tweak);
    platform_.Present();
    engine_.CalibrateSpeed();
    EXPECT_NEAR(ps().speedFactor, 1.0f, 1e-5) << k.tweak;
    EXPECT_NEAR(std::stof(Setting("FPS")), k.fps, 1e-3) << k.tweak;
  }
}

TEST_F(CalibrationTest, CapturesTheMouseAndCentresTheCursor) {
  engine_.CalibrateSpeed();
  const plat::CursorState& c = platform_.Cursor();
  EXPECT_TRUE(c.confined);
  EXPECT_LT(c.counter, 0);
  ASSERT_FALSE(c.warps.empty());
  EXPECT_EQ(c.warps.front().x, WinX(300));
  EXPECT_EQ(c.warps.front().y, WinY(220));
  // The cursor's move at (300, 220) aims 50 px low: the view drifted down.
  EXPECT_GT(ps().scrollY, 300);
}

TEST_F(CalibrationTest, LoadingBannerShowsOverTheView) {
  plat::Surface sheet = PlainSheet();
  plat::FillRect(sheet, layout::sheet::kLoadingBanner, plat::Rgb(0, 120, 0));
  engine_.SetArt(sheet, plat::Surface(layout::kScreenWidth, layout::kScreenHeight));
  engine_.CalibrateSpeed();
  const int x = 20 + Nearest(ps().aimDX + 190.0f) + 5, y = 30 + Nearest(ps().aimDY + 140.0f) + 5;
  EXPECT_EQ(engine_.picMain().Pixels().Get(x, y), plat::Rgb(0, 120, 0));
}

TEST_F(CalibrationTest, AClayStillInFlightLeavesNoTrail) {
  shooter().tracking = 1;
  ClayState& c = ps().clay[0];
  c.state = kInFlight;
  c.x = 700;
  c.y = 300;
  c.vx = 3;
  c.groundY = 500;
  const plat::Surface before = engine_.picMask().Canvas();
  engine_.CalibrateSpeed();
  EXPECT_GT(ps().clay[0].x, 700.0f);  // it flew
  EXPECT_TRUE(engine_.picMask().Canvas() == before);
}

plat::HeadlessPlatform::Options BoxesTake20Seconds() {
  plat::HeadlessPlatform::Options o;
  o.boxAnswerSeconds = 20;
  return o;
}

class HeldCalibrationTest : public CalibrationTest {
 protected:
  HeldCalibrationTest() : CalibrationTest(BoxesTake20Seconds()) {}
};

// What holds the warm-up (a box the player takes 20 s to answer, a stall of
// the whole machine) is not the game's pace: the factor stays that of the
// 45 frames at 45 a second.
TEST_F(HeldCalibrationTest, HeldAndStalledTimeDoNotCount) {
  struct Case {
    const char* what;
    int boxes;          // boxes shown during the warm-up, 20 s each
    double stall;       // s, one frame held up by the machine
  } cases[] = {{"nothing", 0, 0}, {"a box", 1, 0}, {"three boxes", 3, 0}, {"a stall", 0, 5},
               {"a box and a stall", 1, 2}};
  for (const Case& k : cases) {
    long yield = 0;
    platform_.SetYieldHook([&] {
      if (++yield == 10) {
        for (int i = 0; i < k.boxes; ++i) platform_.ShowMessageBox({"Loading", "Pellory"});
        if (k.stall > 0) platform_.Pause(k.stall);
      }
    });
    const double start = platform_.Clock();
    engine_.CalibrateSpeed();
    EXPECT_GT(platform_.Clock() - start, 20.0 * k.boxes + k.stall) << k.what;
    EXPECT_NEAR(ps().speedFactor, 1.0f, 1e-4) << k.what;
    EXPECT_NEAR(std::stof(Setting("TimeBase")), 1.0, 1e-4) << k.what;
    platform_.SetYieldHook({});
    platform_.Present();
  }
}

plat::HeadlessPlatform::Options SlowFrames() {
  plat::HeadlessPlatform::Options o;
  o.frameTime = 0.5;
  return o;
}

class SlowMachineTest : public CalibrationTest {
 protected:
  SlowMachineTest() : CalibrationTest(SlowFrames()) {}
};

TEST_F(SlowMachineTest, EveryFrameSlowIsTheMachinesPace) {
  engine_.CalibrateSpeed();
  EXPECT_NEAR(ps().speedFactor, 22.5f, 1e-3);
}

plat::HeadlessPlatform::Options FrozenClock() {
  plat::HeadlessPlatform::Options o;
  o.frameTime = 0;
  return o;
}

class FrozenClockTest : public CalibrationTest {
 protected:
  FrozenClockTest() : CalibrationTest(FrozenClock()) {}
};

TEST_F(FrozenClockTest, NoMeasuredTimeStillGivesAPositiveFactor) {
  engine_.CalibrateSpeed();
  EXPECT_GT(ps().speedFactor, 0);
  EXPECT_TRUE(std::isfinite(std::stof(Setting("FPS"))));
  EXPECT_GT(std::stof(Setting("FPS")), 0);
  // Clays launched now still move.
  ps().traps[0] = {100, 700, 4, 10, 690, 2, 0};
  LoadFirstTarget(ps(), 0, false, platform_.Rng());
  EXPECT_GT(ps().clay[0].vx, 0);
}

}  // namespace
}  // namespace play::testing
