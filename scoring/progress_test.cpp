// The Progress card's figures from a fixture history: rates per round and
// their five-round average, rates per kind and per field, the misses and
// the coach's words, under each filter; and files that cannot be read.
#include "scoring/progress.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/paths.h"
#include "testing/hostile_files.h"
#include "testing/test_files.h"

namespace scoring {
namespace {

// One line: `targets` are "hit", "lost" (not shot at) or "miss ALONG ACROSS".
std::string L(const char* player, int field, int round, const char* kind, std::vector<std::string> targets) {
  // Builds one history line. The first target uses trap "1" and later targets use " 2"; each
  // target adds its own columns.
  std::string traps, kinds, cols;
  for (const std::string& t : targets) {
    traps += traps.empty() ? "1" : " 2";
    kinds += kinds.empty() ? "" : " ";
    // Under Fur and Feather only the first target is a rabbit; every other target is a clay.
    kinds += std::string(kind) == "Fur and Feather" && kinds.empty() ? "rabbit" : "clay";
    if (t == "hit") cols += ",1,1,0.00,0.00";
    // A lost target has 0, 0 and empty offsets, so it counts as thrown but is never a miss.
    if (t == "lost") cols += ",0,0,,";
    if (t.rfind("miss ", 0) == 0) {
      // Splits "miss -2.00 -1.00" at the blank after index 5, giving along "-2.00" and across
      // "-1.00".
      const std::size_t blank = t.find(' ', 5);
      cols += ",1,0," + t.substr(5, blank - 5) + "," + t.substr(blank + 1);
    }
  }
  // A one-target line gets four empty columns for the second target, so every line has two
  // targets' worth of columns.
  if (targets.size() == 1) cols += ",,,,";
  return "2026-03-07 09:05:03," + std::string(player) + ",1," + std::to_string(field) + ",practice," +
         std::to_string(round) + ",1," + kind + "," + traps + "," + kinds + cols + ",0,0\n";
}

std::string Fixture() {
  std::string f(kHistoryHeader);
  f += "\n";
  f += L("Ann", 1, 1, "Report", {"hit", "miss -2.00 -1.00"});
  f += L("Ann", 1, 1, "Single", {"lost"});
  f += L("Bob", 1, 2, "Single", {"miss -9.00 -9.00"});
  f += L("Ann", 2, 3, "Simultaneous", {"hit", "hit"});
  f += "2026-03-07 09:05:03,Ann,1,2,practice,3,1,Simultaneous,1 2\n";  // cut short: skipped
  f += L("Ann", 2, 3, "Trailing", {"miss -1.00 0.00", "hit"});
  f += std::string(kHistoryHeader) + "\n";  // a second header (files joined): not a line of play
  f += L("Ann", 1, 4, "Fur and Feather", {"miss 1.00 -1.00", "hit"});
  // Five single hits on field 2 bring Ann's rounds to 8 and her lines to 10.
  for (int r = 5; r <= 9; ++r) f += L("Ann", 2, r, "Single", {"hit"});
  return f;
}

PlayerHistory Read(const std::string& bytes, const char* player, std::size_t piece) {
  PlayerHistory h;
  HistoryScanner s(player, h);
  // The last piece may be shorter. Finish is called only after every piece has been fed.
  for (std::size_t at = 0; at < bytes.size(); at += piece) s.Feed(std::string_view(bytes).substr(at, piece));
  s.Finish();
  return h;
}

TEST(Progress, TheFixturesRoundsReadAlikeInPiecesOfAnySize) {
  // Sizes range from one byte at a time up to 1 MiB, which holds the whole fixture in one piece.
  for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{100}, std::size_t{1} << 20}) {
    SCOPED_TRACE(piece);
    const PlayerHistory h = Read(Fixture(), "Ann", piece);
    // Ann's rounds are 1, 3, 4 and 5..9. Both lines of round 1, and both of round 3, each count as
    // one round.
    EXPECT_EQ(h.rounds.size(), 8u);
    EXPECT_EQ(h.entries, 10);
    // Only the cut line is skipped; the repeated header is not counted.
    EXPECT_EQ(h.skipped, 1);
    // Ann's misses are (-2, -1), (-1, 0) and (1, -1). The lost target and Bob's miss are not
    // counted.
    EXPECT_EQ(h.misses.size(), 3u);
  }
}

