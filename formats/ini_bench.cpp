// A settings file of 200 000 sections (7.8 MB): opening it and looking up
// 1 000 keys spread over it, against reading the file's bytes once. The
// store reads the file once and keeps an index, so the two should stay
// within a small factor of each other; a store that read the file per key
// would be some 1 000 times the baseline.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "formats/testing/bench_file.h"
#include "formats/ini_store.h"

namespace {

constexpr int kSections = 200000;
constexpr int kLookups = 1000;

// The file, made once for the whole run and removed at its end.
const std::string& BigSettingsFile() {
  static const plat::testing::BenchFile file("pellory.ini", [] {  // NOLINT: one file for the run
    std::string text = "[Settings]\r\nSeason=1\r\n[Player0]\r\nName=Annie\r\nThrown=40\r\nHit=30\r\n";
    for (int i = 0; i < kSections; ++i) text += "[Round" + std::to_string(100000 + i) + "]\r\nScore=" + std::to_string(i) + "\r\n";
    return text;
  }());
  return file.Path();
}

void BM_IniLookups200kSections(benchmark::State& state) {
  const std::string& path = BigSettingsFile();
  std::vector<std::string> sections;
  for (int i = 0; i < kLookups; ++i) sections.push_back("Round" + std::to_string(100000 + i * (kSections / kLookups)));
  for (auto _ : state) {
    const plat::IniStore ini(path);
    long sum = ini.ReadInt("Player0", "Thrown", 0);
    for (const std::string& s : sections) sum += ini.ReadInt(s, "Score", 0);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_IniLookups200kSections)->Unit(benchmark::kMillisecond);

// The baseline: the same file's bytes read once.
void BM_IniFileBytes200kSections(benchmark::State& state) { plat::testing::FileBytesBaseline(state, BigSettingsFile()); }
BENCHMARK(BM_IniFileBytes200kSections)->Unit(benchmark::kMillisecond);

}  // namespace
