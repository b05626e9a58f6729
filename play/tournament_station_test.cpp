// One shooter's tournament station shot alone: the planned presentations in
// order, the closing second, the cheer for a clean station, Escape.
#include <cstdio>

#include "play/tournament_fixture.h"

namespace play::testing {
namespace {

using What = plat::SoundRecord::What;

class StationTest : public TournamentTest {
 protected:
  int Cheers(What what) const {
    int n = 0;
    for (const char* name : {"tr001.wav", "tr002.wav", "tr003.wav"}) n += CountSounds(what, name);
    return n;
  }
  int Reloads() const {
    int n = Asked("r000.wav");
    for (const char* name : {"r001.wav", "r002.wav", "r003.wav", "r004.wav", "br001.wav", "br002.wav", "br003.wav",
                             "br004.wav"})
      n += Asked(name);
    return n;
  }
};

TEST_F(StationTest, ShootsTheFirstCountEntriesOfThePlanInOrder) {
  std::vector<fld::TrapRecord> traps = UpwardTraps(3);
  traps.push_back({900, 650, 6, 0, 690, 0, 1});  // a Fur and Feather trap: the rabbit rolls out to the right
  WriteFieldOf(1, traps);
  Plan({{0, 0, kSimultaneous},
        {1, 1, kTrailing},
        {0, 2, kReport},
        {3, 1, kFurAndFeather},
        {2, 0, kFurAndFeather},
        {1, 1, kSimultaneous}});  // beyond the count: never met
  PrepareStation();
  bool rabbitFirst = false;
  extra_ = [&] { rabbitFirst = rabbitFirst || (ps().clay[0].isRabbit == kTrue && ps().clay[0].state == kInFlight); };
  tournament_.ShootStation(5);

  ASSERT_EQ(met_.size(), 5u);
  const Met want[5] = {
      {1, 0, " Simultaneous", " Trap 1 - Crossing  Trap 1 - Crossing ", kSimultaneous, 0, 0},
      {1, 0, " Trailing", " Trap 2 - Incoming  Trap 2 - Incoming ", kTrailing, 1, 1},
      {1, 0, " Report", " Trap 1 - Crossing  Trap 3 - Going Away ", kReport, 0, 2},
      {1, 0, " Fur and Feather", " Trap 4 - Incoming  Trap 2 - Incoming ", kReport, 3, 1},
      {1, 0, " Report", " Trap 3 - Going Away  Trap 1 - Crossing ", kReport, 2, 0},
  };
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(met_[i], want[i]) << "presentation " << i + 1 << ": " << met_[i].kind << " |" << met_[i].traps << "| "
                                << met_[i].type << " " << met_[i].firstTrap << " " << met_[i].secondTrap;
  }
  EXPECT_TRUE(rabbitFirst);
  EXPECT_EQ(Reloads(), 5);  // the sixth pass sets nothing up
  EXPECT_EQ(shooter().thrown, 10);
  EXPECT_EQ(shooter().hit, breaks_[0]);
  EXPECT_EQ(labels().lblClaysThrown[0].Caption(), "10");
  // The closing second lowered the gun out of sight; the slots are idle and
  // playActive is the driver's business.
  EXPECT_EQ(ps().gunHeight, 340);
  EXPECT_EQ(ps().clay[0].state, kIdle);
  EXPECT_EQ(ps().clay[1].state, kIdle);
  EXPECT_EQ(ps().playActive, kTrue);
  EXPECT_EQ(ps().stopRequested, kTrue);
}

// How a one-presentation station is shot, and whether it is cheered.
struct CheerCase {
  const char* name;
  Presentation entry;
  Style style;
  bool penaltyFirst;     // an early mount after three warnings: the next break is void
  bool cheerFiles;       // tr001.wav .. tr003.wav in the program folder
  int hit, breaks;
  int cheers, beeps;     // cheers started; default sounds for a missing cheer
};
void PrintTo(const CheerCase& c, std::ostream* os) { *os << c.name; }


class CheerTest : public StationTest, public ::testing::WithParamInterface<CheerCase> {};

TEST_P(CheerTest, OnlyAStationBrokenCleanIsCheered) {
  const CheerCase& c = GetParam();
  WriteFieldOf(1, UpwardTraps(1));
  if (!c.cheerFiles)
    for (const char* name : {"tr001.wav", "tr002.wav", "tr003.wav"}) std::remove((folder_ + name).c_str());
  Plan({c.entry});
  style_[0] = c.style;
  PrepareStation();
  if (c.penaltyFirst) {
    shooter().warnings = 3;
    onCall_ = [this] {
      Click(plat::kRightButton);  // the call
      Click(plat::kRightButton);  // and the gun up before anything is out
      return true;
    };
  }
  // The gun's height in the frame that resolved the first shot: the click
  // spends a shell in one yield, the next frame resolves it.
  int kickedTo = 0;
  int shells = 0;
  extra_ = [&] {
    if (ps().shellsLeft < shells && kickedTo == 0) kickedTo = ps().gunHeight;
    shells = ps().shellsLeft;
  };
  tournament_.ShootStation(1);

  EXPECT_EQ(shooter().thrown, 2);
  EXPECT_EQ(shooter().hit, c.hit);
  EXPECT_EQ(breaks_[0], c.breaks);
  EXPECT_EQ(Cheers(What::Started), c.cheers);
  int beeps = 0;
  for (const auto& r : platform_.Sounds()) beeps += r.what == What::DefaultBeep && r.name.rfind("tr00", 0) == 0;
  EXPECT_EQ(beeps, c.beeps);
  EXPECT_EQ(kickedTo, 260);  // a shot in a tournament kicks the gun to 260
  EXPECT_EQ(shooter().warnings, c.penaltyFirst ? 4 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Stations, CheerTest,
    ::testing::Values(
        CheerCase{"BothBroken", {0, 0, kSimultaneous}, Style::Steady, false, true, 2, 2, 1, 0},
        CheerCase{"BothBrokenNoCheerFiles", {0, 0, kSimultaneous}, Style::Steady, false, false, 2, 2, 0, 1},
        CheerCase{"SecondOfAReportMissed", {0, 0, kReport}, Style::OneBarrel, false, true, 1, 1, 0, 0},
        CheerCase{"BothMissed", {0, 0, kTrailing}, Style::Wild, false, true, 0, 0, 0, 0},
        CheerCase{"OneBreakVoidedByAPenalty", {0, 0, kSimultaneous}, Style::Steady, true, true, 1, 2, 0, 0}),
    [](const ::testing::TestParamInfo<CheerCase>& info) { return std::string(info.param.name); });

TEST_F(StationTest, EscapeMidStationStillRunsTheClosingSecondWithoutACheer) {
  WriteFieldOf(1, UpwardTraps(1));
  Plan({{0, 0, kSimultaneous}, {0, 0, kSimultaneous}, {0, 0, kSimultaneous}});
  PrepareStation();
  double escapedAt = 0;
  float scrollAtEscape = 0;
  std::int32_t thrownAtEscape = -1;
  extra_ = [&] {
    if (escapedAt != 0 || met_.size() < 2 || ps().clay[0].state != kInFlight) return;
    // Out in the second presentation: Escape, and the mouse well right of
    // the aim centre.
    escapedAt = platform_.Clock();
    thrownAtEscape = shooter().thrown;
    scrollAtEscape = ps().scrollX;
    steering_ = false;
    Escape();
    Move(500, 170);
  };
  tournament_.ShootStation(3);

  ASSERT_NE(escapedAt, 0);
  EXPECT_EQ(met_.size(), 2u);
  EXPECT_EQ(shooter().thrown, thrownAtEscape);  // the dropped pair counts as thrown, nothing more
  EXPECT_GE(platform_.Clock() - escapedAt, 1.0);
  EXPECT_EQ(ps().gunHeight, 340);
  EXPECT_GT(ps().scrollX, scrollAtEscape + 100);  // the view followed the mouse
  EXPECT_EQ(Cheers(What::Started), 0);
  EXPECT_EQ(ps().clay[0].state, kIdle);
  EXPECT_EQ(ps().clay[1].state, kIdle);
}

}  // namespace
}  // namespace play::testing
