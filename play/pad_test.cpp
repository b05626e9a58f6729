// The game pad as the gun: the stick's aim rates, a practice shot with the
// pad alone, the pad going away mid-swing, the mouse and the stick taking
// turns, and A answering a banner.
#include "play/pad.h"

#include <cmath>
#include <limits>

#include "play/test_fixture.h"

namespace play::testing {
namespace {

using plat::PadAxis;
using plat::PadButton;

// The pointer's aim at the play view's edges, where play confines it.
constexpr float kLeftEdge = kViewLeft, kRightEdge = kViewLeft + kViewWidth - 1;
constexpr float kTopEdge = kViewTop, kBottomEdge = kViewTop + kViewHeight - 1;

TEST(StickAim, RatesFromDeadZoneToTheMouseAtTheViewEdge) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float half = kStickDeadZone + (1 - kStickDeadZone) / 2;  // half-way out of the dead zone
  struct Case {
    const char* what;
    float x, y;
    int gunSens, invertY;
    AimRates want;
  };
  const AimRates right = PointerAimRates(kRightEdge, kAimCentreY, 8, 1);
  const Case cases[] = {
      {"centre", 0, 0, 8, 1, {0, 0}},
      {"inside the dead zone", 0.1f, -0.1f, 8, 1, {0, 0}},
      {"on its edge", kStickDeadZone, 0, 8, 1, {0, 0}},
      {"full right: the mouse at the right edge", 1, 0, 8, 1, right},
      {"full left", -1, 0, 8, 1, PointerAimRates(kLeftEdge, kAimCentreY, 8, 1)},
      {"full up", 0, -1, 8, 1, PointerAimRates(kAimCentreX, kTopEdge, 8, 1)},
      {"full down", 0, 1, 8, 1, PointerAimRates(kAimCentreX, kBottomEdge, 8, 1)},
      {"half-way out pans half", half, 0, 8, 1, {right.dx / 2, 0}},
      {"inverted: down aims up", 0, 1, 8, -1, PointerAimRates(kAimCentreX, kBottomEdge, 8, -1)},
      {"sensitivity 16 pans half as fast", 1, 0, 16, 1, {right.dx / 2, 0}},
      {"sensitivity 5, inverted, up", 0, -1, 5, -1, PointerAimRates(kAimCentreX, kTopEdge, 5, -1)},
      {"past full counts as full", 4, 0, 8, 1, right},
      {"a reading that is not a number is rest", nan, nan, 8, 1, {0, 0}},
      {"not a number beside full right", 1, nan, 8, 1, right},
      {"a diagonal reaches no edge on its own", 0.7071f, 0.7071f, 8, 1,
       PointerAimRates(kAimCentreX + 0.7071f * (kRightEdge - kAimCentreX),
                       kAimCentreY + 0.7071f * (kBottomEdge - kAimCentreY), 8, 1)},
  };
  for (const Case& c : cases) {
    const AimRates got = StickAimRates(c.x, c.y, c.gunSens, c.invertY);
    EXPECT_NEAR(got.dx, c.want.dx, 0.01f) << c.what;
    EXPECT_NEAR(got.dy, c.want.dy, 0.01f) << c.what;
  }
  // The mouse's own numbers at the edges, so the table above cannot agree
  // with a wrong pointer rate.
  EXPECT_FLOAT_EQ(right.dx, 319.0f / 8);
  EXPECT_FLOAT_EQ(PointerAimRates(kLeftEdge, kTopEdge, 8, -1).dx, -280.0f / 8);
  EXPECT_FLOAT_EQ(PointerAimRates(kLeftEdge, kTopEdge, 8, -1).dy, 140.0f / 8);
}

class PadPracticeTest : public EngineTest {
 protected:
  PadPracticeTest() {
    // A Single drifting right: the stick has to swing with it.
    WriteField({{792, 700, 2, 12, 690, 2, 0}});
    AllowOnly(kSingle);
    platform_.QueuePadConnect();
  }
  void Press(PadButton b) { platform_.QueuePadPress(b); }
  // Steers the stick so that the next frame's hit test meets the clay of
  // slot 0 (a step further across, where it is now in height); true when
  // the stick reaches that aim.
  bool SteerStick() {
    const ClayState& c = ps().clay[0];
    const ShooterSlot& s = shooter();
    const float errX = c.x + 2 * c.vx + 8 - (ps().scrollX + kAimCentreX);
    const float errY = c.y + 3 - (ps().scrollY + 196);
    // The deflection that pans errX, errY, out of the dead zone again.
    const float u = errX * s.gunSens / (errX < 0 ? kAimCentreX - kLeftEdge : kRightEdge - kAimCentreX);
    const float v = errY * s.gunSens * s.invertY / (errY < 0 ? kAimCentreY - kTopEdge : kBottomEdge - kAimCentreY);
    const float shaped = std::hypot(u, v);
    if (shaped == 0 || shaped > 1) return false;
    const float raw = (kStickDeadZone + shaped * (1 - kStickDeadZone)) / shaped;
    platform_.QueuePadAxis(PadAxis::LeftX, u * raw);
    platform_.QueuePadAxis(PadAxis::LeftY, v * raw);
    return true;
  }
  int Shots() const { return Started("s000.wav"); }
};

TEST_F(PadPracticeTest, CalledMountedSwungFiredAndBrokenWithThePadAlone) {
  std::string statusAtMount;
  float swingAtShot = 0;
  AimRates aimAtCall{-1, -1};
  plat::Point warpAtCall;
  script_.Add("call", [this] { return ReadyForCall(); }, [&] {
    aimAtCall = {ps().aimDX, ps().aimDY};
    warpAtCall = platform_.Cursor().warps.back();
    Press(PadButton::LeftTrigger);
  });
  script_.Add("mount", [this] { return ps().clay[0].state == kInFlight; }, [this] { Press(PadButton::X); });
  // The stick follows the clay; once its swing has reached the gun, fire.
  script_.Add("swing and fire", [this] {
    return ps().gunDown == 0 && SteerStick() && ps().stickAims == kTrue && ps().aimDX > 0 && ps().clay[0].y < 560;
  }, [&] {
    statusAtMount = labels().lblStatus.Caption();
    swingAtShot = ps().aimDX;
    Press(PadButton::RightTrigger);
  });
  script_.Add("next presentation", [this] { return ReadyForCall(); }, [this] { Press(PadButton::Start); });

  engine_.PlayPractice(1);

  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  // The calibration put the hidden pointer off the aim centre; with a pad
  // connected that did not swing the view.
  EXPECT_EQ(warpAtCall.y, WinY(220));
  EXPECT_EQ(aimAtCall.dx, 0);
  EXPECT_EQ(aimAtCall.dy, 0);
  EXPECT_EQ(statusAtMount, "Gun Shouldered");
  EXPECT_EQ(ps().stickAims, kTrue);
  EXPECT_GT(swingAtShot, 0);  // the stick swung the gun right with the clay
  EXPECT_EQ(shooter().thrown, 1);
  EXPECT_EQ(shooter().hit, 1);
  EXPECT_EQ(Shots(), 1);
  ASSERT_EQ(platform_.Rumbles().size(), 1u);
  EXPECT_EQ(platform_.Rumbles()[0].strength, kShotRumbleStrength);
  EXPECT_EQ(platform_.Rumbles()[0].seconds, kShotRumbleSeconds);
  EXPECT_EQ(ps().playActive, 0);  // Start ended the practice as Escape does
}

// The pad goes with the stick hard over and the trigger pulled half-way:
// the view stops panning, nothing fires, and it comes back quiet even with
// the trigger held.
TEST_F(PadPracticeTest, GoneMidSwingStopsTheAimAndFiresNothing) {
  float scrollAtLoss = -1, scrollLater = -2, aimAfter = 1;
  int shotsAtLoss = -1;
  long lossYield = 0;
  script_.Add("call", [this] { return ReadyForCall(); }, [this] { Press(PadButton::LeftTrigger); });
  script_.Add("mount", [this] { return ps().clay[0].state == kInFlight; }, [this] { Press(PadButton::X); });
  script_.Add("swing", [this] { return ps().gunDown == 0; }, [this] {
    platform_.QueuePadAxis(PadAxis::LeftX, 1);
    platform_.QueuePadAxis(PadAxis::RightTrigger, 0.4f);
  });
  script_.Add("gone", [this] { return ps().scrollX > 560; }, [&] {
    platform_.QueuePadDisconnect();
    lossYield = platform_.Yields();
  });
  script_.Add("after", [&] { return lossYield > 0 && platform_.Yields() == lossYield + 1; }, [&] {
    scrollAtLoss = ps().scrollX;
    aimAfter = ps().aimDX;
    shotsAtLoss = Shots();
    platform_.QueuePadConnect(0, 1);  // back, with the trigger fully pulled
    platform_.QueuePadAxis(PadAxis::RightTrigger, 1);
  });
  script_.Add("later", [&] { return platform_.Yields() == lossYield + 30; }, [&] {
    scrollLater = ps().scrollX;
    Escape();
  });

  engine_.PlayPractice(1);

  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(aimAfter, 0);
  EXPECT_EQ(scrollLater, scrollAtLoss);
  EXPECT_EQ(shotsAtLoss, 0);
  EXPECT_EQ(Shots(), 0);
  EXPECT_EQ(ps().shellsLeft, 2);
  EXPECT_EQ(ps().padConnected, kTrue);
}

// Whichever of the mouse and the stick moved last aims; a stick resting in
// its dead zone does not take the aim from the mouse.
TEST_F(EngineTest, TheMouseAndTheStickTakeTurnsAtTheAim) {
  shooter().gunSens = 10;
  engine_.Pad_Connection(true);
  engine_.Pad_Stick(1, 0);
  EXPECT_FLOAT_EQ(ps().aimDX, 31.9f);
  engine_.picMain_MouseMove(0, 0, 350, 170);
  EXPECT_FLOAT_EQ(ps().aimDX, 5);
  engine_.Pad_Stick(1, 0);  // the same reading again: the mouse keeps it
  EXPECT_FLOAT_EQ(ps().aimDX, 5);
  engine_.Pad_Stick(0.05f, 0.02f);  // let go: a move back to rest, which aims nothing
  EXPECT_FLOAT_EQ(ps().aimDX, 0);
  engine_.picMain_MouseMove(0, 0, 250, 170);
  for (float x : {0.04f, 0.0f, -0.1f}) engine_.Pad_Stick(x, 0.05f);  // trembling at rest
  EXPECT_FLOAT_EQ(ps().aimDX, -5);
  EXPECT_EQ(ps().stickAims, kFalse);
  engine_.Pad_Stick(-1, 0);
  EXPECT_FLOAT_EQ(ps().aimDX, -28);
  engine_.Pad_Connection(false);  // the stick was aiming: the aim stops
  EXPECT_FLOAT_EQ(ps().aimDX, 0);
  engine_.Pad_Connection(true);
  engine_.picMain_MouseMove(0, 0, 350, 170);
  engine_.Pad_Connection(false);  // the mouse aims: a pad going leaves it
  EXPECT_FLOAT_EQ(ps().aimDX, 5);
}

// "Click to Begin": A answers it as a click does; the triggers and the
// other buttons do not, and on the menu A does nothing at all.
TEST_F(EngineTest, AAnswersTheBannerAndNothingElseDoes) {
  engine_.LoadSounds();
  ASSERT_TRUE(engine_.LoadField());
  ps().playActive = 0;
  int frame = 0;
  long answeredAt = 0;
  platform_.SetYieldHook([&] {
    ++frame;
    if (frame == 2) platform_.QueuePadConnect();
    if (frame == 5) {
      for (PadButton b : {PadButton::RightTrigger, PadButton::LeftTrigger, PadButton::X, PadButton::Y})
        platform_.QueuePadPress(b);
    }
    if (frame == 20) platform_.QueuePadPress(PadButton::A);
    answeredAt = frame;
  });
  engine_.Announce(layout::sheet::kShooterReadyBanner, 190, 140);
  EXPECT_EQ(answeredAt, 20);
  EXPECT_EQ(Started("k001.wav"), 1);
  EXPECT_EQ(ps().continueRequested, 0);

  // Off the play view (the menu showing) A is no click.
  engine_.picMain().visible = false;
  platform_.SetYieldHook({});
  platform_.QueuePadPress(PadButton::A);
  platform_.DoEvents();
  EXPECT_EQ(Started("k001.wav"), 1);
  EXPECT_EQ(ps().continueRequested, 0);
}

}  // namespace
}  // namespace play::testing
