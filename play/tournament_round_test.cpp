// Each shooter's station of a tournament is kept as a round of its own, and
// played back from its file it meets the same clays and ends with the same
// counters and world, whatever the engine played in between.
#include "play/round_file.h"
#include "play/tournament_fixture.h"

namespace play::testing {
namespace {

class StationRoundTest : public TournamentTest {};

struct StationEnd {
  int field = 0, shooter = 0;
  std::int32_t thrown = 0, hit = 0;
  std::int16_t warnings = 0;
  std::uint64_t world = 0;
  bool operator==(const StationEnd&) const = default;
};

TEST_F(StationRoundTest, EachStationIsKeptAndPlaysBackToTheSameEnd) {
  engine_.Round().keep = true;
  ps().allowedTypes = {0, 1, 1, 1, 1, 1};
  style_[2] = Style::OneBarrel;  // Jane breaks some, misses some
  platform_.Rng().Seed(5);
  std::vector<StationEnd> ends;
  std::vector<std::string> files;
  auto endOf = [this] {
    const ShooterSlot& s = ps().Shooter();
    return StationEnd{ps().fieldNumber, ps().currentShooter, s.thrown, s.hit, s.warnings,
                      PictureHash(engine_.picMask().Canvas())};
  };
  hooks_.stationEnded = [&] {
    const KeptRound& r = engine_.Round();
    EXPECT_TRUE(r.tape.complete) << ends.size();
    ends.push_back(endOf());
    files.push_back(ComposeRound(Round{r.start, r.tape.frames, r.tape.times}));
  };
  ASSERT_TRUE(tournament_.Run(hooks_));
  ASSERT_EQ(ends.size(), 10u) << "two shooters at five fields";
  EXPECT_GT(ends[9].hit, ends[7].hit) << "Jane breaks clays at the last field";
  EXPECT_LT(ends[9].hit, ends[9].thrown) << "and misses some";

  steering_ = false;  // live input steers nothing in a play back
  platform_.Rng().Seed(99);  // the kept state decides, not this
  // Annie's first, Jane's at the third field (after others shot there), the last.
  for (const std::size_t at : {std::size_t{0}, std::size_t{5}, std::size_t{9}}) {
    Round round;
    ASSERT_EQ(ParseRound(files[at], round), RoundStatus::kOk) << at;
    EXPECT_EQ(round.start.kind, RoundKind::kTournament);
    EXPECT_EQ(round.start.stationCount, 5);
    EXPECT_LT(files[at].size(), 40u * 1024) << at;
    KeptRound& back = engine_.Round();
    back.start = round.start;
    back.tape.frames = round.frames;
    back.tape.times = round.times;
    back.playBack = true;
    ASSERT_TRUE(tournament_.PlayBackStation(hooks_)) << at;
    EXPECT_FALSE(engine_.PlayingBack());
    EXPECT_EQ(labels().lblMode.Caption(), kTournamentMode);
    const StationEnd played = endOf();
    EXPECT_TRUE(played == ends[at]) << at << ": played " << played.thrown << "/" << played.hit << " w"
                                    << played.warnings << ", kept " << ends[at].thrown << "/" << ends[at].hit << " w"
                                    << ends[at].warnings;
  }
}

}  // namespace
}  // namespace play::testing
