// The record on disk: appended a round at a time, never rewritten, whole
// rounds kept across a crash, and a file that cannot be written reported
// once while play goes on.
#include "scoring/history_writer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <map>

#include "testing/hostile_files.h"
#include "testing/test_files.h"
#include "play/play_state.h"
#include "scoring/history_line.h"

namespace scoring {
namespace {

using plat::testing::ReadFile;
using plat::testing::WriteFile;

// Injected as the wall clock so every line carries the same time stamp whatever the real time is.
constexpr std::time_t kNoon = 1773057600;  // a fixed time for every line

// Builds a two-target simultaneous presentation. The first target's fourth field follows the
// parity of `number`, and `last` sets endsRound so the writer writes the round after this
// presentation.
play::PresentationRecord Presentation(const std::string& player, int number, bool last) {
  play::PresentationRecord r;
  r.player = player;
  r.number = number;
  r.kind = play::kSimultaneous;
  r.targetCount = 2;
  r.traps = {2, 2};
  r.targets[0] = {true, false, true, number % 2 == 0, -1.5f, 0.5f};
  r.targets[1] = {true, false, false, false, 0, 0};
  r.endsRound = last;
  return r;
}

// A round of `count` presentations.
void ShootRound(HistoryWriter& w, const std::string& player, int count) {
  // Only the last presentation ends the round, so the first count-1 lines stay pending and all
  // count lines reach the file in one write. Number 1 makes the writer take the next round number.
  for (int n = 1; n <= count; ++n) w.Add(Presentation(player, n, n == count));
}

// Splits on '\n' and drops the separators. "a\nb" gives {"a", "b"} and "a\n" gives {"a"}, while a
// cut last line is kept as its own element.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// The round numbers of the file's lines, in order (-1 for a line that does not read).
std::vector<long> Rounds(const std::string& text) {
  std::vector<long> rounds;
  HistoryEntry e;
  for (const std::string& line : Lines(text)) {
    // Any other LineRead result adds nothing, so the header line is absent from the lists the
    // tests compare.
    const LineRead r = ParseHistoryLine(line, e);
    if (r == LineRead::Entry) rounds.push_back(e.round);
    if (r == LineRead::Damaged) rounds.push_back(-1);
  }
  return rounds;
}

// Each test gets a fresh temporary folder. The record lies two not-yet-existing folders below it,
// so every writer must make its parents.
class HistoryWriterTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ec;
    // Owner permissions are restored first so remove_all can enter and delete whatever a test
    // narrowed. Errors are swallowed through ec.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(folder_, ec);
  }
  std::string folder_ = plat::testing::MakeTempFolder("history_");
  std::string path_ = folder_ + "data/pellory/history.csv";  // folders made by the writer
};

// Within one writer the round numbers go 1 then 2. A second writer on the same file goes on from
// the largest number in the file's tail, giving 3, and adds no header because the file is no
// longer empty.
TEST_F(HistoryWriterTest, RoundsAreAppendedWhenTheyEndUnderOneHeader) {
  {
    HistoryWriter w(path_, [] { return kNoon; });
    w.Add(Presentation("Ann", 1, false));
    w.Add(Presentation("Ann", 2, false));
    // Open ran at presentation 1 and created the file, but the lines stay pending until endsRound.
    EXPECT_EQ(ReadFile(path_), "") << "nothing is written before the round ends";
    w.Add(Presentation("Ann", 3, true));
    EXPECT_EQ(Rounds(ReadFile(path_)), (std::vector<long>{1, 1, 1}));
    ShootRound(w, "Bob", 2);
    EXPECT_TRUE(w.TakeFailure().empty());
  }
  const std::string before = ReadFile(path_);
  HistoryWriter again(path_, [] { return kNoon; });  // the next run goes on numbering
  ShootRound(again, "Ann", 1);
  const std::string after = ReadFile(path_);
  EXPECT_EQ(after.substr(0, before.size()), before) << "old lines are never rewritten";
  EXPECT_EQ(Rounds(after), (std::vector<long>{1, 1, 1, 2, 2, 3}));
  EXPECT_EQ(Lines(after).front(), kHistoryHeader);
  EXPECT_EQ(after.find(std::string(kHistoryHeader), 1), std::string::npos) << "one header";
  struct stat st {};
  ASSERT_EQ(::stat(path_.c_str(), &st), 0);
  // Open creates the file with mode 0600.
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "a player's record is theirs alone";
}

// A record with nothing thrown adds no line and does not open the file. Its endsRound then finds
// nothing pending, so EndRound returns before Open and no folder or file is made.
TEST_F(HistoryWriterTest, ARoundWithNothingThrownWritesNothing) {
  HistoryWriter w(path_);
  play::PresentationRecord escaped;
  escaped.endsRound = true;  // Escape during the first reload
  w.Add(escaped);
  EXPECT_FALSE(std::filesystem::exists(path_));
  EXPECT_TRUE(w.TakeFailure().empty());
}

