// The shooter's progress, from the record (history.csv): one player's
// rounds read once, then summed up for the Progress card under its
// filters. Reading never fails outright: a line that cannot be read is
// skipped and counted, and a file that cannot be opened is told in words.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scoring/history_line.h"

namespace scoring {

struct Rate {
  int thrown = 0;
  int hit = 0;
  float Value() const { return thrown > 0 ? static_cast<float>(hit) / static_cast<float>(thrown) : 0.0f; }
  void Add(const Rate& r) {
    thrown += r.thrown;
    hit += r.hit;
  }
};

// Where the pattern's centre passed a missed target, in its widths.
struct MissPoint {
  float along = 0;   // + in front, - behind
  float across = 0;  // + over, - under
};

// One round of the player: a practice, or a station of a tournament.
struct RoundTally {
  int season = 0, field = 0;
  play::RecordMode mode = play::RecordMode::Practice;
  long number = 0;  // the round column
  Rate rate;
  std::array<Rate, 6> byKind{};  // kinds 1..5
  std::uint32_t missBegin = 0, missEnd = 0;  // its misses in PlayerHistory::misses
};

struct PlayerHistory {
  std::vector<RoundTally> rounds;  // in the order shot
  std::vector<MissPoint> misses;   // of targets shot at and missed
  long entries = 0;                // lines of this player read
  long skipped = 0;                // lines that could not be read (any player's)
};

// Reads lines fed in pieces of any size (a line may span pieces), keeping
// one player's rounds. A line longer than kMaxHistoryLine is skipped whole
// without being kept.
class HistoryScanner {
 public:
  HistoryScanner(std::string_view player, PlayerHistory& out);
  void Feed(std::string_view bytes);
  // The last line, when the file does not end with one.
  void Finish();

 private:
  void Line(std::string_view line);
  std::string player_;
  PlayerHistory& out_;
  HistoryEntry entry_;
  std::string carry_;        // the start of a line cut by the piece's end
  bool overlong_ = false;    // skipping the rest of a line too long to keep
  long lastRound_ = -1;
};

enum class ReadStatus { Ok, Missing, Unreadable };

// Reads the record file at `path` for `player` into `out` (emptied first).
// Missing: there is no file yet. Unreadable: `message` says why, in the
// game's words. Only an ordinary file is read; a folder, FIFO or device is
// refused without waiting on it.
ReadStatus ReadHistory(const std::string& path, std::string_view player, PlayerHistory& out, std::string& message);

struct ProgressFilter {
  int lastRounds = 0;  // 10, 100; 0: all
  int field = 0;       // 1..5; 0: every field
};

struct ProgressSummary {
  std::vector<float> roundRates;   // break rate of each round kept, oldest first, 0..1
  std::vector<float> fiveAverage;  // mean of each round's rate and the four before it
  Rate total;
  std::array<Rate, 6> byKind{};   // kinds 1..5
  std::array<Rate, 6> byField{};  // fields 1..5 (of any season)
  std::vector<MissPoint> misses;
  MissPoint meanMiss;
  std::string words;  // the coach's summary of the misses
};

// The rounds `filter` keeps (on its field, then the last N of those) summed
// into `out`, reusing its storage. byField counts the last N rounds of
// every field, so the bars compare fields whatever field is chosen.
void Summarise(const PlayerHistory& history, const ProgressFilter& filter, ProgressSummary& out);

// The coach's summary of where the misses went, e.g. "Mostly behind, a
// little low"; "No misses to read" for none.
std::string MissWords(const std::vector<MissPoint>& misses);

}  // namespace scoring
