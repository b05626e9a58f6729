// Large files for the readers' benchmarks: one made in the system's
// temporary folder for the whole run, and the baseline each reader is held
// against, the same file's bytes read once. Header-only; benchmarks only.
#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "formats/file_reader.h"

namespace plat::testing {

// A file written once with `bytes` and removed when the object goes; its
// name is `stem`, the process id and `extension`. Kept in a function
// static, so one file serves the run.
class BenchFile {
 public:
  BenchFile(const std::string& stem, const std::string& extension, std::string_view bytes)
      : path_((std::filesystem::temp_directory_path() / (stem + std::to_string(::getpid()) + extension)).string()) {
    std::ofstream(path_, std::ios::binary) << bytes;
  }
  ~BenchFile() {
    std::error_code ec;
    std::filesystem::remove(path_, ec);
  }
  BenchFile(const BenchFile&) = delete;
  BenchFile& operator=(const BenchFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The baseline: the file at `path` read whole once an iteration, its bytes
// counted as processed.
inline void FileBytesBaseline(benchmark::State& state, const std::string& path) {
  std::string bytes;
  for (auto _ : state) {
    ReadWholeFile(path, bytes);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

}  // namespace plat::testing
