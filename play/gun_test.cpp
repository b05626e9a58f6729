// The gun: the square pattern, breaks and their effects, penalties, the
// early-mount holds, the buttons in each state of the gun.
#include "play/test_fixture.h"
#include "layout/sheet_layout.h"
#include "play/shot.h"
#include "layout/picture_sizes.h"

namespace play::testing {
namespace {

using What = plat::SoundRecord::What;

class GunTest : public EngineTest {
 protected:
  void SetUp() override {
    ps().playActive = kTrue;
    ps().scrollX = 500;
    ps().scrollY = 300;
    ps().speedFactor = 1;
    engine_.picMain().visible = true;
    menu_.visible = false;
    engine_.LoadSounds();
  }
  // A clay in flight whose hit-test point is (x, y).
  void ClayAt(int slot, int x, int y, float vx = 0, float vy = 0) {
    ClayState& c = ps().clay[slot];
    c = ClayState{};
    c.state = kInFlight;
    c.x = static_cast<float>(x - 8);
    c.y = static_cast<float>(y - 3);
    c.vx = vx;
    c.vy = vy;
  }
  // A shot whose pattern is centred on world (px, py), resolved by the gun's
  // frame as a click's would be.
  void FireAt(float px, float py) {
    ps().shotX = px - 300;
    ps().shotY = py - 196;
    ps().shotFired = 1;
    ASSERT_TRUE(engine_.GunStep(280));
  }
  // After a call the targets are out and the gun mounted with two shells.
  void Mounted() {
    ps().presentationStage = 1;
    ps().gunDown = 0;
    ps().shellsLeft = 2;
    ps().releasePending = 0;
  }
};

// The aim rates come from where the pointer is in the captured view:
// (x - 300, y - 170) over the gun sensitivity, the climb turned over by
// invert. The pointer cannot leave the view (20..619, 30..369), so the
// fastest swing is at sensitivity 5 on its edges.
TEST_F(GunTest, AimRatesFromThePointerTheGunSensitivityAndInvert) {
  struct Case {
    std::int16_t gunSens, invertY;
    int x, y;  // where the pointer is sent, picMain px
    float aimDX, aimDY;
  };
  const Case cases[] = {
      {5, 1, 300, 170, 0, 0},           // the view's aiming point
      {5, 1, -500, -500, -56, -28},     // held at the top-left corner
      {5, 1, 2000, 2000, 63.8f, 39.8f}, // held at the bottom-right (619, 369)
      {5, -1, 20, 30, -56, 28},
      {5, -1, 619, 369, 63.8f, -39.8f},
      {8, 1, 340, 130, 5, -5},
      {8, -1, 340, 130, 5, 5},
      {20, 1, 310, 175, 0.5f, 0.25f},
      {80, 1, 619, 369, 3.9875f, 2.4875f},
      {80, -1, 20, 30, -3.5f, 1.75f},
  };
  engine_.CaptureMouse();
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "sens " << c.gunSens << " invert " << c.invertY << " at " << c.x << ","
                                      << c.y);
    shooter().gunSens = c.gunSens;
    shooter().invertY = c.invertY;
    Move(c.x, c.y);
    platform_.DoEvents();
    EXPECT_FLOAT_EQ(ps().aimDX, c.aimDX);
    EXPECT_FLOAT_EQ(ps().aimDY, c.aimDY);
  }
  engine_.ReleaseMouse();
}

TEST_F(GunTest, PatternIsASquareOfHalfSideChokeStrictOnEverySide) {
  struct Case {
    int dx, dy, choke;
    bool hit;
  } cases[] = {
      {0, 0, 10, true},    {9, 9, 10, true},     {-9, -9, 10, true},  {10, 0, 10, false},
      {0, 10, 10, false},  {-10, 0, 10, false},  {0, -10, 10, false}, {9, -10, 10, false},
      {13, 13, 14, true},  {0, 0, 0, false},     {0, 0, -3, false},
  };
  for (const Case& k : cases) {
    shooter().choke = static_cast<std::int16_t>(k.choke);
    shooter().hit = 0;
    ClayAt(0, 800 + k.dx, 500 + k.dy);
    TestShotOnClay(ps(), 0, 800, 500, 800 + k.dx, 500 + k.dy, platform_.Rng());
    EXPECT_EQ(shooter().hit, k.hit ? 1 : 0) << k.dx << "," << k.dy << " choke " << k.choke;
    EXPECT_EQ(ps().clay[0].state, k.hit ? kBroken : kInFlight);
  }
}

