// Whole tournaments on the headless engine: the planned lists, the turns of
// the ticked shooters, the screens between them, Escape, and what is left
// for the score sheet.
#include "play/tournament_fixture.h"

namespace play::testing {
namespace {

// Adds to the tournament fixture a record of each field's planned list and a count of the recorded
// between-screens by their opening words.
class DriverTest : public TournamentTest {
 protected:
  // The plan of each field, taken at that field's first "Next Player"
  // screen (the field is loaded by then; the plan is drawn once a field).
  void RecordPlans() {
    // Takes tourneyList the first time the status reads "Next Player" at a field. plans_.size()
    // below fieldNumber means this field has no plan yet, so at field 3 with two plans kept the
    // third is pushed. A field that never shows "Next Player" would shift later plans to lower
    // indices.
    extra_ = [this] {
      const std::string& status = labels().lblStatus.Caption();
      if (status == "Next Player" && plans_.size() < static_cast<std::size_t>(ps().fieldNumber))
        plans_.push_back(ps().tourneyList);
    };
  }
  int Screens(const std::string& prefix) const {
    int n = 0;
    // rfind from position 0 is a starts-with test: "Next Station: Moving to Field 2" counts for
    // the prefix "Next Station".
    for (const std::string& s : screens_) n += s.rfind(prefix, 0) == 0;
    return n;
  }
  // Eleven entries because tourneyList is used from 1 to 10; entry 0 takes no part in a plan.
  std::vector<std::array<Presentation, 11>> plans_;
};

// Compares only entries 1..10, by kind and both traps.
bool SamePlan(const std::array<Presentation, 11>& a, const std::array<Presentation, 11>& b) {
  for (std::size_t k = 1; k <= 10; ++k)
    if (a[k].type != b[k].type || a[k].firstTrap != b[k].firstTrap || a[k].secondTrap != b[k].secondTrap) return false;
  return true;
}

TEST_F(DriverTest, TwoShootersOverFiveFieldsMeetTheSamePresentationsAtEachField) {
  // Index 0 is unused so that trapCounts[field] is the trap count of fields 1..5; the fields of
  // one or two traps make FitListToField redraw most planned traps.
  const int trapCounts[6] = {0, 4, 1, 3, 4, 2};
  for (int field = 1; field <= 5; ++field) WriteFieldOf(field, UpwardTraps(trapCounts[field]));
  ps().allowedTypes = {0, 1, 1, 1, 1, 1};
  menuShooter_ = 0;
  int singleDuring = 1;
  RecordPlans();
  // The recording hook is kept and called from the new one, since assigning extra_ again would
  // drop it. Single's lowest allowed value while a station is active should be 0.
  auto plans = extra_;
  extra_ = [&] {
    plans();
    if (ps().playActive == kTrue) singleDuring = std::min<int>(singleDuring, ps().allowedTypes[kSingle]);
  };

  ASSERT_TRUE(tournament_.Run(hooks_));

  ASSERT_EQ(plans_.size(), 5u);
  for (int field = 1; field <= 5; ++field) {
    // Positions 0 and 2 are the ticked shooters; at each field both must meet the same five
    // presentations in the same order.
    const std::vector<Met> annie = MetAt(field, 0), jane = MetAt(field, 2);
    ASSERT_EQ(annie.size(), 5u) << "field " << field;
    EXPECT_EQ(jane, annie) << "field " << field;
    for (const Met& m : annie) {
      EXPECT_LT(m.firstTrap, trapCounts[field]) << "field " << field;
      EXPECT_LT(m.secondTrap, trapCounts[field]) << "field " << field;
      // Entries other than Report come from one trap, so their second trap equals the first.
      EXPECT_TRUE(m.type == kSimultaneous || m.type == kTrailing || m.type == kReport) << m.type;
      if (m.type != kReport) {
        EXPECT_EQ(m.secondTrap, m.firstTrap);
      }
    }
    if (field > 1) {
      // PlanList runs afresh at every field, so neighbouring fields should not share a plan.
      EXPECT_FALSE(SamePlan(plans_[field - 1], plans_[field - 2])) << "field " << field;
    }
  }
  EXPECT_TRUE(MetAt(1, 1).empty());  // position 2 is not ticked
  // Every pair leaves its traps: ten targets a station, fifty a shooter.
  for (int i : {0, 2}) {
    const ShooterSlot& s = ps().shooters[static_cast<std::size_t>(i)];
    EXPECT_EQ(s.thrown, 50) << i;
    EXPECT_EQ(s.hit, breaks_[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(labels().lblClaysThrown[i].Caption(), "50");
    EXPECT_EQ(labels().lblClaysHit[i].Caption(), std::to_string(s.hit));
    EXPECT_EQ(sheetAt_[static_cast<std::size_t>(i)].thrown, 50);
  }
  EXPECT_GT(ps().shooters[0].hit, 25);  // the steady shooter breaks most
  EXPECT_EQ(ps().shooters[2].hit, 0);   // the wild one nothing
  EXPECT_EQ(ps().shooters[1].thrown, 0);

  // Between shooters and between fields, and the last field straight to the sheet.
  ASSERT_EQ(screens_.size(), 14u);
  EXPECT_EQ(screens_[0], "Next Player:Annie is now Shooting");
  EXPECT_EQ(screens_[1], "Next Player:Calamity Jane is now Shooting");
  EXPECT_EQ(screens_[2], "Next Station: Moving to Field 2");
  EXPECT_EQ(screens_[11], "Next Station: Moving to Field 5");
  EXPECT_EQ(screens_[13], "Next Player:Calamity Jane is now Shooting");
  EXPECT_EQ(Screens("Next Station"), 4);

  // Afterwards: the sheet once, the play view gone, Single back, the menu's shooter.
  EXPECT_EQ(sheetsShown_, 1);
  // Run leaves the play view before calling showSheet.
  EXPECT_FALSE(picMainAtSheet_);
  EXPECT_EQ(singleDuring, 0);
  EXPECT_EQ(ps().allowedTypes[kSingle], 1);
  EXPECT_EQ(ps().currentShooter, 0);
  EXPECT_EQ(ps().abortTournament, 0);
  // Run releases the mouse before the sheet.
  EXPECT_FALSE(platform_.Cursor().confined);
  EXPECT_GE(platform_.Cursor().counter, 0);
  EXPECT_GE(Started("c000.wav"), 1);
}

TEST_F(DriverTest, RoundSizeHundredShootsAllTenEntriesWithTheFirstTargetVaried) {
  // One shooter and roundSize 100 give StationCount 10: ten entries at each of five fields, so
  // fifty first targets.
  ticked_ = {true, false, false, false};
  style_[0] = Style::Wild;
  ps().roundSize = 100;
  AllowOnly(kSimultaneous);
  ps().allowedTypes[kTrailing] = 1;
  std::vector<float> firstSpeeds;
  bool out = false;
  extra_ = [&] {
    const bool nowOut = ps().clay[0].state == kInFlight;
    // The speed is taken on the frame slot 0 turns kInFlight, so each throw is counted once;
    // dividing by speedFactor makes it a unit count.
    if (nowOut && !out) firstSpeeds.push_back(ps().clay[0].vx / ps().speedFactor);
    out = nowOut;
  };
  ASSERT_TRUE(tournament_.Run(hooks_));
  for (int field = 1; field <= 5; ++field) EXPECT_EQ(MetAt(field, 0).size(), 10u) << "field " << field;
  EXPECT_EQ(ps().shooters[0].thrown, 100);
  ASSERT_EQ(firstSpeeds.size(), 50u);
  int varied = 0;
  for (float v : firstSpeeds) {
    // The traps throw straight up: -1, 0 or +1 across, less the first tick's drag.
    EXPECT_TRUE(std::abs(v) < 1e-3f || (std::abs(v) > 0.95f && std::abs(v) < 1.001f)) << v;
    // A speed counts as varied when the tournament jitter moved it off zero.
    varied += v != 0;
  }
  EXPECT_GT(varied, 10);
}

TEST_F(DriverTest, PlansUseOnlyAllowedKindsAndDrawAReportsSecondTrapOnItsOwn) {
  struct Case {
    int kind;
    bool secondIndependent;
  };
  // Report and Fur and Feather draw their second trap separately; Trailing copies the first trap.
  for (const Case c : {Case{kReport, true}, Case{kFurAndFeather, true}, Case{kTrailing, false}}) {
    AllowOnly(c.kind);
    int differing = 0;
    std::array<int, 4> firsts{}, seconds{};
    for (int field = 0; field < 5; ++field) {
      // PlanList is called alone, five times, with no field loaded, so traps range over 0..3.
      tournament_.PlanList();
      for (std::size_t k = 1; k <= 10; ++k) {
        const Presentation& e = ps().tourneyList[k];
        ASSERT_EQ(e.type, c.kind);
        ASSERT_GE(e.firstTrap, 0);
        ASSERT_LE(e.firstTrap, 3);
        ASSERT_GE(e.secondTrap, 0);
        ASSERT_LE(e.secondTrap, 3);
        differing += e.secondTrap != e.firstTrap;
        ++firsts[static_cast<std::size_t>(e.firstTrap)];
        ++seconds[static_cast<std::size_t>(e.secondTrap)];
      }
    }
    if (c.secondIndependent) {
      EXPECT_GT(differing, 20) << c.kind;  // three in four, about 37 of 50
      for (int n : seconds) EXPECT_GT(n, 0) << c.kind;
    } else {
      EXPECT_EQ(differing, 0) << c.kind;
    }
    // Over fifty entries every trap from 0 to 3 should turn up as a first trap.
    for (int n : firsts) EXPECT_GT(n, 0) << c.kind;
  }
}

TEST_F(DriverTest, APlannedTrapTheFieldLacksIsDrawnAgainAmongItsTraps) {
  // With two traps, traps 2 and 3 are missing. {3,3,kTrailing} has its first trap redrawn to 0 or
  // 1, and the second follows it. {0,1,kReport} stays as it is.
  ps().trapCount = 2;
  Plan({{0, 1, kReport},
        {1, 1, kSimultaneous},
        {3, 3, kTrailing},
        {2, 0, kReport},
        {1, 3, kFurAndFeather},
        {3, 2, kReport},
        {2, 2, kSimultaneous},
        {0, 0, kTrailing},
        {1, 0, kReport},
        {3, 1, kReport}});
  const auto before = ps().tourneyList;
  tournament_.FitListToField();
  for (std::size_t k = 1; k <= 10; ++k) {
    const Presentation &was = before[k], &now = ps().tourneyList[k];
    EXPECT_EQ(now.type, was.type);
    EXPECT_LT(now.firstTrap, 2) << k;
    EXPECT_LT(now.secondTrap, 2) << k;
    if (was.firstTrap < 2) {
      EXPECT_EQ(now.firstTrap, was.firstTrap) << k;
    }
    if (was.type == kSimultaneous || was.type == kTrailing) {
      EXPECT_EQ(now.secondTrap, now.firstTrap) << k;
    } else if (was.secondTrap < 2) {
      EXPECT_EQ(now.secondTrap, was.secondTrap) << k;
    }
  }
}

TEST_F(DriverTest, AFieldWithoutTrapsIsSkippedWithAMessage) {
  // Field 1 has no traps, so EnterField shows the message and ShootField returns before any
  // station. The first "Next Player" then comes at field 2, where Escape ends the run.
  WriteFieldOf(1, {});
  onScreen_ = [this](const std::string& status) {
    if (status != "Next Player") return false;
    Escape();
    return true;
  };
  ASSERT_TRUE(tournament_.Run(hooks_));
  ASSERT_EQ(platform_.MessageBoxes().size(), 1u);
  EXPECT_EQ(platform_.MessageBoxes()[0].box.text, "Field 1 has no traps.\r\nThe tournament goes on without it.");
  ASSERT_EQ(screens_.size(), 2u);
  EXPECT_EQ(screens_[0], "Next Station: Moving to Field 2");
  EXPECT_EQ(screens_[1], "Next Player:Annie is now Shooting");
  EXPECT_TRUE(met_.empty());
  EXPECT_EQ(sheetsShown_, 1);
}

// Escape on the first or the second "Next Player" screen of the first field.
class EscapeOnNextPlayer : public DriverTest, public ::testing::WithParamInterface<int> {};

TEST_P(EscapeOnNextPlayer, EndsTheTournamentBeforeThatShooterShoots) {
  // With 1, Escape comes before Annie shoots. With 2, Annie's station of ten targets is complete
  // and Jane's screen ends the run.
  const int screen = GetParam();
  // Single is allowed beforehand so the test can see that Run restores it.
  ps().allowedTypes[kSingle] = 1;
  int seen = 0;
  onScreen_ = [&](const std::string&) {
    if (++seen < screen) return false;
    Escape();
    return true;
  };
  ASSERT_TRUE(tournament_.Run(hooks_));
  EXPECT_EQ(screens_.size(), static_cast<std::size_t>(screen));
  EXPECT_EQ(ps().shooters[0].thrown, screen == 1 ? 0 : 10);
  EXPECT_EQ(ps().shooters[2].thrown, 0);
  EXPECT_TRUE(MetAt(1, 2).empty());
  EXPECT_EQ(sheetsShown_, 1);
  EXPECT_EQ(sheetAt_[0].thrown, ps().shooters[0].thrown);
  EXPECT_EQ(ps().allowedTypes[kSingle], 1);
  EXPECT_EQ(ps().abortTournament, 0);
  // Run calls LeavePlayView even when Escape ended the run.
  EXPECT_FALSE(engine_.picMain().visible);
}

INSTANTIATE_TEST_SUITE_P(Screens, EscapeOnNextPlayer, ::testing::Values(1, 2));

TEST_F(DriverTest, EscapeInTheMiddleOfAStationEndsTheTournamentOnTheSheet) {
  int gunAtSheet = 0;
  hooks_.showSheet = [&] {
    ++sheetsShown_;
    sheetAt_ = ps().shooters;
    gunAtSheet = ps().gunHeight;
  };
  extra_ = [&] {
    // The third presentation's first target is in flight; the abortTournament check keeps Escape
    // from being queued again on later frames.
    if (MetAt(1, 0).size() == 3 && ps().clay[0].state == kInFlight && ps().abortTournament == 0) Escape();
  };
  ASSERT_TRUE(tournament_.Run(hooks_));
  EXPECT_EQ(MetAt(1, 0).size(), 3u);
  EXPECT_EQ(screens_.size(), 1u);  // no "Next Player" for the second shooter, no "Next Station"
  const std::int32_t thrown = ps().shooters[0].thrown;
  // Two whole pairs make four, the third's first target makes five, and its second makes six if it
  // had left before the stop.
  EXPECT_GE(thrown, 5);
  EXPECT_LE(thrown, 6);
  EXPECT_EQ(ps().shooters[2].thrown, 0);
  EXPECT_EQ(sheetsShown_, 1);
  EXPECT_EQ(sheetAt_[0].thrown, thrown);
  EXPECT_EQ(gunAtSheet, 340);  // the closing second ran
}

TEST_F(DriverTest, EscapeDuringTheLoadingOfAFieldNeedsNoClickOnTheNextScreen) {
  bool escaped = false;
  extra_ = [&] {
    // Escape is queued as soon as calibration confines the cursor, before the first "Next Player".
    if (!escaped && platform_.Cursor().confined) {  // the calibration has begun
      escaped = true;
      Escape();
    }
  };
  onScreen_ = [](const std::string&) { return true; };  // nobody clicks
  ASSERT_TRUE(tournament_.Run(hooks_));
  // The one screen is Annie's "Next Player". The hook never clicks, so that screen has to end on
  // its own.
  EXPECT_EQ(screens_.size(), 1u);
  EXPECT_TRUE(met_.empty());
  EXPECT_EQ(sheetsShown_, 1);
  // A screen that waited for a click would run up to the yield limit set by the fixture.
  EXPECT_LT(platform_.Yields(), 5000);
}

TEST_F(DriverTest, EscapeOnTheNextStationScreenLoadsNoOtherField) {
  // Both wild shooters break nothing, but each is still thrown the ten targets of field 1.
  style_[0] = style_[2] = Style::Wild;
  onScreen_ = [this](const std::string& status) {
    if (status != "Next Station") return false;
    Escape();
    return true;
  };
  ASSERT_TRUE(tournament_.Run(hooks_));
  EXPECT_EQ(screens_.size(), 3u);
  // Run breaks after AnnounceNextStation, before ShootField loads field 2.
  EXPECT_EQ(ps().fieldNumber, 1);
  EXPECT_EQ(ps().shooters[0].thrown, 10);
  EXPECT_EQ(ps().shooters[2].thrown, 10);
  EXPECT_EQ(sheetsShown_, 1);
}

TEST_F(DriverTest, NoPairKindAllowedStartsNothing) {
  // Run's check of the pair kinds fails, so it returns before anything else: no yield, no sheet,
  // and Single is left untouched.
  AllowOnly(kSingle);
  EXPECT_FALSE(tournament_.Run(hooks_));
  EXPECT_EQ(sheetsShown_, 0);
  EXPECT_EQ(platform_.Yields(), 0);
  EXPECT_EQ(ps().allowedTypes[kSingle], 1);
}

}  // namespace
}  // namespace play::testing
