// The reload between presentations: its three phases, the referee's sound
// by outcome and swing, the kick carried through it, what it resets.
#include "play/test_fixture.h"

namespace play::testing {
namespace {

using What = plat::SoundRecord::What;

class ReloadTest : public EngineTest {
 protected:
  // The scroll at (500, 300) is the base the kick test measures from, and gun height 280 is where
  // the drop starts.
  void SetUp() override {
    ps().scrollX = 500;
    ps().scrollY = 300;
    ps().gunHeight = 280;
    engine_.picMain().visible = true;
    menu_.visible = false;
  }
  // The name of the one reload sound SetTraps started (or beeped for).
  std::string ReloadSound() {
    platform_.ClearLogs();
    engine_.SetTraps();
    std::string name;
    // Only started sounds and default beeps count, and the last one logged is returned.
    for (const auto& r : platform_.Sounds())
      if (r.what == What::Started || r.what == What::DefaultBeep) name = r.name;
    return name;
  }
};

TEST_F(ReloadTest, PracticeAlwaysPlaysThePlainReload) {
  labels().lblMode.SetCaption("Practice");
  ps().presentationHits = 0;
  EXPECT_EQ(ReloadSound(), "r000.wav");
  ps().presentationHits = 2;
  ps().lastHitSwing = 30;
  EXPECT_EQ(ReloadSound(), "r000.wav");
  // The swing is reset after every reload, practice included.
  EXPECT_EQ(ps().lastHitSwing, 0);
}

TEST_F(ReloadTest, TournamentRefereeJudgesTheLastPresentation) {
  labels().lblMode.SetCaption("Tournament");
  // With gunSens 5 the swing is scaled by 5 against the ±80 band: 16 gives 80 and passes as plain,
  // while 16.2 gives 81 and draws a remark.
  shooter().gunSens = 5;
  struct Case {
    std::int16_t hits;
    float swing;  // aimDX at the last break
    std::string prefix;
  } cases[] = {
      {0, 0, "br00"}, {0, 40, "br00"}, {1, 16, "r000"}, {1, -16, "r000"},
      {2, 16.2f, "r00"}, {1, -16.2f, "r00"}, {1, 0, "r000"},
  };
  for (const Case& k : cases) {
    ps().presentationHits = k.hits;
    ps().lastHitSwing = k.swing;
    const std::string name = ReloadSound();
    SCOPED_TRACE(name);
    // br00 plus one digit plus .wav is 9 characters, and r00 or r000 names are 8.
    ASSERT_EQ(name.size(), k.prefix == "br00" ? 9u : 8u);
    EXPECT_EQ(name.substr(0, k.prefix.size()), k.prefix);
    // Only the remark names carry a random digit, from 1 to 4.
    if (k.prefix != "r000") {
      const char n = name[k.prefix.size()];
      EXPECT_TRUE(n >= '1' && n <= '4');
    }
  }
}

// A missing referee file gives exactly one default beep.
TEST_F(ReloadTest, MissingRefereeFileFallsBackToTheDefaultSound) {
  labels().lblMode.SetCaption("Tournament");
  ps().presentationHits = 0;
  platform_.ClearLogs();
  engine_.SetTraps();
  int beeps = 0;
  for (const auto& r : platform_.Sounds()) beeps += r.what == What::DefaultBeep;
  EXPECT_EQ(beeps, 1);  // no br00n.wav in the folder
}

TEST_F(ReloadTest, GunDropsHoldsAndComesBackUp) {
  labels().lblMode.SetCaption("Practice");
  labels().lblStatus.SetCaption("Gun Shouldered");
  shooter().penalty = 1;
  std::vector<std::string> statuses;
  std::int16_t lowest = 0;
  // Runs at every yield and notes the status shown and the largest gunHeight, since the gun drops
  // by growing it.
  platform_.SetYieldHook([&] {
    statuses.push_back(labels().lblStatus.Caption());
    lowest = std::max(lowest, ps().gunHeight);
  });
  const double start = platform_.Clock();
  engine_.SetTraps();
  const double took = platform_.Clock() - start;
  // No missed shot is noted, so the coach stays silent and the first status is the plain one.
  EXPECT_EQ(statuses.front(), "Reloading...");
  EXPECT_EQ(labels().lblStatus.Caption(), "Gun Low...");
  EXPECT_EQ(labels().lblFieldInfo[0].Caption(), "Setting Traps...");
  EXPECT_EQ(labels().lblFieldInfo[1].Caption(), "...");
  // Steps of 10 from 280 stop at 340, and 30 steps of -4 then leave 340 - 120 = 220.
  EXPECT_EQ(lowest, 340);
  EXPECT_EQ(ps().gunHeight, 220);
  EXPECT_EQ(shooter().penalty, 0);  // an unused penalty lapses
  // 0.5 s down, 1 s held, then 30 frames up.
  EXPECT_GE(took, 1.5 + 30.0 / 45);
  // Each do-while phase may run a pass past its time, so a few frames of slack are allowed.
  EXPECT_LT(took, 1.5 + 33.0 / 45);
}

TEST_F(ReloadTest, KickKeepsMovingTheViewUndecayed) {
  ps().kickX = 3;
  // The nonzero steps show the kick is not decayed: both kick values come out unchanged.
  ps().kickXStep = 1;
  ps().kickY = -2;
  ps().kickYStep = -1;
  engine_.SetTraps();
  EXPECT_EQ(ps().kickX, 3);
  EXPECT_EQ(ps().kickY, -2);
  // Every pass of the reload moved the view by the full kick.
  const float passes = (ps().scrollX - 500) / 3;
  EXPECT_EQ(passes, (300 - ps().scrollY) / 2);
  EXPECT_GE(passes, 1.5f * 45 + 30);
}

TEST_F(ReloadTest, AutoclearWipesTheWorldDrawing) {
  // The first reload runs with autoclear off so the pixel survives, and the second, with it on,
  // must restore the bare value.
  const plat::Pixel bare = engine_.picMask().Canvas().Get(10, 10);
  engine_.picMask().Canvas().Set(10, 10, plat::Rgb(1, 2, 3));
  shooter().autoclear = 0;
  engine_.SetTraps();
  EXPECT_EQ(engine_.picMask().Canvas().Get(10, 10), plat::Rgb(1, 2, 3));
  shooter().autoclear = 1;
  engine_.SetTraps();
  EXPECT_EQ(engine_.picMask().Canvas().Get(10, 10), bare);
}

}  // namespace
}  // namespace play::testing
