// Watching a presentation again: the kept inputs played over the kept start
// reach exactly what the shooter met, slowly, and the reload goes on after.
#include <cmath>

#include "play/test_fixture.h"

namespace play::testing {
namespace {

// What a presentation came to: the counters and the world with its marks.
struct Result {
  std::int32_t thrown = -1, hit = -1;
  std::uint64_t world = 0;
  double clock = 0;
  bool operator==(const Result& o) const { return thrown == o.thrown && hit == o.hit && world == o.world; }
};

// A shooter who calls a Simultaneous pair, mounts once it is out, swings a
// little, fires the first barrel as a clay crosses the shot point and the
// second three frames later; in the reload, `onReload` acts.
class WatchAgainTest : public EngineTest {
 protected:
  WatchAgainTest() {
    AllowOnly(kSimultaneous);
    shooter().choke = 8;
    shooter().tracking = 1;
    shooter().patterning = 1;
    engine_.Hooks().replayEnded = [this] {
      replayed_ = Now();
      inReplay_ = false;
    };
    platform_.SetYieldHook([this] { Steer(); });
  }
  Result Now() {
    return {shooter().thrown, shooter().hit, PictureHash(engine_.picMask().Canvas()), platform_.Clock()};
  }
  void Steer() {
    ++yields_;
    if (inReplay_) {
      if (stopAfter_ > 0 && --stopAfter_ == 0) Click(plat::kLeftButton);
      return;
    }
    if (done_) return;
    if (!platform_.Cursor().confined) return;
    if (phase_ == 0 && ReadyForCall()) {
      phase_ = 1;
      callAt_ = platform_.Clock();
      Click(plat::kRightButton);
    } else if (phase_ == 1 && ps().gunDown == 1 && ps().releasePending == 0 && ps().clay[0].state == kInFlight) {
      phase_ = 2;
      Click(plat::kRightButton);
    } else if (phase_ == 2 && ps().gunDown == 0) {
      Move(306, 168);  // a small swing: the aim trail shows it
      const float shotY = ps().scrollY + 196;
      for (const ClayState& c : ps().clay)
        if (c.state == kInFlight && std::abs(c.y + 3 - shotY) < 15) {
          phase_ = 3;
          Click(plat::kLeftButton);
          break;
        }
    } else if (phase_ >= 3 && phase_ < 6) {
      if (++phase_ == 6) Click(plat::kLeftButton);
    } else if (phase_ == 6 && labels().lblFieldInfo[0].Caption() == "Setting Traps...") {
      phase_ = 7;
      live_ = Now();
      hint_ = labels().lblFieldInfo[1].Caption();
      onReload_();
    } else if (phase_ == 7 && !inReplay_ && ReadyForCall()) {
      done_ = true;
      afterReload_ = Now();
      Escape();
    }
  }
  void AskForReplay() {
    inReplay_ = true;
    askedAt_ = platform_.Clock();
    Key('r');
  }

  std::function<void()> onReload_ = [this] { AskForReplay(); };
  int phase_ = 0;
  long yields_ = 0;
  int stopAfter_ = 0;  // > 0: a click that many yields into the replay
  bool inReplay_ = false, done_ = false;
  double callAt_ = 0, askedAt_ = 0;
  std::string hint_;
  Result live_, replayed_, afterReload_;
};

TEST_F(WatchAgainTest, ReplayReachesTheRecordedOutcomeSlowlyAndTheReloadGoesOn) {
  ASSERT_TRUE(engine_.PlayPractice(1));
  ASSERT_TRUE(done_) << "the scripted presentation did not come round: phase " << phase_ << " replay " << inReplay_
                      << " live " << live_.thrown << "/" << live_.hit << " replayed " << replayed_.thrown << " yields "
                      << yields_;
  EXPECT_EQ(live_.thrown, 2);
  EXPECT_EQ(live_.hit, 1);  // one broken, one missed: something to watch
  EXPECT_EQ(hint_, "... R: watch it again");
  EXPECT_EQ(replayed_, live_) << "replayed " << replayed_.thrown << "/" << replayed_.hit << " live " << live_.thrown
                              << "/" << live_.hit;
  // A quarter of the speed: the replay takes about four times the
  // presentation (which began a moment before the call).
  EXPECT_GT(replayed_.clock - askedAt_, 3.5 * (live_.clock - callAt_));
  // The live play is back as it was, and the next presentation comes.
  EXPECT_EQ(afterReload_, live_);
}

TEST_F(WatchAgainTest, AClickEndsTheReplayAndTheReloadGoesOn) {
  stopAfter_ = 10;
  ASSERT_TRUE(engine_.PlayPractice(1));
  ASSERT_TRUE(done_);
  EXPECT_LT(replayed_.clock - askedAt_, 1.0);  // stopped early
  EXPECT_EQ(afterReload_, live_);
  EXPECT_EQ(labels().lblMode.Caption(), "Practice");
}

TEST_F(WatchAgainTest, NothingToWatchAfterABreakOfEveryTarget) {
  // The same presentation, but the reload's R is asked for when every
  // target broke: simulated by a hit count that covers the thrown ones.
  onReload_ = [this] {
    Key('r');
  };
  shooter().choke = 400;  // a pattern that cannot miss
  ASSERT_TRUE(engine_.PlayPractice(1));
  ASSERT_TRUE(done_);
  EXPECT_EQ(live_.hit, live_.thrown);
  EXPECT_EQ(hint_, "...");
  EXPECT_EQ(replayed_.thrown, -1);  // no replay
}

}  // namespace
}  // namespace play::testing