TEST_F(GunTest, BreakStartsThePuffAndChipsAndMovesTheClayAway) {
  shooter().choke = 10;
  ps().presentationHits = 0;
  ps().aimDX = -3.5f;
  ClayAt(1, 700, 400, 7.5f, -3);
  ps().clay[1].sizeRow = 24;
  EXPECT_TRUE(TestShotOnClay(ps(), 1, 702, 401, 700, 400, platform_.Rng()));
  const ClayState& c = ps().clay[1];
  EXPECT_EQ(c.state, kBroken);
  EXPECT_EQ(c.sizeRow, 0);
  EXPECT_EQ(c.x, -20);
  EXPECT_EQ(c.y, -20);
  const EffectSprite& puff = ps().breakPuffs[1];
  EXPECT_EQ(puff.state, kAnimating);
  EXPECT_EQ(puff.x, 700);
  EXPECT_EQ(puff.y, 400);
  EXPECT_EQ(puff.dx, 4);   // nearest(7.5) = 8, halved
  EXPECT_EQ(puff.dy, -1);  // nearest(-3) halved toward zero
  EXPECT_EQ(puff.frame, 0);
  for (const EffectSprite& f : ps().fragments) {
    EXPECT_EQ(f.x, 700);
    EXPECT_EQ(f.y, 400);
    EXPECT_GE(f.dx, -8);
    EXPECT_LE(f.dx, 7);
    EXPECT_GE(f.dy, -4);
    EXPECT_LE(f.dy, 3);
  }
  EXPECT_EQ(ps().presentationHits, 1);
  EXPECT_EQ(ps().lastHitSwing, -3.5f);
  EXPECT_EQ(shooter().hit, 1);
}

TEST_F(GunTest, PenaltyVoidsOnlyTheNextBreak) {
  shooter().choke = 10;
  shooter().penalty = 1;
  shooter().hit = 5;
  ClayAt(0, 800, 500);
  FireAt(800, 500);
  EXPECT_EQ(shooter().hit, 5);
  EXPECT_EQ(shooter().penalty, 0);
  EXPECT_EQ(ps().presentationHits, 1);
  EXPECT_EQ(labels().lblClaysHit[0].Caption(), "5");
  ClayAt(1, 800, 500);
  FireAt(800, 500);
  EXPECT_EQ(shooter().hit, 6);
  EXPECT_EQ(ps().presentationHits, 2);
  EXPECT_EQ(labels().lblClaysHit[0].Caption(), "6");
}

TEST_F(GunTest, PatterningMarksTheWorldUntilCleared) {
  shooter().choke = 12;
  shooter().patterning = 1;
  ClayAt(0, 900, 450);
  const plat::Pixel before = engine_.picMask().Canvas().Get(800, 500);
  FireAt(800, 500);
  const plat::Surface& world = engine_.picMask().Canvas();
  EXPECT_EQ(world.Get(800, 500), plat::Rgb(0, 0, 255));  // the shot point
  EXPECT_EQ(world.Get(812, 500), plat::kBlack);          // the pattern's outline
  EXPECT_EQ(world.Get(904, 450), plat::Rgb(255, 0, 0));  // the clay point's ring
  engine_.Form_KeyPress('c');
  EXPECT_EQ(engine_.picMask().Canvas().Get(800, 500), before);
}

TEST_F(GunTest, ShotMarksBothClayPointsWhetherInFlightOrNot) {
  shooter().choke = 8;
  shooter().patterning = 1;
  Mounted();
  ps().aimDX = 0;
  ps().aimDY = 0;
  ClayAt(0, 700, 420);
  ps().clay[0].state = kLoaded;  // waiting on its trap: ringed, never broken
  ClayAt(1, 950, 430);
  engine_.Press(kFirePress);
  ASSERT_TRUE(engine_.GunStep(280));
  const plat::Surface& world = engine_.picMask().Canvas();
  EXPECT_EQ(world.Get(704, 420), plat::Rgb(255, 0, 0));
  EXPECT_EQ(world.Get(954, 430), plat::Rgb(255, 0, 0));
  EXPECT_EQ(ps().clay[0].state, kLoaded);
}

TEST_F(GunTest, ShotResolvesNextFrameOnlyOnTargetsInTheAir) {
  shooter().choke = 20;
  Mounted();
  ps().aimDX = 0;
  ps().aimDY = 0;
  // A waiting clay sits right on the shot point: a pattern there breaks nothing.
  ClayAt(0, 800, 496);
  ps().clay[0].state = kLoaded;
  ClayAt(1, 803, 490);
  engine_.Press(kFirePress);
  EXPECT_EQ(ps().shotFired, 1);
  EXPECT_EQ(ps().shellsLeft, 1);
  EXPECT_EQ(shooter().hit, 0);
  EXPECT_TRUE(engine_.GunStep(280));
  EXPECT_EQ(ps().shotFired, 0);
  EXPECT_EQ(ps().gunHeight, 280);
  EXPECT_EQ(ps().clay[0].state, kLoaded);
  EXPECT_EQ(ps().clay[1].state, kBroken);
  EXPECT_EQ(shooter().hit, 1);
  EXPECT_FALSE(engine_.GunStep(280));  // resolved once
}