// The old file ends mid-line. Open sees the last byte is not '\n' and writes a lone newline first,
// so the cut line ends there and reads as damaged (-1). LastRound parses only whole lines and
// finds 7, so the new round is 8.
TEST_F(HistoryWriterTest, ACutLastLineIsEndedSoTheNextLineStandsAlone) {
  std::filesystem::create_directories(folder_ + "data/pellory");
  std::string old(kHistoryHeader);
  old += "\n2026-03-07 09:05:03,Ann,1,1,practice,7,1,Single,1,clay,1,1,0.00,0.00,,,,,0,0\n2026-03-07 09:05:";
  WriteFile(path_, old);
  HistoryWriter w(path_, [] { return kNoon; });
  ShootRound(w, "Ann", 2);
  const std::string after = ReadFile(path_);
  EXPECT_EQ(after.substr(0, old.size()), old);
  EXPECT_EQ(Rounds(after), (std::vector<long>{7, -1, 8, 8})) << "numbering goes on after the last whole line";
}

// A child shoots whole rounds and is killed at once in the middle of one;
// every round on disk is whole and every line reads. Two ways: the child
// kills itself mid-round, and the parent kills it at a moment it does not
// choose.
TEST_F(HistoryWriterTest, ACrashLosesAtMostTheRoundInPlay) {
  // After two whole rounds the child leaves two presentations pending and kills itself. It never
  // returns into the test runner, and the file must hold rounds 1 and 2 with five lines each.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    HistoryWriter w(path_);
    ShootRound(w, "Ann", 5);
    ShootRound(w, "Ann", 5);
    w.Add(Presentation("Ann", 1, false));
    w.Add(Presentation("Ann", 2, false));
    ::raise(SIGKILL);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // The child must have died by the signal, not by returning.
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(Rounds(ReadFile(path_)), (std::vector<long>{1, 1, 1, 1, 1, 2, 2, 2, 2, 2}));

  // An endless writer is killed after about 300 ms, at a moment it does not choose. Its rounds
  // continue the numbering from 3.
  plat::safety::KillWhileWriting(
      [&] {
        HistoryWriter w(path_);
        for (;;) ShootRound(w, "Bob", 5);
      },
      std::chrono::milliseconds(300));
  const std::vector<long> rounds = Rounds(ReadFile(path_));
  ASSERT_GT(rounds.size(), 10u) << "the killed writer wrote some rounds";
  std::map<long, int> perRound;
  // Rounds 1 and 2 from the first child are counted too, and each must still have five lines.
  for (const long r : rounds) ++perRound[r];
  EXPECT_EQ(perRound.count(-1), 0u) << "no damaged line";
  for (const auto& [round, lines] : perRound) EXPECT_EQ(lines, 5) << "round " << round;
}

// For each kind of thing standing where the record should be, the first TakeFailure must carry the
// game's prefix and the second must be empty. The body runs inside ReadHistile's caller,
// ReadHostile, whose report must come back empty.
TEST_F(HistoryWriterTest, AFileThatCannotBeWrittenIsReportedOnceAndNeverWaitedOn) {
  using plat::testing::Hostile;
  for (const Hostile kind : {Hostile::Folder, Hostile::Fifo, Hostile::NoReadPermission}) {
    SCOPED_TRACE(plat::testing::HostileName(kind));
    std::filesystem::create_directories(folder_ + "data/pellory");
    // A kind that cannot be made here is skipped.
    if (!plat::testing::MakeHostile(path_, kind, "x", "x")) continue;
    // The file is made read-only, so it is the open for writing that must fail.
    if (kind == Hostile::NoReadPermission) ::chmod(path_.c_str(), 0444);  // readable, not writable
    const auto outcome = plat::testing::ReadHostile(kind, [&]() -> std::string {
      HistoryWriter w(path_);
      ShootRound(w, "Ann", 2);
      const std::string first = w.TakeFailure();
      // failed_ is set now, so Add returns at once and nothing new is reported.
      ShootRound(w, "Ann", 2);
      const std::string second = w.TakeFailure();
      if (first.rfind("Your shooting record could not be saved: ", 0) != 0) return "first report: " + first;
      if (!second.empty()) return "reported twice: " + second;
      return "";
    });
    EXPECT_TRUE(outcome.report.empty()) << outcome.report;
    std::error_code ec;
    // Removed so the next kind can be made at the same path.
    std::filesystem::remove_all(path_, ec);
  }
}

TEST(HistoryWriterWords, ReasonsInTheGamesWords) {
  const std::string p = "/somewhere/history.csv";
  // The expected texts show DisplayPath leaving this path unchanged.
  EXPECT_EQ(WriteFailureReason(EISDIR, p), "/somewhere/history.csv is a folder.");
  EXPECT_EQ(WriteFailureReason(EACCES, p), "you may not write to /somewhere/history.csv.");
  EXPECT_EQ(WriteFailureReason(ENOSPC, p), "the disk holding /somewhere/history.csv is full.");
  EXPECT_EQ(WriteFailureReason(ENXIO, p), "/somewhere/history.csv is not an ordinary file.");
}

}  // namespace
}  // namespace scoring
