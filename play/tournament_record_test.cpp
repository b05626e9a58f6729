// The record of a tournament station: one record per planned presentation
// met, in order, with the kinds and traps of the plan, and the station's end
// as the round's end.
#include <vector>

#include "play/tournament_fixture.h"

namespace play::testing {
namespace {

TEST_F(TournamentTest, AStationIsOneRoundOfRecordsInThePlansOrder) {
  std::vector<fld::TrapRecord> traps = UpwardTraps(3);
  traps.push_back({900, 650, 6, 0, 690, 0, 1});  // a Fur and Feather trap
  WriteFieldOf(1, traps);
  Plan({{0, 0, kSimultaneous}, {1, 1, kTrailing}, {0, 2, kReport}, {3, 1, kFurAndFeather}, {2, 0, kFurAndFeather}});
  PrepareStation();
  std::vector<PresentationRecord> records;
  engine_.Hooks().presentationEnded = [&](const PresentationRecord& r) { records.push_back(r); };
  tournament_.ShootStation(5);

  ASSERT_EQ(records.size(), 5u);
  struct Want {
    int kind, trap1, trap2;
    bool rabbitFirst;
  };
  // A Fur and Feather planned on a trap without rabbits is thrown as a Report.
  const Want want[5] = {{kSimultaneous, 1, 1, false}, {kTrailing, 2, 2, false}, {kReport, 1, 3, false},
                        {kFurAndFeather, 4, 2, true}, {kReport, 3, 1, false}};
  int hits = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    SCOPED_TRACE(i + 1);
    const PresentationRecord& r = records[i];
    EXPECT_EQ(r.mode, RecordMode::Tournament);
    EXPECT_EQ(r.number, static_cast<int>(i) + 1);
    EXPECT_EQ(r.kind, want[i].kind);
    EXPECT_EQ(r.traps[0], want[i].trap1);
    EXPECT_EQ(r.traps[1], want[i].trap2);
    EXPECT_EQ(r.targets[0].rabbit, want[i].rabbitFirst);
    EXPECT_EQ(r.Thrown(), 2);
    EXPECT_EQ(r.endsRound, i == 4);
    for (const TargetRecord& t : r.targets) hits += t.hit ? 1 : 0;
  }
  EXPECT_EQ(hits, shooter().hit) << "the records' breaks are the station's";
}

}  // namespace
}  // namespace play::testing
