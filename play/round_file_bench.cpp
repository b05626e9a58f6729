// Writing and reading a minute's kept round (BM_ComposeRoundMinute,
// BM_ParseRoundMinute) against copying the bytes of its file (the
// baseline, BM_CopyRoundMinute); each reports the file's size in bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "play/round_sample.h"

namespace {

// The baseline: the sample round is composed once before timing, and each pass only copies its
// bytes, giving the floor that composing and parsing are measured against; ClobberMemory keeps the
// copy from being dropped.
void BM_CopyRoundMinute(benchmark::State& state) {
  const std::string file = play::ComposeRound(play::SampleRound());
  std::vector<char> copy(file.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), file.data(), file.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_CopyRoundMinute);

// Composing runs inside the loop; every pass composes the same round, so the size kept from the
// last pass is the file's size.
void BM_ComposeRoundMinute(benchmark::State& state) {
  const play::Round round = play::SampleRound();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string file = play::ComposeRound(round);
    size = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ComposeRoundMinute)->Unit(benchmark::kMicrosecond);

// A new Round each pass means its vectors start empty, so their growth is timed too; a refused
// file ends the benchmark as an error.
void BM_ParseRoundMinute(benchmark::State& state) {
  const std::string file = play::ComposeRound(play::SampleRound());
  for (auto _ : state) {
    play::Round round;
    if (play::ParseRound(file, round) != play::RoundStatus::kOk) state.SkipWithError("not read");
    benchmark::DoNotOptimize(round.frames.data());
  }
  state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_ParseRoundMinute)->Unit(benchmark::kMicrosecond);

}  // namespace
