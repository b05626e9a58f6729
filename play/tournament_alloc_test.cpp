// The screens between shooters and fields allocate nothing per frame: every
// operator new of this test binary is counted while they wait for the click.
#include "testing/counting_new.h"
#include "play/tournament_fixture.h"

namespace play::testing {
namespace {

using plat::testing::allocations;
using plat::testing::counting;

class AnnounceAllocationTest : public TournamentTest {};

TEST_F(AnnounceAllocationTest, BetweenScreensAllocateNothingWhileTheyWait) {
  engine_.LoadSounds();
  ASSERT_TRUE(engine_.LoadField());
  ps().playActive = 0;
  for (auto announce : {&Tournament::AnnounceNextPlayer, &Tournament::AnnounceNextStation}) {
    int frame = 0;
    long counted = -1;
    platform_.SetYieldHook([&] {
      ++frame;
      if (frame == 2) Move(400, 250);  // the view swings while the screen waits
      if (frame == 30) {
        allocations = 0;
        counting = true;
      }
      if (frame == 90) {
        counting = false;
        counted = allocations;
        Click(plat::kLeftButton);
      }
    });
    ps().scrollX = 500;
    const float scrollBefore = ps().scrollX;
    (tournament_.*announce)();
    EXPECT_EQ(counted, 0);
    EXPECT_GT(ps().scrollX, scrollBefore);
    EXPECT_EQ(ps().continueRequested, 0);
  }
}

}  // namespace
}  // namespace play::testing
