// The pieces of one frame: where the world shows, clay flight and its
// exits, the puff, the spent shell, locators and hint lines, the stand,
// the kick and the pan.
#include <set>

#include "play/play_math.h"
#include "play/test_fixture.h"
#include "play/play_draw.h"
#include "play/targets.h"
#include "layout/sheet_layout.h"
#include "layout/picture_sizes.h"

namespace play::testing {
namespace {

using What = plat::SoundRecord::What;

class FrameTest : public EngineTest {
 protected:
  void SetUp() override {
    engine_.picMain().visible = true;
    menu_.visible = false;
    ps().scrollX = 500;
    ps().scrollY = 300;
    ps().speedFactor = 1;
    ps().presentationStage = 1;  // called: no locators, no ambience
    ps().gunDown = 1;
    engine_.LoadSounds();
    engine_.LoadField();
    engine_.StartLoop();
    ps().gunHeight = 280;
    ps().presentationStage = 1;
    ps().pairPresentation = 1;
  }
  // A clay from trap `trap` in flight at once.
  void Launch(int slot, fld::TrapRecord trap) {
    ps().traps[0] = trap;
    if (slot == 0) {
      LoadFirstTarget(ps(), 0, false, platform_.Rng());
    } else {
      LoadSecondTarget(ps(), 0, kTrailing, platform_.Rng());
      ps().clay[1].vx = trap.vx;
      ps().clay[1].vy = trap.vy;
    }
    ps().clay[slot].state = kInFlight;
  }
  int FramesUntilFinished(int slot, int limit = 2000) {
    int n = 0;
    while (ps().clay[slot].state == kInFlight && n < limit) {
      engine_.FrameStep(280);
      ++n;
    }
    return n;
  }
};

TEST_F(FrameTest, ViewOriginLandsAtTwentyThirtyOfThePlayView) {
  ps().scrollX = 500.5f;  // ties go to even: 500
  ps().scrollY = 301.5f;  // 302
  engine_.FrameStep(280);
  const plat::Surface& world = engine_.picMask().Canvas();
  const plat::Surface& view = engine_.picMain().Pixels();
  EXPECT_EQ(view.Get(20, 30), world.Get(500, 302));
  EXPECT_EQ(view.Get(619, 369), world.Get(1099, 641));
  EXPECT_EQ(view.Get(300, 100), world.Get(780, 372));
}

TEST_F(FrameTest, ClayLaunchedFlatTicksAtOnceAndLandsWithItsSound) {
  ps().tickTime = {-1, -1};
  Launch(0, {800, 600, 0, 0, 610, 2, 0});
  engine_.FrameStep(280);
  EXPECT_NEAR(ps().clay[0].vy, -0.105f, 1e-6);
  const int frames = FramesUntilFinished(0);
  EXPECT_LT(frames, 200);
  EXPECT_EQ(ps().clay[0].state, kFinished);
  EXPECT_GT(ps().clay[0].y, 610);
  EXPECT_EQ(ps().presentationStage, 2);
  EXPECT_EQ(Asked("l1.wav"), 1);
}

// Ten times a second the speed takes the drag, gravity grows by 5 % and
// pulls the climb down, and every tenth tick the picture's size row steps
// by its flight style's step, held within the sheet's sizes.
TEST_F(FrameTest, PhysicsTickOverManyTicksForEachFlightStyle) {
  struct Case {
    std::int16_t flightStyle;
    float speedFactor, vx, vy;  // the trap's speeds
    int ticks;
    float vxAfter, vyAfter, gravityAfter;
    int sizeRowAfter;
  };
  const Case cases[] = {
      {0, 1, 6, 10, 25, 5.5f, 4.9887f, 0.3386f, 18},        // size row 30 stepping by -6 (growing)
      {0, 1, 6, 10, 60, 4.8f, -27.1263f, 1.8679f, 0},       // ... held at the largest picture, row 0
      {1, 1.5f, -4, 12, 40, -4.8f, -1.026f, 1.056f, 24},    // row 0 stepping by +6; drag to the right
      {1, 1.5f, -4, 12, 70, -3.9f, -74.6932f, 4.564f, 30},  // ... held at the smallest, row 30
      {2, 1, 0, 9, 100, 0, -265.0526f, 13.1501f, 18},       // one size; no speed, no drag
      {2, 2, 3, 5, 10, 5.6f, 7.3586f, 0.3258f, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "style " << c.flightStyle << ", " << c.ticks << " ticks");
    ps().speedFactor = c.speedFactor;
    ps().traps[0] = {800, 600, c.vx, c.vy, 690, c.flightStyle, 0};
    LoadFirstTarget(ps(), 0, false, platform_.Rng());
    SetSizeRow(ps(), 0, 0);
    double now = 100;
    platform_.SetClock(now);
    ps().tickTime[0] = now;
    ps().tickCount[0] = 0;
    for (int i = 0; i < c.ticks; ++i) {
      platform_.SetClock(now += 0.0625);
      PhysicsTick(ps(), 0, platform_.Clock());  // under a tenth of a second: no tick
      platform_.SetClock(now += 0.0625);
      PhysicsTick(ps(), 0, platform_.Clock());
    }
    const ClayState& clay = ps().clay[0];
    EXPECT_NEAR(clay.vx, c.vxAfter, 1e-3);
    EXPECT_NEAR(clay.vy, c.vyAfter, 1e-3 * (1 + std::abs(c.vyAfter)));
    EXPECT_NEAR(clay.gravity, c.gravityAfter, 1e-3);
    EXPECT_EQ(clay.sizeRow, c.sizeRowAfter);
  }
}

// The second slot by presentation kind, from a trap of speed (5, 11) with
// the first clay flying left, at speed factor 1.5: a Single's slot is set
// but never thrown, a Simultaneous second rises beside the first, a
// Trailing or Report second takes one of three speeds across; each thrown
// one climbs up to one unit faster. Over many draws every allowed value
// shows and nothing else.
TEST_F(FrameTest, SecondTargetLoadsForEachKind) {
  struct Case {
    int kind;
    std::int16_t state;
    float y;
    std::set<float> vx;
    float vyLow, vyHigh;  // vy in [vyLow, vyHigh)
    float dragX, gravity;
  };
  const Case cases[] = {
      {kSingle, kFinished, 650, {7.5f}, 16.5f, 16.51f, 0, 0},
      {kSimultaneous, kLoaded, 660, {6}, 16.5f, 18, -0.03f, 0.15f},
      {kTrailing, kLoaded, 650, {6, 7.5f, 9}, 16.5f, 18, -0.03f, 0.15f},
      {kReport, kLoaded, 650, {6, 7.5f, 9}, 16.5f, 18, -0.03f, 0.15f},
      {kFurAndFeather, kIdle, 0, {0}, 0, 0.01f, 0, 0},  // the rabbit takes slot 0; nothing here
  };
  ps().speedFactor = 1.5f;
  ps().traps[2] = {400, 650, 5, 11, 680, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
    std::set<float> vxSeen;
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
      platform_.Rng().Seed(seed);
      ps().clay[0].vx = -3;
      ps().clay[1] = ClayState{};
      LoadSecondTarget(ps(), 2, c.kind, platform_.Rng());
      const ClayState& second = ps().clay[1];
      EXPECT_EQ(second.state, c.state);
      EXPECT_EQ(second.x, c.state == kIdle ? 0 : 400);
      EXPECT_EQ(second.y, c.y);
      vxSeen.insert(second.vx);
      EXPECT_GE(second.vy, c.vyLow);
      EXPECT_LT(second.vy, c.vyHigh);
      EXPECT_FLOAT_EQ(second.dragX, c.dragX);
      EXPECT_FLOAT_EQ(second.gravity, c.gravity);
      EXPECT_EQ(second.isRabbit, kFalse);
      EXPECT_EQ(second.groundY, c.state == kLoaded ? 680 : 0);
    }
    EXPECT_EQ(vxSeen, c.vx);
  }
}

TEST_F(FrameTest, SideExitIsPastTheWorldNotAtItsEdge) {
  Launch(0, {1590, 400, 10, 0, 790, 2, 0});
  ps().tickTime = {1e9, 1e9};  // no ticks: a straight line
  engine_.FrameStep(280);
  EXPECT_EQ(ps().clay[0].x, 1600);
  EXPECT_EQ(ps().clay[0].state, kInFlight);
  engine_.FrameStep(280);
  EXPECT_EQ(ps().clay[0].state, kFinished);
  EXPECT_EQ(Asked("l1.wav"), 0);
}

TEST_F(FrameTest, TargetFinishesOnceWhenItMeetsTwoExitsInOneFrame) {
  ps().tickTime = {1e9, 1e9};
  Launch(0, {1595, 4, 10, 6, 790, 2, 0});  // over the top and out at the side together
  engine_.FrameStep(280);
  EXPECT_EQ(ps().clay[0].state, kFinished);
  EXPECT_EQ(ps().presentationStage, 2);
}

TEST_F(FrameTest, ReportSecondIsThrownWhenTheFirstFinishes) {
  ps().presentationType = kReport;
  ps().tickTime = {1e9, 1e9};
  Launch(0, {1595, 400, 10, 0, 790, 2, 0});
  ps().clay[1].state = kLoaded;
  engine_.FrameStep(280);
  EXPECT_EQ(ps().clay[1].state, kInFlight);
  EXPECT_EQ(shooter().thrown, 1);
  EXPECT_EQ(labels().lblClaysThrown[0].Caption(), "1");
}

TEST_F(FrameTest, PuffPlaysOutThenCountsTheBrokenTargetFinished) {
  ps().breakPuffs[0] = EffectSprite{kAnimating, 700, 400, -4, 6, 0, 0};
  ps().fragments[1] = EffectSprite{0, 700, 400, 2, -3, 0, 0};
  int frames = 0;
  while (ps().breakPuffs[0].state == kAnimating && frames < 100) {
    engine_.FrameStep(280);
    ++frames;
  }
  EXPECT_EQ(frames, 20);  // frames 0..18 shown moving, then parked at 19
  EXPECT_EQ(ps().presentationStage, 2);
  EXPECT_EQ(ps().breakPuffs[0].x, -40);
  EXPECT_EQ(ps().fragments[1].x, -30);
  EXPECT_EQ(ps().fragments[1].y, -30);
}

TEST_F(FrameTest, PuffDriftsWithHalfTheClaySpeedAndChipsFly) {
  ps().breakPuffs[0] = EffectSprite{kAnimating, 700, 400, -4, 6, 0, 0};
  ps().fragments[1] = EffectSprite{0, 700, 400, 2, -3, 0, 0};
  engine_.FrameStep(280);
  EXPECT_EQ(ps().breakPuffs[0].x, 706);
  EXPECT_EQ(ps().breakPuffs[0].y, 404);  // dy is up
  EXPECT_EQ(ps().fragments[1].x, 697);
  EXPECT_EQ(ps().fragments[1].y, 402);
  EXPECT_EQ(ps().breakPuffs[0].frame, 1);
}

TEST_F(FrameTest, LoopStartSilencesAPuffLeftFromAnEarlierLoop) {
  ps().breakPuffs[1] = EffectSprite{kAnimating, 700, 400, 0, 0, 0, 12};
  engine_.StartLoop();
  ps().presentationStage = 0;  // a presentation waiting for its call
  for (int i = 0; i < 30; ++i) engine_.FrameStep(280);
  EXPECT_EQ(ps().presentationStage, 0);
  EXPECT_EQ(ps().breakPuffs[1].x, -40);
}

TEST_F(FrameTest, TournamentFirstTargetVariesByOneUnitAcross) {
  ps().traps[0] = {800, 600, 4, 10, 690, 2, 0};
  std::set<float> seen;
  for (int i = 0; i < 60; ++i) {
    LoadFirstTarget(ps(), 0, true, platform_.Rng());
    seen.insert(ps().clay[0].vx);
    EXPECT_EQ(ps().clay[0].dragX, -0.02f);
  }
  EXPECT_EQ(seen, (std::set<float>{3, 4, 5}));
  LoadFirstTarget(ps(), 0, false, platform_.Rng());
  EXPECT_EQ(ps().clay[0].vx, 4);
  EXPECT_FLOAT_EQ(ps().clay[0].gravity, 0.1f);
}

TEST_F(FrameTest, SpentShellFliesFromTheFourthFrameAfterTheShot) {
  plat::Surface sheet = PlainSheet();
  const plat::Rect first = layout::sheet::ShellImage(0);
  const plat::Rect images{first.x, first.y, first.w * layout::sheet::kShellFrames, first.h};
  plat::FillRect(sheet, images, plat::Rgb(200, 150, 0));  // shell images
  plat::FillRect(sheet, {images.x, layout::sheet::ShellMask(0).y, images.w, images.h}, plat::kBlack);  // and masks
  engine_.SetArt(sheet, plat::Surface(layout::kScreenWidth, layout::kScreenHeight));
  ps().gunDown = 0;
  ps().shellsLeft = 2;
  ps().playActive = kTrue;
  engine_.Press(kFirePress);
  std::vector<int> hull;
  std::vector<bool> shown;
  for (int i = 0; i < 14; ++i) {
    engine_.FrameStep(280);
    hull.push_back(engine_.Loop().hullFrame);
    const int h = hull.back() == 0 ? 13 : hull.back();
    shown.push_back(engine_.picWork().Get(240 + h * (h + 10) + 30, 320 - 10 * h + 30) == plat::Rgb(200, 150, 0));
  }
  EXPECT_EQ(hull, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0}));
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false, true, true, true, true, true, true, true, true,
                                      false, false}));
}

