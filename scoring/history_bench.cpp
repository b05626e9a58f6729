// A shooter's record of 1 000 000 lines (about 90 MB): reading it and
// summing up one player's progress, as the Progress card does when it
// opens, against reading the file's bytes alone. The reader goes through
// the file once, keeping one player's rounds, so the two should stay within
// a small factor of each other.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "formats/testing/bench_file.h"
#include "play/play_state.h"
#include "scoring/history_line.h"
#include "scoring/progress.h"

namespace {

constexpr int kLines = 1000000;

// The file, made once for the whole run and removed at its end: the
// player's own rounds of ten presentations of every kind, all of them, the
// most the card can have to read.
const std::string& BigHistoryFile() {
  static const plat::testing::BenchFile file("history.csv", [] {  // NOLINT: one file for the run
    std::string text(scoring::kHistoryHeader);
    text += '\n';
    std::tm when{};
    when.tm_year = 126;
    when.tm_mday = 1;
    play::PresentationRecord r;
    for (int i = 0; i < kLines; ++i) {
      const int round = i / 10;
      r.player = "Annie Oakley";
      r.field = round % 5 + 1;
      r.number = i % 10 + 1;
      r.kind = i % 5 + 1;
      r.targetCount = r.kind == play::kSingle ? 1 : 2;
      r.traps = {i % 4 + 1, (i / 3) % 4 + 1};
      r.targets[0] = {true, r.kind == play::kFurAndFeather, true, i % 3 == 0, (i % 7) - 3.25f, (i % 5) - 2.5f};
      r.targets[1] = {r.targetCount == 2, false, i % 2 == 0, i % 4 == 0, (i % 9) - 4.5f, (i % 3) - 1.0f};
      scoring::AppendHistoryLine(r, when, round + 1, text);
    }
    return text;
  }());
  return file.Path();
}

void BM_ProgressOfAMillionLines(benchmark::State& state) {
  const std::string& path = BigHistoryFile();
  scoring::PlayerHistory history;
  scoring::ProgressSummary summary;
  std::string message;
  for (auto _ : state) {
    scoring::ReadHistory(path, "Annie Oakley", history, message);
    scoring::Summarise(history, scoring::ProgressFilter{}, summary);
    benchmark::DoNotOptimize(summary.total.hit);
  }
  state.counters["rounds"] = static_cast<double>(history.rounds.size());
  state.counters["skipped"] = static_cast<double>(history.skipped);
}
BENCHMARK(BM_ProgressOfAMillionLines)->Unit(benchmark::kMillisecond);

// The baseline: the same file's bytes read once.
void BM_HistoryFileBytesOfAMillionLines(benchmark::State& state) {
  plat::testing::FileBytesBaseline(state, BigHistoryFile());
}
BENCHMARK(BM_HistoryFileBytesOfAMillionLines)->Unit(benchmark::kMillisecond);

}  // namespace
