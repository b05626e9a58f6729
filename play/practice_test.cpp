// Whole practice runs on the headless platform: call, release, mount, fire,
// break or miss, the next presentation with its reload, Escape.
#include <cmath>
#include <set>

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
    // Tests that fire at a clay add this step first, so that the aim is at the centre that
    // kShotPointY assumes before the first call.
    script_.Add("centre aim", [this] { return platform_.Cursor().confined; }, [this] { Move(300, 170); });
  }
  // The clay point the next frame's hit test will use is near the shot point.
  bool ClayNearShot(int slot) {
    // The hit test looks at y + 3 on the next frame, so y = 490 gives 490 + 3 - 496 = -3, within
    // 8, and counts as near; y = 505 gives 12 and does not.
    const ClayState& c = ps().clay[slot];
    // Next frame: y - vy after the move, + vy + 3 in the test.
    return c.state == kInFlight && std::abs(c.y + 3 - kShotPointY) < 8;
  }
};

// A whole Single from the one crossing trap: call, release, mount on a second right click, fire
// once the clay nears the shot point, see the break, then Escape at the next presentation.
TEST_F(PracticeTest, SingleCalledMountedAndBroken) {
  WriteField({{792, 700, 0, 12, 690, 2, 0}});
  AllowOnly(kSingle);
  std::string kind, traps, statusAtMount;
  std::int32_t thrownAtRelease = -1;
  bool puffSeen = false;
  CentreAimAfterCapture();
  script_.Add("call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
  // ThrowStep sets slot 0 in flight and counts the throw in the same call, so when this step sees
  // kInFlight, `thrown` is already 1. The captions were written at set-up, before the call.
  script_.Add("mount", [this] { return ps().clay[0].state == kInFlight; }, [&] {
    thrownAtRelease = shooter().thrown;
    kind = labels().lblFieldInfo[0].Caption();
    traps = labels().lblFieldInfo[1].Caption();
    Click(plat::kRightButton);
  });
  // gunDown 0 is the shouldered gun. Waiting also for ClayNearShot makes the left click land while
  // the clay is at the shot point, so it breaks.
  script_.Add("fire", [this] { return ps().gunDown == 0 && ClayNearShot(0); }, [&] {
    statusAtMount = labels().lblStatus.Caption();
    Click(plat::kLeftButton);
  });
  script_.Add("puff", [this] { return ps().breakPuffs[0].state == kAnimating; }, [&] { puffSeen = true; });
  // Escape waits for the next presentation to be ready, so the reload after the break has already
  // started. That is why r000.wav counts twice below.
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
  // Asked counts each request for a sound, played or not; the Simultaneous test shows two requests
  // of t000.wav with at least one dropped.
  EXPECT_EQ(Asked("t000.wav"), 1);
  EXPECT_EQ(Started("r000.wav"), 2);  // the first reload and the one after the break
  // The run is over: targets idle, play inactive, the mouse free and shown.
  EXPECT_EQ(ps().playActive, 0);
  EXPECT_EQ(ps().clay[0].state, kIdle);
  // PlayPractice releases the mouse after the loop: the cursor is no longer confined and is shown.
  // It does not leave the play view, so picMain stays visible.
  EXPECT_FALSE(platform_.Cursor().confined);
  EXPECT_GE(platform_.Cursor().counter, 0);
  EXPECT_FALSE(menu_.visible);
  EXPECT_TRUE(engine_.picMain().visible);
}

// Every sound of a run plays in its group, at that group's volume: the
// call and the referee are voices, the background ambience, the rest
// effects.
TEST_F(PracticeTest, EverySoundPlaysAtItsGroupsVolume) {
  WriteField({{792, 700, 0, 12, 690, 2, 0}});
  AllowOnly(kSingle);
  // Each group gets its own percentage, so a sound filed under the wrong group also fails the
  // volume check. The group at 0 must still appear in the records, because all three groups are
  // required below.
  const int percent[plat::kSoundGroupCount] = {50, 20, 0};
  for (int g = 0; g < plat::kSoundGroupCount; ++g) platform_.Sound().SetVolume(static_cast<plat::SoundGroup>(g), percent[g]);
  CentreAimAfterCapture();
  script_.Add("call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
  script_.Add("mount", [this] { return ps().clay[0].state == kInFlight; }, [this] { Click(plat::kRightButton); });
  script_.Add("fire", [this] { return ps().gunDown == 0 && ClayNearShot(0); }, [this] { Click(plat::kLeftButton); });
  // Waiting for the next call, the ambience sounds now and then.
  script_.Add("ambience", [this] { return ReadyForCall() && Asked("a1.wav") + Asked("a2.wav") > 0; },
              [this] { Escape(); });
  engine_.PlayPractice(1);
  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  const auto groupOf = [](const std::string& name) {
    // rfind(prefix, 0) == 0 is a starts-with test: names beginning c0 or r0 are voices.
    if (name.rfind("c0", 0) == 0 || name.rfind("r0", 0) == 0) return plat::SoundGroup::Voices;
    if (name == "a1.wav" || name == "a2.wav") return plat::SoundGroup::Ambience;
    return plat::SoundGroup::Effects;
  };
  std::set<plat::SoundGroup> heard;
  for (const plat::SoundRecord& r : platform_.Sounds()) {
    EXPECT_EQ(r.group, groupOf(r.name)) << r.name;
    EXPECT_EQ(r.volume, plat::MixerVolume(percent[static_cast<int>(r.group)])) << r.name;
    heard.insert(r.group);
  }
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(Started("c000.wav"), 1);
  EXPECT_EQ(Started("s000.wav"), 1);
}

// A shot fired too early misses. The clay flies on until it is finished, and the loop then sets up
// the next presentation by itself.
TEST_F(PracticeTest, MissedClayGoesOverTheTopAndTheNextPresentationFollows) {
  WriteField({{792, 700, 0, 12, 690, 2, 0}});
  AllowOnly(kSingle);
  std::int16_t stageAfterShot = -1;
  CentreAimAfterCapture();
  script_.Add("call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
  script_.Add("mount", [this] { return ps().clay[0].state == kInFlight; }, [this] { Click(plat::kRightButton); });
  // Fire while the clay is still low: far outside the pattern.
  script_.Add("fire early", [this] { return ps().gunDown == 0; }, [this] { Click(plat::kLeftButton); });
  // shellsLeft 1 means the first barrel is spent, and shotFired 0 means its handling is over. The
  // stage read here shows that the shot alone does not end the presentation.
  script_.Add("after shot", [this] { return ps().shellsLeft == 1 && ps().shotFired == 0; },
              [&] { stageAfterShot = ps().presentationStage; });
  script_.Add("gone", [this] { return ps().clay[0].state == kFinished; }, [] {});
  script_.Add("next presentation", [this] { return ReadyForCall(); }, [this] { Escape(); });

  engine_.PlayPractice(1);

  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  // RunPractice starts a new presentation only when presentationStage reaches pairPresentation +
  // 2, which is 2 for a Single, so stage 1 keeps this one going after the miss.
  EXPECT_EQ(stageAfterShot, 1);
  EXPECT_EQ(shooter().thrown, 1);
  EXPECT_EQ(shooter().hit, 0);
  EXPECT_EQ(labels().lblClaysHit[0].Caption(), "0");
  EXPECT_EQ(CountSounds(What::Started, "l1.wav"), 0);  // over the top, not landed
  EXPECT_EQ(Started("r000.wav"), 2);
}

// For kSimultaneous, ThrowStep puts both slots in flight and adds 2 to `thrown` in one call, so
// the first frame that shows slot 0 in flight already shows both.
TEST_F(PracticeTest, SimultaneousPairLeavesInOneFrame) {
  WriteField({{792, 700, 2, 12, 690, 2, 0}});
  AllowOnly(kSimultaneous);
  std::int32_t thrownAtRelease = 0;
  ClayState second{};
  script_.Add("call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
  script_.Add("release", [this] { return ps().clay[0].state == kInFlight; }, [&] {
    thrownAtRelease = shooter().thrown;
    second = ps().clay[1];
    Escape();
  });
  engine_.PlayPractice(1);
  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(thrownAtRelease, 2);
  EXPECT_EQ(second.state, kInFlight);
  EXPECT_EQ(Asked("t000.wav"), 2);
  // The second throw sound goes to PlayMemory with IfPlaying::Drop while the first is still
  // playing, so it is recorded as dropped.
  EXPECT_GE(CountSounds(What::Dropped, "t000.wav"), 1);  // the first throw still plays
  EXPECT_EQ(labels().lblFieldInfo[0].Caption(), " Simultaneous");
  // LoadSecondByKind gives a Simultaneous pair secondTrap = firstTrap. WriteTrapCaptions appends
  // the second " Trap 1 - Crossing " to the first, which puts two spaces between them.
  EXPECT_EQ(labels().lblFieldInfo[1].Caption(), " Trap 1 - Crossing  Trap 1 - Crossing ");
}

// For kTrailing, ThrowStep draws trailingDelay = Next() + 0.1 at the release. It throws slot 1 in
// the first frame where releaseTime + trailingDelay < Now.
TEST_F(PracticeTest, TrailingSecondLeavesWithinItsWindow) {
  WriteField({{792, 700, 2, 12, 690, 2, 0}});
  AllowOnly(kTrailing);
  double releaseTime = 0, secondOut = 0;
  std::int32_t thrownAtFirst = 0;
  script_.Add("call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
  script_.Add("first", [this] { return ps().clay[0].state == kInFlight; }, [&] {
    releaseTime = ps().releaseTime;
    thrownAtFirst = shooter().thrown;
  });
  script_.Add("second", [this] { return ps().clay[1].state == kInFlight; }, [&] {
    secondOut = platform_.Clock();
    Escape();
  });
  engine_.PlayPractice(1);
  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(thrownAtFirst, 1);
  EXPECT_EQ(shooter().thrown, 2);
  // Thrown in the first frame after releaseTime + 0.1 .. 1.1 s.
  EXPECT_GT(secondOut - releaseTime, 0.1);
  // Next() + 0.1 stays below 1.1, and the bound allows two more frames at the 45 a second that the
  // reload test below also counts.
  EXPECT_LE(secondOut - releaseTime, 1.1 + 2.0 / 45);
}

// In a Report, the first shot releases the second target, and the second throw makes no throw
// sound: t000.wav is asked for only once.
TEST_F(PracticeTest, ReportSecondLeavesAtTheFirstShotWithoutThrowSound) {
  WriteField({{792, 700, 2, 12, 690, 2, 0}});
  AllowOnly(kReport);
  std::int32_t thrownAfterShot = 0;
  std::int16_t secondState = 0;
  script_.Add("call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
  script_.Add("mount", [this] { return ps().clay[0].state == kInFlight; }, [this] { Click(plat::kRightButton); });
  // Waiting for slot 1 to be kLoaded makes the shot come while the second target is still waiting
  // on its trap.
  script_.Add("fire", [this] { return ps().gunDown == 0 && ps().clay[1].state == kLoaded; },
              [this] { Click(plat::kLeftButton); });
  script_.Add("shot", [this] { return ps().shellsLeft == 1; }, [&] {
    thrownAfterShot = shooter().thrown;
    secondState = ps().clay[1].state;
    Click(plat::kLeftButton);  // the second barrel releases nothing more
  });
  script_.Add("second shot", [this] { return ps().shellsLeft == 0; }, [this] { Escape(); });
  engine_.PlayPractice(1);
  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(thrownAfterShot, 2);
  EXPECT_EQ(secondState, kInFlight);
  EXPECT_EQ(shooter().thrown, 2);
  EXPECT_EQ(Asked("t000.wav"), 1);
}

// Without any shot, a Report's second target leaves once the first is finished. It is already in
// flight and counted in the step that sees the first finished.
TEST_F(PracticeTest, ReportSecondLeavesWhenTheFirstIsFinished) {
  WriteField({{792, 700, 2, 12, 690, 2, 0}});
  AllowOnly(kReport);
  std::int16_t secondWhenFirstDone = 0;
  std::int32_t thrownWhenFirstDone = 0;
  script_.Add("call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
  // The empty action only orders the waits: "first done" is not checked until the clay has been
  // seen in flight.
  script_.Add("first out", [this] { return ps().clay[0].state == kInFlight; }, [] {});
  script_.Add("first done", [this] { return ps().clay[0].state == kFinished; }, [&] {
    secondWhenFirstDone = ps().clay[1].state;
    thrownWhenFirstDone = shooter().thrown;
  });
  script_.Add("both done", [this] { return ps().clay[1].state == kFinished; }, [] {});
  script_.Add("next", [this] { return ReadyForCall(); }, [this] { Escape(); });
  engine_.PlayPractice(1);
  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(secondWhenFirstDone, kInFlight);
  EXPECT_EQ(thrownWhenFirstDone, 2);
  EXPECT_EQ(Asked("t000.wav"), 1);
}

// On a rabbit trap, LoadTargets turns Fur and Feather into a Report with a rabbit in slot 0.
// NewPracticePresentation wrote the caption before LoadTargets, so the caption keeps " Fur and
// Feather".
TEST_F(PracticeTest, FurAndFeatherRollsTheRabbitThenThrowsTheClay) {
  WriteField({{900, 650, 3, 0, 690, 0, 1}});
  AllowOnly(kFurAndFeather);
  ClayState first{};
  std::int16_t type = 0;
  std::string kind;
  float rabbitGround = 0;
  std::int16_t secondWhenRabbitGone = 0;
  // The snapshot is taken before the call, when the targets are loaded but slot 0 has not yet
  // left.
  script_.Add("call", [this] { return ReadyForCall(); }, [&] {
    first = ps().clay[0];
    type = ps().presentationType;
    kind = labels().lblFieldInfo[0].Caption();
    Click(plat::kRightButton);
  });
  script_.Add("rolling", [this] { return ps().clay[0].state == kInFlight; },
              [&] { rabbitGround = ps().clay[0].groundY; });
  script_.Add("rolled out", [this] { return ps().clay[0].state == kFinished; },
              [&] { secondWhenRabbitGone = ps().clay[1].state; });
  // The condition is always true, so Escape comes on the first check after the rabbit has rolled
  // out.
  script_.Add("escape", [] { return true; }, [this] { Escape(); });
  engine_.PlayPractice(1);
  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(type, kReport);
  EXPECT_EQ(kind, " Fur and Feather");
  EXPECT_EQ(first.isRabbit, kTrue);
  EXPECT_TRUE(first.spriteX == 546 || first.spriteX == 566 || first.spriteX == 586);
  EXPECT_FLOAT_EQ(first.gravity, 1.0f);
  EXPECT_EQ(rabbitGround, 650);  // the trap is above its ground line
  EXPECT_EQ(secondWhenRabbitGone, kInFlight);
  EXPECT_EQ(shooter().thrown, 2);
}

// On a trap whose trapStyle is 0, LoadTargets loads no rabbit and rewrites the kind caption to the
// Report one, so nothing shows Fur and Feather.
TEST_F(PracticeTest, FurAndFeatherOnAFeatherTrapIsAPlainReport) {
  WriteField({{792, 700, 2, 12, 690, 2, 0}});
  AllowOnly(kFurAndFeather);
  std::string kind;
  std::int16_t rabbit = 1, type = 0;
  script_.Add("ready", [this] { return ReadyForCall(); }, [&] {
    kind = labels().lblFieldInfo[0].Caption();
    rabbit = ps().clay[0].isRabbit;
    type = ps().presentationType;
    Escape();
  });
  engine_.PlayPractice(1);
  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(kind, " Report");
  EXPECT_EQ(rabbit, kFalse);
  EXPECT_EQ(type, kReport);
  // LoadSecondByKind's Report case sets pairPresentation to 1, so the presentation waits for two
  // targets.
  EXPECT_EQ(ps().pairPresentation, 1);
}

// A trap key sets trapOverride. Each set-up then makes a Single from trap trapOverride - 1 under
// the override caption. Backquote returns to random kinds, and each key drops the presentation in
// play without a call.
TEST_F(PracticeTest, OverrideKeysThrowSinglesFromOneTrapUntilBackquote) {
  WriteField({{792, 700, 2, 12, 690, 2, 0}, {900, 650, 3, 0, 690, 0, 1}});
  AllowOnly(kSimultaneous);
  struct Seen {
    std::string kind;
    std::int16_t type, first, rabbit, override_;
  };
  std::vector<Seen> seen;
  auto record = [&] {
    seen.push_back({labels().lblFieldInfo[0].Caption(), ps().presentationType, ps().firstTrap,
                    ps().clay[0].isRabbit, ps().trapOverride});
  };
  script_.Add("random", [this] { return ReadyForCall(); }, [&] { record(); Key('2'); });
  // The key takes effect at the next set-up, so the step waits until a presentation is ready and
  // shows kSingle.
  script_.Add("override", [this] { return ReadyForCall() && ps().presentationType == kSingle; }, [&] {
    record();
    Key('`');
  });
  script_.Add("back", [this] { return ReadyForCall() && ps().presentationType != kSingle; }, [&] {
    record();
    Escape();
  });
  engine_.PlayPractice(1);
  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].kind, " Simultaneous");
  EXPECT_EQ(seen[1].kind, " Trap OverRide");
  // trapOverride 2 gives firstTrap 2 - 1 = 1. LoadTargets adds a rabbit because the override is
  // set and that trap's trapStyle is not 0.
  EXPECT_EQ(seen[1].first, 1);
  EXPECT_EQ(seen[1].rabbit, kTrue);  // trap 2 is a Fur and Feather trap
  EXPECT_EQ(seen[1].override_, 2);
  EXPECT_EQ(seen[2].kind, " Simultaneous");
  EXPECT_EQ(seen[2].override_, 0);
  // Three presentations, each with its own reload; nothing was thrown.
  EXPECT_EQ(Started("r000.wav"), 3);
  EXPECT_EQ(shooter().thrown, 0);
}

// Escape during the reload at set-up: the set-up still completes, then the loop runs one more
// frame, sees stopRequested and ends.
TEST_F(PracticeTest, EscapeDuringTheReloadEndsAfterTheSetUpAndOneFrame) {
  AllowOnly(kSingle);
  long yieldsAtEscape = 0;
  script_.Add("escape while reloading",
              [this] { return labels().lblStatus.Caption() == "Reloading..." && ps().playActive == 0; },
              [&] {
                yieldsAtEscape = platform_.Yields();
                Escape();
              });
  engine_.PlayPractice(1);
  ASSERT_TRUE(script_.Done());
  // The kind caption is written after SetTraps returns, so it shows that the set-up went on past
  // the reload.
  EXPECT_EQ(labels().lblFieldInfo[0].Caption(), " Single");  // the set-up finished
  EXPECT_EQ(labels().lblStatus.Caption(), "Gun Low...");
  EXPECT_EQ(ps().clay[0].state, kIdle);
  // The rest of the reload (1.5 s and 30 frames), then one frame.
  EXPECT_LT(platform_.Yields() - yieldsAtEscape, 45 * 3 / 2 + 30 + 5);
}

// With no kind allowed, anyAllowed is false, so ChoosePracticeKind keeps drawing until
// stopRequested is set. Without that, this run could not end.
TEST_F(PracticeTest, NoKindAllowedStillEndsOnEscape) {
  ps().allowedTypes = {};
  // NewPracticePresentation sets stage 0 and playActive to kTrue just before the kind draw, so
  // this condition catches the draw loop.
  script_.Add("escape during the kind draw", [this] { return ps().playActive == kTrue && ps().presentationStage == 0; },
              [this] { Escape(); });
  engine_.PlayPractice(1);
  ASSERT_TRUE(script_.Done());
  EXPECT_EQ(ps().playActive, 0);
  // After the draw gives up, the set-up finishes, and one ThrowStep and FrameStep run before the
  // stop is seen. Nothing is thrown, because there was no call.
  EXPECT_EQ(shooter().thrown, 0);
}

TEST_F(PracticeTest, BumpSoundsOnceEachTimeTheViewRunsIntoASideEdge) {
  WriteField({{792, 700, 2, 12, 690, 2, 0}});
  AllowOnly(kSingle);
  script_.Add("swing right", [this] { return ReadyForCall(); }, [this] { Move(619, 170); });
  script_.Add("at the edge", [this] { return ps().scrollX == 1000; }, [] {});
  // Holding for one more frame at the edge checks that staying against an edge does not repeat the
  // bump.
  script_.Add("hold", [this] { return platform_.Clock() > 0; }, [] {});  // one more frame at the edge
  script_.Add("swing back", [this] { return true; }, [this] { Move(21, 170); });
  script_.Add("other edge", [this] { return ps().scrollX == 0; }, [this] { Move(300, 170); });
  script_.Add("settle", [this] { return true; }, [this] { Escape(); });
  engine_.PlayPractice(1);
  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  // One bump for each edge the view ran into: first the right, then the left.
  EXPECT_EQ(Asked("b001.wav"), 2);
}

}  // namespace
}  // namespace play::testing