TEST_F(GunTest, ButtonsInEachStateOfTheGun) {
  // Before the call the gun is down: the left button does nothing.
  ps().presentationStage = 0;
  ps().gunDown = 1;
  engine_.Press(kFirePress);
  EXPECT_EQ(ps().shotFired, 0);
  EXPECT_EQ(Started("k001.wav"), 0);
  // The first right click calls.
  engine_.Press(kCallPress);
  EXPECT_EQ(ps().presentationStage, 1);
  EXPECT_EQ(ps().shellsLeft, 2);
  EXPECT_EQ(ps().releasePending, kTrue);
  EXPECT_EQ(ps().presentationHits, 0);
  EXPECT_GE(ps().releaseTime, platform_.Clock());
  EXPECT_LT(ps().releaseTime, platform_.Clock() + 3);
  EXPECT_EQ(labels().lblStatus.Caption(), "Clay Called...");
  EXPECT_EQ(Started("c000.wav"), 1);
  // Released: the next right click mounts.
  ps().releasePending = 0;
  engine_.Press(kCallPress);
  EXPECT_EQ(ps().gunDown, 0);
  EXPECT_EQ(labels().lblStatus.Caption(), "Gun Shouldered");
  // Two shots in one frame spend both shells, kick from the second aim.
  ps().aimDX = 2.5f;
  engine_.Press(kFirePress);
  ps().aimDX = -6.25f;
  engine_.Press(kFirePress);
  EXPECT_EQ(ps().shellsLeft, 0);
  EXPECT_EQ(ps().shotX, 500 - 6.25f);
  EXPECT_EQ(ps().kickX, -7);
  EXPECT_EQ(ps().kickXStep, -1);
  EXPECT_LE(ps().kickY, -4);
  EXPECT_GE(ps().kickY, -13);
  EXPECT_EQ(ps().kickYStep, -1);
  EXPECT_EQ(Started("s000.wav"), 2);
  // The third left click finds the gun empty.
  engine_.Press(kFirePress);
  EXPECT_EQ(Started("k001.wav"), 1);
  // While play is inactive every button only sounds the click and asks to go on.
  ps().playActive = 0;
  ps().continueRequested = 0;
  engine_.picMain().onMouseDown(plat::kRightButton, 0, 0, 0);
  EXPECT_EQ(ps().continueRequested, kTrue);
  EXPECT_EQ(Started("k001.wav"), 2);
  // The click interrupts the shot still ringing.
  EXPECT_GE(CountSounds(What::CutOff, "s000.wav"), 1);
}

TEST_F(GunTest, EarlyMountsWarnThreeTimesThenPenalise) {
  plat::Surface sheet = PlainSheet();
  plat::FillRect(sheet, layout::sheet::kWarningBanner, plat::Rgb(200, 0, 0));
  plat::FillRect(sheet, layout::sheet::kPenaltyBanner, plat::Rgb(0, 0, 200));
  engine_.SetArt(sheet, plat::Surface(layout::kScreenWidth, layout::kScreenHeight));
  shooter().gunSens = 10;
  std::vector<std::string> statuses;
  std::vector<double> holds;
  std::vector<plat::Pixel> banners;
  for (int i = 0; i < 5; ++i) {
    ps().presentationStage = 1;
    ps().releasePending = kTrue;
    ps().gunDown = 1;
    ps().scrollX = 500;
    const float scrollBefore = ps().scrollX;
    Move(400, 170);  // aimDX 10: the view keeps following the mouse
    const double start = platform_.Clock();
    engine_.Press(kCallPress);
    holds.push_back(platform_.Clock() - start);
    statuses.push_back(labels().lblStatus.Caption());
    banners.push_back(engine_.picMain().Pixels().Get(20 + 210, 30 + 145));
    EXPECT_EQ(ps().gunDown, 0);
    EXPECT_GT(ps().scrollX, scrollBefore);
    Move(300, 170);
    platform_.DoEvents();
  }
  EXPECT_EQ(shooter().warnings, 5);
  EXPECT_EQ(statuses, (std::vector<std::string>{"WARNING", "WARNING", "WARNING", "PENALTY", "PENALTY"}));
  EXPECT_EQ(shooter().penalty, 1);
  for (double h : holds) {
    EXPECT_GE(h, 2.0);
    EXPECT_LT(h, 2.1);
  }
  EXPECT_EQ(banners[0], plat::Rgb(200, 0, 0));
  EXPECT_EQ(banners[3], plat::Rgb(0, 0, 200));
}

TEST_F(GunTest, GunRisesWhileDownAndSettlesWhenMounted) {
  ps().gunDown = 1;
  ps().gunHeight = 220;
  for (int i = 0; i < 10; ++i) engine_.GunStep(280);
  EXPECT_EQ(ps().gunHeight, 280);
  ps().gunDown = 0;
  for (int i = 0; i < 3; ++i) engine_.GunStep(280);
  EXPECT_EQ(ps().gunHeight, 250);
  for (int i = 0; i < 10; ++i) engine_.GunStep(280);
  EXPECT_EQ(ps().gunHeight, 200);
}

}  // namespace
}  // namespace play::testing