TEST_F(FrameTest, LocatorsShrinkAndSignsStayInsideTheWorld) {
  plat::Surface sheet = PlainSheet();
  const plat::Rect sign = layout::sheet::TrapSign(0);
  plat::FillRect(sheet, {sign.x, sign.y, 4 * sign.w, sign.h}, plat::Rgb(0, 0, 150));
  engine_.SetArt(sheet, plat::Surface(layout::kScreenWidth, layout::kScreenHeight));
  shooter().trapHint = 1;
  ps().presentationStage = 0;
  ps().traps[0] = {1560, 300, 0, 0, 690, 2, 0};
  ps().traps[1] = {40, 300, 0, 0, 690, 2, 0};
  ps().firstTrap = 0;
  ps().secondTrap = 1;
  std::vector<int> radii;
  ps().scrollX = 1000;
  ps().scrollY = 200;
  for (int i = 0; i < 3; ++i) {
    engine_.FrameStep(280);
    radii.push_back(engine_.Loop().locatorRadius);
    ps().scrollX = 1000;
    ps().scrollY = 200;
  }
  EXPECT_EQ(radii, (std::vector<int>{100, 98, 96}));
  // The sign of a trap at 1541 or more starts 45 px left of it.
  const plat::Surface& work = engine_.picWork();
  EXPECT_EQ(work.Get(1560 - 45 - 1000, 300 + 40 - 200), plat::Rgb(0, 0, 150));
  EXPECT_NE(work.Get(1560 - 46 - 1000, 300 + 41 - 200), plat::Rgb(0, 0, 150));
  ps().scrollX = 0;
  engine_.FrameStep(280);
  EXPECT_EQ(engine_.picWork().Get(40, 340 - 200), plat::Rgb(0, 0, 150));  // at the trap, offset 0
  EXPECT_NE(engine_.picWork().Get(39, 341 - 200), plat::Rgb(0, 0, 150));
}

