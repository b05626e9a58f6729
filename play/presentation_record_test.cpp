// The record of each presentation, from whole practice runs on the headless
// platform: what was thrown and from where, which targets were shot at and
// broken, where a miss went, early mounts, and the round's end.
#include <vector>

#include "play/test_fixture.h"

namespace play::testing {
namespace {

// ClayNearShot tests the clay's y against this point.
constexpr float kShotPointY = 496;  // the shot point with the aim centred and the view at (500, 300)

class PresentationRecordTest : public EngineTest {
 protected:
  // Each presentation's record is kept in the order the engine ends them, so records_[i] is
  // presentation i + 1 of the run.
  PresentationRecordTest() {
    engine_.Hooks().presentationEnded = [this](const PresentationRecord& r) { records_.push_back(r); };
  }
  void CentreAimAfterCapture() {
    // Waits for the cursor to be confined before moving it, so the aim starts from (300, 170) in
    // the captured view.
    script_.Add("centre aim", [this] { return platform_.Cursor().confined; }, [this] { Move(300, 170); });
  }
  bool ClayNearShot() {
    const ClayState& c = ps().clay[0];
    // True only while the clay flies with c.y + 3 within 8 of the shot point: c.y = 490 gives |493
    // - 496| = 3 and passes, while c.y = 480 gives 13 and does not.
    return c.state == kInFlight && std::abs(c.y + 3 - kShotPointY) < 8;
  }
  std::vector<PresentationRecord> records_;
};

// Presentation 1 fires at the shot point, 2 fires as soon as the gun is up, and 3 escapes. The
// want table lists each one's shot, hit and end of round.
TEST_F(PresentationRecordTest, ABreakAMissAndAnEscapeMakeThreeRecords) {
  WriteField({{792, 700, 0, 12, 690, 2, 0}});
  AllowOnly(kSingle);
  CentreAimAfterCapture();
  // 1: broken.
  script_.Add("call 1", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
  // Mounts wait for the clay to be in flight, so no early-mount warning is counted.
  script_.Add("mount 1", [this] { return ps().clay[0].state == kInFlight; }, [this] { Click(plat::kRightButton); });
  script_.Add("fire 1", [this] { return ps().gunDown == 0 && ClayNearShot(); }, [this] { Click(plat::kLeftButton); });
  // 2: fired while the clay is still low: the pattern passes over it.
  script_.Add("call 2", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
  script_.Add("mount 2", [this] { return ps().clay[0].state == kInFlight; }, [this] { Click(plat::kRightButton); });
  // Without ClayNearShot this fires on the first frame the gun is up.
  script_.Add("fire 2", [this] { return ps().gunDown == 0; }, [this] { Click(plat::kLeftButton); });
  // 3: Escape with the clay in the air, never shot at.
  script_.Add("call 3", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
  script_.Add("escape", [this] { return ps().clay[0].state == kInFlight; }, [this] { Escape(); });

  engine_.PlayPractice(1);

  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  ASSERT_EQ(records_.size(), 3u);
  struct Want {
    bool shot, hit, endsRound;
  };
  const Want want[3] = {{true, true, false}, {true, false, false}, {false, false, true}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    const PresentationRecord& r = records_[static_cast<std::size_t>(i)];
    EXPECT_EQ(r.mode, RecordMode::Practice);
    EXPECT_EQ(r.season, ps().seasonNumber + 1);
    EXPECT_EQ(r.field, 1);
    EXPECT_EQ(r.player, shooter().TrimmedName());
    // Presentations are numbered from 1 in the order they end.
    EXPECT_EQ(r.number, i + 1);
    EXPECT_EQ(r.kind, kSingle);
    EXPECT_EQ(r.targetCount, 1);
    EXPECT_EQ(r.traps[0], 1);
    EXPECT_EQ(r.Thrown(), 1);
    EXPECT_EQ(r.targets[0].shot, want[i].shot);
    EXPECT_EQ(r.targets[0].hit, want[i].hit);
    EXPECT_FALSE(r.targets[0].rabbit);
    EXPECT_EQ(r.endsRound, want[i].endsRound);
    // Every mount here followed the throw, so none of the three records carries a warning or a
    // penalty.
    EXPECT_EQ(r.warnings + r.penalties, 0);
  }
  EXPECT_LT(std::abs(records_[0].targets[0].along), 2.0f) << "a break passes close";
  EXPECT_GT(records_[1].targets[0].across, 1.0f) << "fired under a rising clay: the pattern went over";
}

TEST_F(PresentationRecordTest, AnEarlyMountIsAWarningOfThatPresentation) {
  WriteField({{792, 700, 0, 12, 690, 2, 0}});
  AllowOnly(kSingle);
  CentreAimAfterCapture();
  script_.Add("call", [this] { return ReadyForCall(); }, [this] { Click(plat::kRightButton); });
  // The mount goes in while releasePending is nonzero, before the clay flies, and that counts as a
  // warning, not a penalty.
  script_.Add("mount early", [this] { return ps().releasePending != 0; }, [this] { Click(plat::kRightButton); });
  script_.Add("escape", [this] { return ps().clay[0].state == kInFlight; }, [this] { Escape(); });
  engine_.PlayPractice(1);
  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  ASSERT_EQ(records_.size(), 1u);
  EXPECT_EQ(records_[0].warnings, 1);
  EXPECT_EQ(records_[0].penalties, 0);
  // The Escape with the clay in the air ends the round, so this one record carries both the
  // warning and the end.
  EXPECT_TRUE(records_[0].endsRound);
}

TEST_F(PresentationRecordTest, EscapeBeforeAnyCallOnlyEndsTheRound) {
  WriteField({{792, 700, 0, 12, 690, 2, 0}});
  // Even with pairs allowed, nothing is thrown before the call.
  AllowOnly(kSimultaneous);
  script_.Add("escape", [this] { return ReadyForCall(); }, [this] { Escape(); });
  engine_.PlayPractice(1);
  ASSERT_TRUE(script_.Done()) << "stuck at " << script_.Waiting();
  ASSERT_EQ(records_.size(), 1u);
  EXPECT_TRUE(records_[0].endsRound);
  EXPECT_EQ(records_[0].Thrown(), 0);
  // An Escape at the call prompt still yields a record, numbered 0 and with nothing thrown, that
  // only marks the round's end.
  EXPECT_EQ(records_[0].number, 0);
}

}  // namespace
}  // namespace play::testing
