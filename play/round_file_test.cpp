// Kept rounds: the file reads back what was written and refuses what is not
// one, another version's or damaged; a kept practice played back from its
// file comes to the same end.
#include "play/round_file.h"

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

bool SameRound(const Round& a, const Round& b) {
  if (a.frames.size() != b.frames.size() || a.times != b.times) return false;
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    const FrameInput& x = a.frames[i];
    const FrameInput& y = b.frames[i];
    if (x.aimDX != y.aimDX || x.aimDY != y.aimDY || x.count != y.count || x.presses != y.presses) return false;
  }
  const RoundStart &s = a.start, &t = b.start;
  return s.seasonNumber == t.seasonNumber && s.fieldNumber == t.fieldNumber && s.trapCount == t.trapCount &&
         s.traps == t.traps && s.allowedTypes == t.allowedTypes && s.currentShooter == t.currentShooter &&
         s.shooter.name == t.shooter.name && s.shooter.gunSens == t.shooter.gunSens &&
         s.shooter.tracking == t.shooter.tracking && s.speedFactor == t.speedFactor && s.rngState == t.rngState &&
         s.startTick == t.startTick;
}

TEST(RoundFileTest, ReadsBackWhatWasWritten) {
  const Round written = SmallRound();
  Round read;
  ASSERT_EQ(ParseRound(ComposeRound(written), read), RoundStatus::kOk);
  EXPECT_TRUE(SameRound(read, written));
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
      {"another format", with(8, 2), RoundStatus::kOtherVersion},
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
// meets the same clays and ends with the same counters and world.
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
      if (t > 40 && t < 90) p.QueueMouseMove(left + 300 + static_cast<int>(y % 50) - 25, top + 150 + static_cast<int>(y % 30));
      if (t == 60 || t == 75) p.QueueClick(plat::kLeftButton, p.GetCursorPos().x, p.GetCursorPos().y);
      if (y == 2500) p.QueueKeyDown(plat::key::kEscape);
    });
    ASSERT_TRUE(rig.engine.PlayPractice(1));
    const PlayState& ps = rig.engine.State();
    kept = {ps.Shooter().thrown, ps.Shooter().hit, ps.Shooter().warnings, PictureHash(rig.engine.picMask().Canvas())};
    const KeptRound& round = rig.engine.Round();
    ASSERT_TRUE(round.tape.complete);
    file = ComposeRound(Round{round.start, round.tape.frames, round.tape.times});
  }
  EXPECT_GT(kept.thrown, 4);
  EXPECT_LT(file.size(), 64u * 1024) << "a short practice keeps small";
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
  });
  ASSERT_TRUE(rig.engine.PlayPractice(1));
  const PlayState& ps = rig.engine.State();
  const End played{ps.Shooter().thrown, ps.Shooter().hit, ps.Shooter().warnings,
                   PictureHash(rig.engine.picMask().Canvas())};
  EXPECT_TRUE(played == kept) << "played " << played.thrown << "/" << played.hit << " w" << played.warnings << ", kept "
                              << kept.thrown << "/" << kept.hit << " w" << kept.warnings;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace play::testing
