// A settings file of 200 000 sections (7.8 MB): opening it and looking up
// 1 000 keys spread over it, against reading the file's bytes once. The
// store reads the file once and keeps an index, so the two should stay
// within a small factor of each other; a store that read the file per key
// would be some 1 000 times the baseline.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "formats/file_reader.h"
#include "formats/ini_store.h"

namespace {

constexpr int kSections = 200000;
constexpr int kLookups = 1000;

// The file, made once for the whole run and removed at its end.
const std::string& BigSettingsFile() {
  struct File {
    std::string path;
    File() {
      path = (std::filesystem::temp_directory_path() / ("pellory_ini_bench_" + std::to_string(::getpid()) + ".ini")).string();
      std::string text = "[Settings]\r\nSeason=1\r\n[Player0]\r\nName=Annie\r\nThrown=40\r\nHit=30\r\n";
      for (int i = 0; i < kSections; ++i) text += "[Round" + std::to_string(100000 + i) + "]\r\nScore=" + std::to_string(i) + "\r\n";
      std::ofstream(path, std::ios::binary) << text;
    }
    ~File() {
      std::error_code ec;
      std::filesystem::remove(path, ec);
    }
  };
  static const File file;  // NOLINT: one file for the benchmark run
  return file.path;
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
void BM_IniFileBytes200kSections(benchmark::State& state) {
  const std::string& path = BigSettingsFile();
  std::string bytes;
  for (auto _ : state) {
    plat::ReadWholeFile(path, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_IniFileBytes200kSections)->Unit(benchmark::kMillisecond);

}  // namespace
