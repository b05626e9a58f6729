// The record's reader on arbitrary bytes, fed in two pieces cut anywhere:
// no crash, every line read or counted as skipped, the same as one piece,
// and a summary whose figures stay in their ranges. A line it reads writes
// back as a line that reads the same.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scoring/history_line.h"
#include "scoring/progress.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

scoring::PlayerHistory Scan(std::string_view bytes, std::size_t cut, std::string_view player) {
  scoring::PlayerHistory h;
  scoring::HistoryScanner s(player, h);
  s.Feed(bytes.substr(0, cut));
  s.Feed(bytes.substr(cut));
  s.Finish();
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  // The first line's player is the one followed.
  scoring::HistoryEntry first;
  const std::string_view firstLine = bytes.substr(0, bytes.find('\n'));
  const bool read = scoring::ParseHistoryLine(firstLine, first) == scoring::LineRead::Entry;
  const std::string player = read ? first.player : "Ann";
  const scoring::PlayerHistory whole = Scan(bytes, size, player);
  const scoring::PlayerHistory cut = Scan(bytes, size / 3, player);
  Check(whole.rounds.size() == cut.rounds.size() && whole.entries == cut.entries && whole.skipped == cut.skipped);
  scoring::ProgressSummary s;
  for (const int last : {0, 10}) {
    scoring::Summarise(whole, scoring::ProgressFilter{last, 0}, s);
    Check(s.total.hit >= 0 && s.total.hit <= s.total.thrown);
    for (const float r : s.roundRates) Check(r >= 0 && r <= 1);
    Check(std::isfinite(s.meanMiss.along) && std::isfinite(s.meanMiss.across));
    Check(!s.words.empty());
  }
  if (read) {
    play::PresentationRecord r;
    r.player = first.player;
    r.season = first.season;
    r.field = first.field;
    r.mode = first.mode;
    r.number = first.number;
    r.kind = first.kind;
    r.targetCount = first.targetCount;
    r.targets = first.targets;
    r.traps = {1, first.targetCount == 2 ? 1 : 0};
    r.warnings = first.warnings;
    r.penalties = first.penalties;
    std::tm when{};
    std::string line;
    scoring::AppendHistoryLine(r, when, static_cast<int>(first.round % 1000000), line);
    line.pop_back();
    scoring::HistoryEntry again;
    Check(scoring::ParseHistoryLine(line, again) == scoring::LineRead::Entry);
    Check(again.player == first.player && again.kind == first.kind && again.targetCount == first.targetCount);
  }
  return 0;
}
