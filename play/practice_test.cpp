// Whole practice runs on the headless platform: call, release, mount, fire,
// break or miss, the next presentation with its reload, Escape.
#include <cmath>

#include "play/test_fixture.h"

namespace play::testing {
namespace {

using What = plat::SoundRecord::What;

// The shot point with the aim at the centre and the view at (500, 300).
constexpr float kShotPointY = 496;

class PracticeTest : public EngineTest {
 protected:
  // Puts the aim at the centre once the calibration has captured the mouse.
  void CentreAimAfterCapture() {
    script_.Add("centre aim", [this] { return platform_.Cursor().confined; }, [this] { Move(300, 170); });
  }
  // The clay point the next frame's hit test will use is near the shot point.
  bool ClayNearShot(int slot) {
    const ClayState& c = ps().clay[slot];
    // Next frame: y - vy after the move, + vy + 3 in the test.
    return c.state == kInFlight && std::abs(c.y + 3 - kShotPointY) < 8;
  }
};

TEST_F(PracticeTest, SingleCalledMountedAndBroken) {
  WriteField({{792, 700, 0, 12, 690, 2, 0}});
  AllowOnly(kSingle);
  std::string kind, traps, statusAtMount;
  std::int32_t thrownAtRelease = -1;
  bool puffSeen = false;
  CentreAimAfterCapture();
  script_.Add("call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
  script_.Add("mount", [this] { return ps().clay[0].state == kInFlight; }, [&] {
    thrownAtRelease = shooter().thrown;
    kind = labels().lblFieldInfo[0].Caption();
    traps = labels().lblFieldInfo[1].Caption();
    Click(plat::kRightButton);
  });
  script_.Add("fire", [this] { return ps().gunDown == 0 && ClayNearShot(0); }, [&] {
    statusAtMount = labels().lblStatus.Caption();
    Click(plat::kLeftButton);
  });
  script_.Add("puff", [this] { return ps().breakPuffs[0].state == kAnimating; }, [&] { puffSeen = true; });
  script_.Add("next presentation", [this] { return ReadyForCall(); }, [this] { Escape(); });

  engine_.PlayPractice(1);

  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(thrownAtRelease, 1);
  EXPECT_EQ(kind, " Single");
  EXPECT_EQ(traps, " Trap 1 - Crossing ");
  EXPECT_EQ(statusAtMount, "Gun Shouldered");
  EXPECT_TRUE(puffSeen);
  EXPECT_EQ(shooter().thrown, 1);
  EXPECT_EQ(shooter().hit, 1);
  EXPECT_EQ(labels().lblClaysThrown[0].Caption(), "1");
  EXPECT_EQ(labels().lblClaysHit[0].Caption(), "1");
  EXPECT_EQ(Started("c000.wav"), 1);
  EXPECT_EQ(Started("s000.wav"), 1);
  EXPECT_EQ(Asked("t000.wav"), 1);
  EXPECT_EQ(Started("r000.wav"), 2);  // the first reload and the one after the break
  // The run is over: targets idle, play inactive, the mouse free and shown.
  EXPECT_EQ(ps().playActive, 0);
  EXPECT_EQ(ps().clay[0].state, kIdle);
  EXPECT_FALSE(platform_.Cursor().confined);
  EXPECT_GE(platform_.Cursor().counter, 0);
  EXPECT_FALSE(menu_.visible);
  EXPECT_TRUE(engine_.picMain().visible);
}

TEST_F(PracticeTest, MissedClayGoesOverTheTopAndTheNextPresentationFollows) {
  WriteField({{792, 700, 0, 12, 690, 2, 0}});
  AllowOnly(kSingle);
  std::int16_t stageAfterShot = -1;
  CentreAimAfterCapture();
  script_.Add("call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
  script_.Add("mount", [this] { return ps().clay[0].state == kInFlight; }, [this] { Click(plat::kRightButton); });
  // Fire while the clay is still low: far outside the pattern.
  script_.Add("fire early", [this] { return ps().gunDown == 0; }, [this] { Click(plat::kLeftButton); });
  script_.Add("after shot", [this] { return ps().shellsLeft == 1 && ps().shotFired == 0; },
              [&] { stageAfterShot = ps().presentationStage; });
  script_.Add("gone", [this] { return ps().clay[0].state == kFinished; }, [] {});
  script_.Add("next presentation", [this] { return ReadyForCall(); }, [this] { Escape(); });

  engine_.PlayPractice(1);

  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(stageAfterShot, 1);
  EXPECT_EQ(shooter().thrown, 1);
  EXPECT_EQ(shooter().hit, 0);
  EXPECT_EQ(labels().lblClaysHit[0].Caption(), "0");
  EXPECT_EQ(CountSounds(What::Started, "l1.wav"), 0);  // over the top, not landed
  EXPECT_EQ(Started("r000.wav"), 2);
}

}  // namespace
}  // namespace play::testing
