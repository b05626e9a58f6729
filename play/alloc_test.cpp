// A frame of play allocates nothing: every operator new of the test binary
// is counted while a frame step with everything on screen runs.
#include "testing/counting_new.h"
#include "play/test_fixture.h"

namespace play::testing {
namespace {

using plat::testing::allocations;
using plat::testing::counting;

class AllocationTest : public EngineTest {};

TEST_F(AllocationTest, FrameStepAllocatesNothing) {
  engine_.LoadSounds();
  ASSERT_TRUE(engine_.LoadField());
  engine_.StartLoop();
  ShooterSlot& s = shooter();
  s.tracking = s.hintLine = s.trapHint = s.patterning = 1;
  s.choke = 14;
  PlayState& p = ps();
  p.speedFactor = 0.05f;  // slow: everything stays on screen for the whole run
  p.playActive = kTrue;
  p.firstTrap = 0;
  p.secondTrap = 1;
  auto launch = [&](int slot, float x, float y) {
    p.clay[slot] = ClayState{kInFlight, x, y, 1, 1, -0.001f, 0.001f, 480, 12, 0, 0, 790, 0};
  };
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      // Keep both puffs and the chips animating, a shot resolving now and then.
      for (auto& puff : p.breakPuffs)
        if (puff.state != kAnimating) puff = EffectSprite{kAnimating, 750, 420, 1, 1, 0, 0};
      if (i % 8 == 0) {
        p.gunDown = 0;
        p.shellsLeft = 2;
        p.shotX = 100;  // far from the clays: a miss
        p.shotFired = 1;
      }
      p.presentationStage = static_cast<std::int16_t>(i % 2);  // locators every other frame
      engine_.FrameStep(280);
    }
  };
  launch(0, 700, 400);
  launch(1, 900, 450);
  platform_.QueueMouseMove(WinX(310), WinY(175));
  frames(30);  // warm-up: text runs and buffers reach their sizes
  launch(0, 700, 400);
  launch(1, 900, 450);
  const std::size_t soundsBefore = platform_.Sounds().size();
  counting = true;
  int* volatile probe = new int(1);  // the counter itself works
  delete probe;
  counting = false;
  ASSERT_EQ(allocations, 1);
  allocations = 0;
  counting = true;
  frames(60);
  counting = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(p.clay[0].state, kInFlight);
  EXPECT_EQ(p.clay[1].state, kInFlight);
  EXPECT_EQ(platform_.Sounds().size(), soundsBefore);  // nothing the platform logs
}

}  // namespace
}  // namespace play::testing