struct FigureCase {
  const char* what;
  ProgressFilter filter;
  std::vector<float> rates, average;
  Rate total;
  std::array<Rate, 6> byKind, byField;
  MissPoint mean;
  const char* words;
};

TEST(Progress, FiguresUnderEachFilter) {
  const PlayerHistory h = Read(Fixture(), "Ann", 1 << 20);
  // Round 1 is 1 of 3 (the lost target counts as thrown), round 3 is 3 of 4, and round 4 is 1 of
  // 2. Each average is the mean of up to the last five rates: entry 5 is (0.75 + 0.5 + 1 + 1 + 1)
  // / 5. The mean miss is (-2 - 1 + 1) / 3 = -2/3 along and -2/3 across.
  const FigureCase all = {"all rounds",
                          {0, 0},
                          {1 / 3.f, 0.75f, 0.5f, 1, 1, 1, 1, 1},
                          {1 / 3.f, (1 / 3.f + 0.75f) / 2, (1 / 3.f + 1.25f) / 3, (1 / 3.f + 2.25f) / 4,
                           (1 / 3.f + 3.25f) / 5, 4.25f / 5, 4.5f / 5, 1},
                          {14, 10},
                          {Rate{}, {2, 2}, {2, 1}, {2, 1}, {2, 1}, {6, 5}},
                          {Rate{}, {5, 2}, {9, 8}, {}, {}, {}},
                          {-2 / 3.f, -2 / 3.f},
                          "Mostly behind, a little low"};
  // The same figures as all rounds: a filter asking for more rounds than
  // there are.
  FigureCase lastTen = all;
  lastTen.what = "the last 10 of 8 rounds are all of them";
  lastTen.filter = {10, 0};
  // Across these cases the field filter never changes the byField bars. Those bars apply only the
  // round count within each field: under "last 3", field 1 still shows its rounds 1 and 4.
  const std::vector<FigureCase> cases = {
      all,
      lastTen,
      {"the last 3 rounds: no misses; the field bars keep each field's last 3",
       {3, 0},
       {1, 1, 1},
       {1, 1, 1},
       {3, 3},
       {Rate{}, {}, {}, {}, {}, {3, 3}},
       {Rate{}, {5, 2}, {3, 3}, {}, {}, {}},
       {0, 0},
       "No misses to read"},
      {"field 1 alone",
       {0, 1},
       {1 / 3.f, 0.5f},
       {1 / 3.f, (1 / 3.f + 0.5f) / 2},
       {5, 2},
       {Rate{}, {}, {}, {2, 1}, {2, 1}, {1, 0}},
       {Rate{}, {5, 2}, {9, 8}, {}, {}, {}},
       {-0.5f, -1},
       "Behind and in front, a little low"},
      {"a field never shot", {0, 4}, {}, {}, {0, 0}, {}, {Rate{}, {5, 2}, {9, 8}, {}, {}, {}}, {0, 0}, "No misses to read"},
  };
  // Reused across cases, so each case also checks that Summarise leaves nothing from the previous
  // one.
  ProgressSummary s;
  for (const FigureCase& c : cases) {
    SCOPED_TRACE(c.what);
    Summarise(h, c.filter, s);
    ASSERT_EQ(s.roundRates.size(), c.rates.size());
    for (std::size_t i = 0; i < c.rates.size(); ++i) {
      EXPECT_NEAR(s.roundRates[i], c.rates[i], 1e-5) << i;
      EXPECT_NEAR(s.fiveAverage[i], c.average[i], 1e-5) << i;
    }
    EXPECT_EQ(s.total.thrown, c.total.thrown);
    EXPECT_EQ(s.total.hit, c.total.hit);
    // Index 0 is not checked; kinds and fields are numbered from 1.
    for (std::size_t k = 1; k < 6; ++k) {
      EXPECT_EQ(s.byKind[k].thrown, c.byKind[k].thrown) << "kind " << k;
      EXPECT_EQ(s.byKind[k].hit, c.byKind[k].hit) << "kind " << k;
      EXPECT_EQ(s.byField[k].thrown, c.byField[k].thrown) << "field " << k;
      EXPECT_EQ(s.byField[k].hit, c.byField[k].hit) << "field " << k;
    }
    EXPECT_NEAR(s.meanMiss.along, c.mean.along, 1e-5);
    EXPECT_NEAR(s.meanMiss.across, c.mean.across, 1e-5);
    EXPECT_EQ(s.words, c.words);
  }
}