TEST_F(FrameTest, HintLinesAndTheChokeCircle) {
  shooter().hintLine = 1;
  shooter().choke = 15;
  ps().firstTrap = ps().secondTrap = 0;
  ps().traps[0] = {800, 560, 0, 0, 690, 2, 0};  // straight below the view's centre
  engine_.FrameStep(280);
  const plat::Surface& work = engine_.picWork();
  EXPECT_EQ(work.Get(300, 339), plat::Rgb(255, 0, 0));
  EXPECT_EQ(work.Get(301 + 15, 280 + 4), plat::Rgb(255, 0, 0));
}

TEST_F(FrameTest, StandPostsFollowTheScrollWithParallax) {
  plat::Surface sheet = PlainSheet();
  for (int y = 0; y < 1100; ++y) plat::FillRect(sheet, {0, y, 40, 1}, plat::Rgb(0, y % 256, y / 256));
  engine_.SetArt(sheet, plat::Surface(layout::kScreenWidth, layout::kScreenHeight));
  ps().scrollX = 0;
  DrawStand(engine_.picWork(), engine_.picArt(), ps());  // scroll (0, 300): p 50, the left post at 230; q 40, texture row 360
  EXPECT_EQ(engine_.picWork().Get(235, 0), sheet.Get(5, 360));
  EXPECT_EQ(engine_.picWork().Get(235, 339), sheet.Get(5, 699));
  EXPECT_NE(engine_.picWork().Get(229, 5), sheet.Get(0, 365));
  ps().scrollX = 1000;
  ps().scrollY = 460;  // p -50: the right post at 330; q 8, row 552
  DrawStand(engine_.picWork(), engine_.picArt(), ps());
  EXPECT_EQ(engine_.picWork().Get(331, 10), sheet.Get(1, 562));
}

