// Kept rounds: the file reads back what was written and refuses what is not
// one, another version's or damaged; a kept practice played back from its
// file comes to the same end.
#include "play/round_file.h"

#include <cstring>

#include "play/round_sample.h"
#include "play/test_fixture.h"

namespace play::testing {
namespace {

Round SmallRound() {
  Round r;
  r.start.seasonNumber = 2;
  r.start.fieldNumber = 3;
  r.start.trapCount = 2;
  r.start.traps[0] = {792, 700, 0.5f, 12, 690, 2, 0};
  r.start.traps[1] = {300, 600, 6, 10, 690, 0, 1};
  r.start.allowedTypes = {0, 1, 0, 1, 1, 0};
  r.start.currentShooter = 2;
  r.start.shooter.SetName("Annie");
  r.start.shooter.gunSens = 12;
  r.start.shooter.tracking = 1;
  r.start.speedFactor = 0.97f;
  r.start.rngState = 0x1234567890abcdefull;
  r.start.startTick = 4096 * 100;
  double t = 100;
  for (int i = 0; i < 50; ++i) {
    FrameInput f;
    f.aimDX = i < 20 ? 0.0f : static_cast<float>(i) / 8;
    f.aimDY = -0.25f;
    if (i == 5) f.Add(kCallPress);
    if (i == 30) {
      f.Add(kFirePress);
      f.Add('s');
      f.Add(kFirePress | kFromPad);
    }
    if (i == 49) f.Add(kEscapePress);
    t += 46.0 / 4096;
    r.times.push_back(t);
    r.times.push_back(t);
    f.time = t;
    r.frames.push_back(f);
  }
  return r;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool SamePlan(const RoundStart& s, const RoundStart& t) {
  for (std::size_t k = 0; k < s.tourneyList.size(); ++k) {
    const Presentation &a = s.tourneyList[k], &b = t.tourneyList[k];
    if (a.firstTrap != b.firstTrap || a.secondTrap != b.secondTrap || a.type != b.type) return false;
  }
  return s.kind == t.kind && s.stationCount == t.stationCount;
}

bool SameRound(const Round& a, const Round& b) {
  if (a.frames.size() != b.frames.size() || a.times != b.times) return false;
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    const FrameInput& x = a.frames[i];
    const FrameInput& y = b.frames[i];
    if (!SameBits(x.aimDX, y.aimDX) || !SameBits(x.aimDY, y.aimDY) || x.count != y.count || x.presses != y.presses)
      return false;
  }
  const RoundStart &s = a.start, &t = b.start;
  return SamePlan(s, t) && s.seasonNumber == t.seasonNumber && s.fieldNumber == t.fieldNumber && s.trapCount == t.trapCount &&
         s.traps == t.traps && s.allowedTypes == t.allowedTypes && s.currentShooter == t.currentShooter &&
         s.shooter.name == t.shooter.name && s.shooter.gunSens == t.shooter.gunSens &&
         s.shooter.tracking == t.shooter.tracking && s.speedFactor == t.speedFactor && s.rngState == t.rngState &&
         s.startTick == t.startTick;
}

// The rounds the encoder has to get right: idle runs, bursts of presses,
// the longest run, aims off the pointer's grid, and a station's plan.
TEST(RoundFileTest, ReadsBackWhatWasWritten) {
  struct Case {
    const char* what;
    Round round;
  };
  std::vector<Case> cases;
  cases.push_back({"a short practice", SmallRound()});
  cases.push_back({"a minute of play", SampleRound()});
  {
    Round idle = SmallRound();
    idle.frames.assign(kMaxRoundFrames, FrameInput{});  // the longest round, one run
    idle.times.assign(kMaxRoundTimes, 100.0);
    cases.push_back({"the longest run", std::move(idle)});
  }
  {
    Round bursts = SmallRound();
    for (std::size_t i = 0; i < bursts.frames.size(); ++i) {
      FrameInput& f = bursts.frames[i];
      f.count = 0;
      for (int k = 0; k < FrameInput::kMaxPresses; ++k) f.Add(static_cast<std::uint8_t>(i * 7 + k * 31));
      if (i % 3 == 0) f = FrameInput{};  // idle between bursts
    }
    cases.push_back({"bursts of presses", std::move(bursts)});
  }
  {
    Round stick = SampleRound(5);
    for (std::size_t i = 0; i < stick.frames.size(); ++i) {
      stick.frames[i].aimDX = static_cast<float>(i) * 0.3337f - 40;  // the stick's, on no grid
      stick.frames[i].aimDY = i % 2 == 0 ? -0.0f : 1e-30f;
    }
    stick.frames[7].aimDX = 1e9f;  // past the grid's reach
    cases.push_back({"stick aims", std::move(stick)});
  }
  {
    Round jumps = SampleRound(2);
    jumps.times[10] += 3000;  // a window held, then the clock going on
    jumps.times[11] = jumps.times[10];
    jumps.times[40] = jumps.times[39];  // a reading with no step at all
    jumps.start.startTick = -5;
    cases.push_back({"uneven times", std::move(jumps)});
  }
  {
    Round station = SampleRound(3);
    station.start.kind = RoundKind::kTournament;
    station.start.stationCount = 5;
    for (std::size_t k = 1; k < station.start.tourneyList.size(); ++k)
      station.start.tourneyList[k] = {static_cast<std::int16_t>(k % 4), static_cast<std::int16_t>((k + 1) % 4),
                                       static_cast<std::int16_t>(k % 5 + 1)};
    cases.push_back({"a tournament station", std::move(station)});
  }
  cases.push_back({"no frames", Round{}});
  for (const Case& c : cases) {
    Round read;
    ASSERT_EQ(ParseRound(ComposeRound(c.round), read), RoundStatus::kOk) << c.what;
    EXPECT_TRUE(SameRound(read, c.round)) << c.what;
  }
}

// A minute of play keeps in a few KB; the largest part is the swing.
TEST(RoundFileTest, AMinuteOfPlayKeepsSmall) {
  const std::size_t bytes = ComposeRound(SampleRound()).size();
  EXPECT_LT(bytes, 16u * 1024) << bytes;
  EXPECT_LT(ComposeRound(Round{SmallRound().start, std::vector<FrameInput>(45 * 60), std::vector<double>(90 * 60, 100.0)})
                .size(),
            400u)
      << "a minute at rest";
}

// A file of the first format, as the game wrote it before: three frames,
// the aim set in the first, a call, then a shot, a key and Escape.
TEST(RoundFileTest, ReadsTheFirstFormat) {
  const std::string bytes = plat::testing::ReadFile(std::string(PEL_SOURCE_DIR) + "/play/fuzz/corpus/round_fuzz/three_frames");
  Round read;
  ASSERT_EQ(ParseRound(bytes, read), RoundStatus::kOk);
  ASSERT_EQ(read.frames.size(), 3u);
  EXPECT_EQ(read.start.kind, RoundKind::kPractice);
  EXPECT_EQ(read.start.shooter.TrimmedName(), "Annie");
  EXPECT_EQ(read.frames[0].aimDX, 1.5f);
  EXPECT_EQ(read.frames[0].aimDY, -0.25f);
  EXPECT_EQ(read.frames[2].aimDX, 1.5f) << "the aim stays until it changes";
  EXPECT_EQ(read.frames[1].count, 1);
  EXPECT_EQ(read.frames[1].presses[0], kCallPress);
  EXPECT_EQ(read.frames[2].count, 3);
  EXPECT_EQ(read.frames[2].presses[2], kEscapePress);
  ASSERT_EQ(read.times.size(), 6u);
  EXPECT_EQ(read.times[5] - read.times[0], 2 * 46 * kRoundTick);
  Round again;
  ASSERT_EQ(ParseRound(ComposeRound(read), again), RoundStatus::kOk) << "written anew in the current format";
  EXPECT_TRUE(SameRound(again, read));
}

std::uint32_t Fnv1a32(std::string_view bytes) {
  std::uint32_t h = 2166136261u;
  for (const char c : bytes) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
  return h;
}

// Cut at every length, and cut with the check sum made right for what is
// left (so the reader walks the cut body): refused, never read, never a crash.
TEST(RoundFileTest, ARoundCutAtAnyLengthIsRefused) {
  Round station = SampleRound(2);
  station.start.kind = RoundKind::kTournament;
  station.start.stationCount = 10;
  for (std::size_t k = 1; k < station.start.tourneyList.size(); ++k) station.start.tourneyList[k].type = 2;
  station.frames[3].aimDX = 0.123456f;  // a float among the grid's
  const std::string good = ComposeRound(station);
  for (std::size_t length = 0; length < good.size(); ++length) {
    // (A resummed cut keeps the magic and both versions whole.)
    std::string resummed(good.substr(0, std::max<std::size_t>(length, 16) - 4));
    const std::uint32_t sum = Fnv1a32(resummed);
    for (int i = 0; i < 4; ++i) resummed.push_back(static_cast<char>(sum >> (8 * i)));
    for (const std::string& cut : {good.substr(0, length), resummed}) {
      Round round;
      const RoundStatus status = ParseRound(cut, round);
      EXPECT_TRUE(status == RoundStatus::kDamaged || (length < 8 && status == RoundStatus::kNotARound))
          << length << ": " << static_cast<int>(status);
      EXPECT_TRUE(round.frames.empty()) << length;
    }
  }
}

TEST(RoundFileTest, RefusesWhatIsNotAKeptRoundOfThisVersion) {
  const std::string good = ComposeRound(SmallRound());
  auto with = [&](std::size_t at, char c) {
    std::string b = good;
    b[at] = c;
    return b;
  };
  const std::size_t startAt = 12;  // after the magic and both versions
  struct Case {
    const char* what;
    std::string bytes;
    RoundStatus status;
  } cases[] = {
      {"empty", "", RoundStatus::kNotARound},
      {"a picture", "BM\x36\x00\x00\x00 and so on", RoundStatus::kNotARound},
      {"magic alone", "PELROUND", RoundStatus::kDamaged},
      {"another format", with(8, 3), RoundStatus::kOtherVersion},
      {"another engine", with(10, static_cast<char>(kEngineVersion + 1)), RoundStatus::kOtherVersion},
      {"cut short", good.substr(0, good.size() / 2), RoundStatus::kDamaged},
      {"a byte lost at the end", good.substr(0, good.size() - 1), RoundStatus::kDamaged},
      {"a byte changed", with(good.size() / 2, static_cast<char>(good[good.size() / 2] ^ 0x40)), RoundStatus::kDamaged},
      {"a field out of range", with(startAt + 2, 9), RoundStatus::kDamaged},
      {"a byte more", good + "x", RoundStatus::kDamaged},
  };
  for (const Case& c : cases) {
    Round round = SmallRound();
    round.start.fieldNumber = 4;
    EXPECT_EQ(ParseRound(c.bytes, round), c.status) << c.what;
    EXPECT_EQ(round.start.fieldNumber, 4) << c.what << ": a refused file leaves the round as it was";
  }
}

// A practice kept on one engine and played back from its file on another
// meets the same clays and ends with the same counters and world; three
// minutes of it swinging all the time keep in a few tens of KB.
TEST(RoundFileTest, KeptPracticePlaysBackToTheSameEnd) {
  const std::string folder = plat::testing::MakeTempFolder("roundtest");
  plat::SaveBmp(folder + "0f1.bmp", SyntheticField());
  fld::WriteFieldFile(folder + "0f1.fld", TestField());
  struct End {
    std::int32_t thrown, hit;
    std::int16_t warnings;
    std::uint64_t world;
    bool operator==(const End&) const = default;
  };
  // Whether the reload offers to watch a miss again.
  const auto Offered = [](Engine& engine) {
    return engine.Labels().lblFieldInfo[1].Caption().find("watch it again") != std::string::npos;
  };
  bool offeredLive = false, offeredPlayingBack = false;
  std::string file;
  End kept{};
  {
    Rig rig(folder);
    rig.platform.Rng().Seed(11);
    rig.engine.State().Shooter().tracking = 1;
    rig.engine.State().Shooter().patterning = 1;
    rig.engine.Round().keep = true;
    const int left = rig.engine.picMain().left, top = rig.engine.picMain().top;
    rig.platform.SetYieldHook([&] {
      auto& p = rig.platform;
      const long y = p.Yields(), t = y % 200;
      if (t == 0 || t == 35) p.QueueClick(plat::kRightButton, left + 300, top + 170);  // call, mount
      // The swing most of the time: a new aim nearly every frame.
      if (t > 20 && t < 180) p.QueueMouseMove(left + 300 + static_cast<int>(y % 50) - 25, top + 150 + static_cast<int>(y % 30));
      if (t == 60 || t == 75) p.QueueClick(plat::kLeftButton, p.GetCursorPos().x, p.GetCursorPos().y);
      if (y == 8100) p.QueueKeyDown(plat::key::kEscape);  // three minutes at 45 frames a second
      offeredLive = offeredLive || Offered(rig.engine);
    });
    ASSERT_TRUE(rig.engine.PlayPractice(1));
    const PlayState& ps = rig.engine.State();
    kept = {ps.Shooter().thrown, ps.Shooter().hit, ps.Shooter().warnings, PictureHash(rig.engine.picMask().Canvas())};
    const KeptRound& round = rig.engine.Round();
    ASSERT_TRUE(round.tape.complete);
    file = ComposeRound(Round{round.start, round.tape.frames, round.tape.times});
  }
  EXPECT_GT(kept.thrown, 4);
  EXPECT_LT(file.size(), 40u * 1024) << "a practice of three minutes keeps small";
  Rig rig(folder);
  rig.platform.Rng().Seed(99);  // the kept state decides, not this
  Round round;
  ASSERT_EQ(ParseRound(file, round), RoundStatus::kOk);
  KeptRound& back = rig.engine.Round();
  back.start = round.start;
  back.tape.frames = round.frames;
  back.tape.times = round.times;
  back.playBack = true;
  rig.platform.SetYieldHook([&] {
    if (rig.platform.Yields() % 97 == 0) rig.platform.QueueMouseMove(5, 5);  // live input steers nothing
    offeredPlayingBack = offeredPlayingBack || Offered(rig.engine);
  });
  ASSERT_TRUE(rig.engine.PlayPractice(1));
  const PlayState& ps = rig.engine.State();
  const End played{ps.Shooter().thrown, ps.Shooter().hit, ps.Shooter().warnings,
                   PictureHash(rig.engine.picMask().Canvas())};
  EXPECT_TRUE(played == kept) << "played " << played.thrown << "/" << played.hit << " w" << played.warnings << ", kept "
                              << kept.thrown << "/" << kept.hit << " w" << kept.warnings;
  EXPECT_TRUE(offeredLive);
  EXPECT_FALSE(offeredPlayingBack) << "a round played back offers no replay it cannot give";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace play::testing
