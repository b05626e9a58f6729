// Watching a presentation again: the kept inputs played over the kept start
// reach exactly what the shooter met, slowly, and the reload goes on after.
#include <cmath>
#include <set>
#include <string>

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
      const CaptionBand& band = engine_.Captions().Band();
      if (band.Showing()) replayCaptions_.insert(band.Label().Caption());
      if (stopAfter_ > 0 && --stopAfter_ == 0) Click(plat::kLeftButton);
      if (holdR_) platform_.QueueKeyRepeat('R', 'r');  // the keyboard repeats the R still held
      return;
    }
    if (done_) return;
    if (!platform_.Cursor().confined) return;
    if (phase_ == 0 && ReadyForCall()) {
      if (readyAt_ < 0) readyAt_ = platform_.Clock();
      if (platform_.Clock() - readyAt_ < standFor_) return;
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
      ++phase_;
      if (betweenShots_) betweenShots_(phase_);
      if (phase_ == 6) Click(plat::kLeftButton);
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

  // Pixels of the world that differ from its bare picture: the marks.
  long Marks() {
    const plat::Surface& canvas = engine_.picMask().Canvas();
    const plat::Surface& bare = engine_.picMask().Picture();
    long n = 0;
    for (int y = 0; y < canvas.Height(); ++y)
      for (int x = 0; x < canvas.Width(); ++x) n += canvas.Row(y)[x] != bare.Row(y)[x];
    return n;
  }
  // 'S' (the classic Freeze key) and the pad's Back rebound to clearing the
  // drawing; `press` presses one of them between the two shots. Live, the
  // first shot's pattern and the trails so far go; watched again, the
  // presentation meets the same clearing at the same frame.
  void ClearBetweenShots(const std::function<void()>& press) {
    Bindings& b = engine_.Controls();
    ASSERT_EQ(b.Set(Action::ClearDrawing, Column::Key, 'S').kind, Bindings::Change::Kind::Swapped);
    ASSERT_EQ(b.Set(Action::ClearDrawing, Column::Pad, PadCode(plat::PadButton::Back)).kind,
              Bindings::Change::Kind::Set);
    long before = -1, after = -1;
    betweenShots_ = [&](int phase) {
      if (phase == 5) {
        before = Marks();
        press();
      } else if (phase == 6) {
        after = Marks();
      }
    };
    ASSERT_TRUE(engine_.PlayPractice(1));
    ASSERT_TRUE(done_);
    EXPECT_EQ(live_.hit, 1);
    EXPECT_LT(after, before / 2) << "the pattern and trails were cleared";
    EXPECT_EQ(replayed_, live_);
    EXPECT_EQ(afterReload_, live_);
  }

  std::function<void()> onReload_ = [this] { AskForReplay(); };
  std::function<void(int phase)> betweenShots_;  // phases 4..6, the frames after the first shot
  int phase_ = 0;
  long yields_ = 0;
  int stopAfter_ = 0;  // > 0: a click that many yields into the replay
  bool inReplay_ = false, done_ = false;
  bool holdR_ = false;  // R stays down through the replay
  double callAt_ = 0, askedAt_ = 0;
  double standFor_ = 0, readyAt_ = -1;  // seconds the shooter stands, ready, before calling
  std::string hint_;
  std::set<std::string> replayCaptions_;  // shown on the caption band during the replay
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

// A shooter who stood long before calling watches from the call: the
// wait passes unseen and unslowed (here at the test clock's pace of a frame
// a yield), what follows at a quarter of its speed.
TEST_F(WatchAgainTest, ALongWaitBeforeTheCallIsNotWatchedAgain) {
  standFor_ = 20;
  ASSERT_TRUE(engine_.PlayPractice(1));
  ASSERT_TRUE(done_);
  EXPECT_EQ(replayed_, live_);
  const double played = live_.clock - callAt_, watched = replayed_.clock - askedAt_;
  EXPECT_GT(watched, 3.5 * played);
  EXPECT_LT(watched, 4.5 * played + 1.5 * standFor_);  // four times the stand as well is over 80 s
}

// With captions on, the replay's sounds are captioned as the play's were,
// and the captions change nothing of what it reaches.
TEST_F(WatchAgainTest, TheReplayIsCaptionedAndReachesTheSameOutcome) {
  ps().showCaptions = kTrue;
  ASSERT_TRUE(engine_.PlayPractice(1));
  ASSERT_TRUE(done_);
  EXPECT_EQ(replayed_, live_);
  EXPECT_EQ(afterReload_, live_);
  EXPECT_EQ(replayCaptions_.count("Pull!"), 1u);
  EXPECT_EQ(replayCaptions_.count("Two clays - from the left") + replayCaptions_.count("Two clays - from the right"), 1u);
}

TEST_F(WatchAgainTest, AClickEndsTheReplayAndTheReloadGoesOn) {
  stopAfter_ = 10;
  ASSERT_TRUE(engine_.PlayPractice(1));
  ASSERT_TRUE(done_);
  EXPECT_LT(replayed_.clock - askedAt_, 1.0);  // stopped early
  EXPECT_EQ(afterReload_, live_);
  EXPECT_EQ(labels().lblMode.Caption(), "Practice");
}

// R held down after asking: its repeats neither stop the replay nor ask
// again.
TEST_F(WatchAgainTest, TheRepeatsOfAHeldRLetTheReplayRun) {
  holdR_ = true;
  ASSERT_TRUE(engine_.PlayPractice(1));
  ASSERT_TRUE(done_);
  EXPECT_EQ(replayed_, live_) << "replayed " << replayed_.thrown << "/" << replayed_.hit;
  EXPECT_GT(replayed_.clock - askedAt_, 3.5 * (live_.clock - callAt_));
  EXPECT_EQ(afterReload_, live_);
}

TEST_F(WatchAgainTest, AReboundKeyActsAtTheSameFrameWhenWatchedAgain) {
  ClearBetweenShots([this] { Key('s'); });
}

TEST_F(WatchAgainTest, AReboundPadButtonActsAtTheSameFrameWhenWatchedAgain) {
  ClearBetweenShots([this] {
    platform_.QueuePadConnect();
    platform_.QueuePadPress(plat::PadButton::Back);
  });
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

// Watch Again is an action like the others: the reload names the input it
// is bound to, that input asks for the replay, and the classic R and Y ask
// for nothing once it has moved.
class WatchAgainBound;
struct WatchBinding {
  const char* what;
  std::function<void(Bindings&)> bind;
  std::function<void(WatchAgainBound&)> press;  // in the reload
  const char* hint;
  bool replays;
};
void PrintTo(const WatchBinding& c, std::ostream* os) { *os << c.what; }

class WatchAgainBound : public WatchAgainTest, public ::testing::WithParamInterface<WatchBinding> {
 public:
  void Type(char c) { Key(c); }
  void KeyDown(int keyCode) { platform_.QueueKeyDown(keyCode); }
  void Button(int button) { Click(button); }
  void PressPad(plat::PadButton button) {
    platform_.QueuePadConnect();
    platform_.QueuePadPress(button);
  }
};

TEST_P(WatchAgainBound, TheReloadNamesTheBoundInputAndItAlone) {
  const WatchBinding& c = GetParam();
  c.bind(engine_.Controls());
  onReload_ = [this, &c] {
    if (c.replays) {
      inReplay_ = true;
      askedAt_ = platform_.Clock();
    }
    c.press(*this);
  };
  ASSERT_TRUE(engine_.PlayPractice(1));
  ASSERT_TRUE(done_);
  EXPECT_EQ(hint_, c.hint);
  if (c.replays) {
    EXPECT_EQ(replayed_, live_);
  } else {
    EXPECT_EQ(replayed_.thrown, -1) << "no replay";
  }
  EXPECT_EQ(afterReload_, live_);
}

using P = plat::PadButton;
const WatchBinding kWatchBindings[] = {
    {"the classic R", [](Bindings&) {}, [](WatchAgainBound& t) { t.Type('r'); }, "... R: watch it again", true},
    {"the classic Y", [](Bindings&) {}, [](WatchAgainBound& t) { t.PressPad(P::Y); },
     "... R: watch it again", true},
    {"moved to W: W asks", [](Bindings& b) { b.Set(Action::WatchAgain, Column::Key, 'W'); },
     [](WatchAgainBound& t) { t.Type('w'); }, "... W: watch it again", true},
    {"moved to W: R asks nothing", [](Bindings& b) { b.Set(Action::WatchAgain, Column::Key, 'W'); },
     [](WatchAgainBound& t) { t.Type('r'); }, "... W: watch it again", false},
    {"on the comma", [](Bindings& b) { b.Set(Action::WatchAgain, Column::Key, ','); },  // swapped with SensUp
     [](WatchAgainBound& t) { t.Type(','); }, "... Comma: watch it again", true},
    {"on Enter, which otherwise answers the reload",
     [](Bindings& b) { b.Set(Action::WatchAgain, Column::Key, kNamedKey + plat::key::kReturn); },
     [](WatchAgainBound& t) { t.KeyDown(plat::key::kReturn); }, "... Enter: watch it again", true},
    {"the pad's Y moved to D-pad Up: Y asks nothing",
     [](Bindings& b) { b.Set(Action::WatchAgain, Column::Pad, PadCode(P::DpadUp)); },
     [](WatchAgainBound& t) { t.PressPad(P::Y); }, "... R: watch it again", false},
    {"the pad's Y moved to D-pad Up: D-pad Up asks",
     [](Bindings& b) { b.Set(Action::WatchAgain, Column::Pad, PadCode(P::DpadUp)); },
     [](WatchAgainBound& t) { t.PressPad(P::DpadUp); }, "... R: watch it again", true},
    {"no key: the middle button",
     [](Bindings& b) {
       b.Set(Action::WatchAgain, Column::Key, kUnbound);
       b.Set(Action::WatchAgain, Column::Mouse, plat::kMiddleButton);
     },
     [](WatchAgainBound& t) { t.Button(plat::kMiddleButton); }, "... Middle Button: watch it again", true},
    {"the pad alone", [](Bindings& b) { b.Set(Action::WatchAgain, Column::Key, kUnbound); },
     [](WatchAgainBound& t) { t.Type('r'); }, "... Pad Y: watch it again", false},
};
INSTANTIATE_TEST_SUITE_P(Inputs, WatchAgainBound, ::testing::ValuesIn(kWatchBindings));

}  // namespace
}  // namespace play::testing