TEST(Progress, TheCoachsSummaryOfTheMisses) {
  struct Case {
    std::vector<MissPoint> misses;
    const char* words;
  };
  const std::vector<Case> cases = {
      {{}, "No misses to read"},
      {{{-2, 0}}, "Mostly behind"},
      {{{2, 0}, {3, 2}}, "Mostly in front, a little high"},
      {{{0, -2}}, "Low"},
      {{{0, 1.6f}}, "High"},
      {{{0.2f, 0.1f}}, "Right on it: pattern too tight?"},
      {{{-1, 0}, {1, 0}, {0, 0}}, "Behind and in front"},
      {{{-1, 0}, {-1, 0}, {1, 0}, {0, 0}, {0, 0}}, "Right on it: pattern too tight?"},  // 40 % behind: no side
      {{{-1, -0.5f}, {-3, -0.5f}, {-0.4f, -0.5f}}, "Mostly behind, a little low"},     // 2 of 3 is mostly
  };
  // Each case feeds MissWords the miss points directly, without a record.
  for (const Case& c : cases) EXPECT_EQ(MissWords(c.misses), c.words);
}

class ProgressFileTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ec;
    // Removed after each test, with the error code swallowing a folder that is already gone.
    std::filesystem::remove_all(folder_, ec);
  }
  std::string folder_ = plat::testing::MakeTempFolder("progress_");
  std::string path_ = folder_ + "history.csv";
};

TEST_F(ProgressFileTest, DamagedCutAndHugeLinesAreSkippedAndCounted) {
  const std::string good = L("Ann", 1, 1, "Single", {"hit"});
  const std::string huge = std::string(1 << 20, 'x') + "\n";
  const std::string cut = good.substr(0, good.size() / 2);
  // One huge line, one garbage line and one cut line with no newline make the three skipped lines.
  plat::testing::WriteFile(path_, good + huge + good + "\x01\x02garbage\n" + cut);
  PlayerHistory h;
  std::string message;
  ASSERT_EQ(ReadHistory(path_, "Ann", h, message), ReadStatus::Ok);
  EXPECT_EQ(h.entries, 2);
  EXPECT_EQ(h.skipped, 3);
  EXPECT_EQ(message, "");
  // The garbage line is 10 bytes: 2 control bytes, 7 letters and the newline.
  EXPECT_EQ(plat::testing::ReadFile(path_).size(), 2 * good.size() + huge.size() + 10 + cut.size())
      << "reading never changes the file";
}

TEST_F(ProgressFileTest, NoFileIsAnEmptyRecord) {
  PlayerHistory h;
  std::string message;
  // A missing file is its own status, not Unreadable, and leaves no rounds.
  EXPECT_EQ(ReadHistory(path_, "Ann", h, message), ReadStatus::Missing);
  EXPECT_TRUE(h.rounds.empty());
}

TEST_F(ProgressFileTest, HostileFilesAreToldInWordsWithoutWaiting) {
  using plat::testing::Hostile;
  struct Case {
    Hostile kind;
    std::string message;
  };
  const std::string shown = plat::DisplayPath(path_);
  const std::vector<Case> cases = {
      {Hostile::Folder, "Your shooting record could not be read: " + shown + " is a folder."},
      {Hostile::Fifo, "Your shooting record could not be read: " + shown + " is not an ordinary file."},
      {Hostile::Device, "Your shooting record could not be read: " + shown + " is not an ordinary file."},
      {Hostile::NoReadPermission, "Your shooting record could not be read: you may not read " + shown + "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::testing::HostileName(c.kind));
    ASSERT_TRUE(plat::testing::MakeHostile(path_, c.kind, "x\n", "x\n"));
    // The lambda returns an empty string when the read fails with exactly the expected message,
    // and names the mismatch otherwise.
    const auto outcome = plat::testing::ReadHostile(c.kind, [&]() -> std::string {
      PlayerHistory h;
      std::string message;
      if (ReadHistory(path_, "Ann", h, message) != ReadStatus::Unreadable) return "read as a record";
      return message == c.message ? "" : "message: " + message;
    });
    EXPECT_TRUE(outcome.report.empty()) << outcome.report;
    std::error_code ec;
    // Cleared so that the next case can create its own kind of file at the same path.
    std::filesystem::remove_all(path_, ec);
  }
}

}  // namespace
}  // namespace scoring