TEST_F(FrameTest, KickDecaysAFrameAtATimeAndCarriesThePan) {
  ps().kickX = 3;
  ps().kickXStep = 1;
  ps().kickY = -5;
  ps().kickYStep = -1;
  engine_.FrameStep(280);
  EXPECT_EQ(ps().kickX, 2);
  EXPECT_EQ(ps().kickY, -4);
  EXPECT_EQ(ps().scrollX, 502);
  EXPECT_EQ(ps().scrollY, 296);
  ps().aimDX = 900;
  ps().aimDY = -900;
  engine_.FrameStep(280);
  EXPECT_EQ(ps().scrollX, 1000);
  EXPECT_EQ(ps().scrollY, 0);
}

TEST_F(FrameTest, RabbitWithoutHorizontalSpeedHopsInPlace) {
  ps().traps[0] = {900, 650, 0, 0, 690, 0, 1};
  LoadFirstTarget(ps(), 0, false, platform_.Rng());
  LoadRabbit(ps(), 0, platform_.Rng());
  ps().clay[0].state = kInFlight;
  float lowest = 0, highest = 800;
  for (int i = 0; i < 300; ++i) {
    engine_.FrameStep(280);
    lowest = std::max(lowest, ps().clay[0].y);
    highest = std::min(highest, ps().clay[0].y);
  }
  EXPECT_EQ(ps().clay[0].state, kInFlight);
  EXPECT_EQ(ps().clay[0].x, 900);
  EXPECT_GE(lowest, 650);  // reaches its ground
  EXPECT_LT(highest, 650);  // and hops off it
}

TEST_F(FrameTest, FrozenClayDriftsBackAndLands) {
  ps().tickTime = {-1, -1};
  Launch(0, {800, 400, 6, 8, 500, 2, 0});
  for (int i = 0; i < 5; ++i) engine_.FrameStep(280);
  FreezeTargets(ps());
  const float frozenX = ps().clay[0].x;
  FramesUntilFinished(0);
  EXPECT_EQ(ps().clay[0].state, kFinished);
  EXPECT_LT(ps().clay[0].x, frozenX);  // the drag now pulls it back
  EXPECT_GT(ps().clay[0].y, 500);
}

}  // namespace
}  // namespace play::testing
