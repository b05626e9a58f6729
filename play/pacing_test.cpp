// The play loops keep one pace on fast displays: a 144 Hz or 240 Hz refresh
// gives the same frames a second, the same calibration and the same pan a
// second as 60 Hz.
#include <cmath>

#include "play/test_fixture.h"

namespace play::testing {
namespace {

struct Pace {
  float speedFactor = 0;     // the calibration's 45 frames, seconds
  double framesPerSecond = 0;
  double panPerSecond = 0;   // world px
};

// An engine on a display of `hz` refresh, on a machine fast enough that a
// frame's work takes 2 ms.
class PacedRig : public EngineTest {
 public:
  explicit PacedRig(double hz) : EngineTest(Options(hz)) {}
  void TestBody() override {}

  Pace Measure() {
    engine_.picMain().visible = true;
    menu_.visible = false;
    ps().scrollX = 200;
    ps().scrollY = 300;
    platform_.Present();
    engine_.CalibrateSpeed();
    Pace pace;
    pace.speedFactor = ps().speedFactor;
    // Aim a little right of the view's middle and level: the view pans right.
    Move(330, 198);
    platform_.DoEvents();
    ps().scrollX = 200;
    ps().presentationStage = 1;
    const double start = platform_.Clock();
    int frames = 0;
    while (platform_.Clock() - start < 2.0) {
      engine_.FrameStep(280);
      ++frames;
    }
    const double seconds = platform_.Clock() - start;
    pace.framesPerSecond = frames / seconds;
    pace.panPerSecond = (ps().scrollX - 200) / seconds;
    return pace;
  }

 private:
  static plat::HeadlessPlatform::Options Options(double hz) {
    plat::HeadlessPlatform::Options o;
    o.frameTime = 0.002;
    o.refreshRate = hz;
    return o;
  }
};

TEST(Pacing, FastDisplaysKeepTheSixtyHertzPace) {
  const Pace reference = PacedRig(60).Measure();
  EXPECT_NEAR(reference.framesPerSecond, 60, 1);
  EXPECT_NEAR(reference.speedFactor, 0.75, 0.02);  // 45 frames at 60 a second
  EXPECT_GT(reference.panPerSecond, 10);
  for (double hz : {144.0, 240.0}) {
    const Pace p = PacedRig(hz).Measure();
    EXPECT_NEAR(p.framesPerSecond, reference.framesPerSecond, 1) << hz;
    EXPECT_NEAR(p.speedFactor, reference.speedFactor, 0.02) << hz;
    EXPECT_NEAR(p.panPerSecond, reference.panPerSecond, std::abs(reference.panPerSecond) * 0.03) << hz;
  }
}

}  // namespace
}  // namespace play::testing
