// Large files for the readers' benchmarks: one made in the system's
// temporary folder for the whole run, and the baseline each reader is held
// against, the same file's bytes read once. Header-only; benchmarks only.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "formats/file_reader.h"
#include "testing/test_files.h"

namespace plat::testing {

// A file named `name` holding `bytes`, in a folder of its own that goes
// with the object. Kept in a function static, so one file serves the run.
class BenchFile {
 public:
  BenchFile(const std::string& name, std::string_view bytes) : folder_("pellory_bench_"), path_(folder_.Path(name)) {
    WriteFile(path_, bytes);
  }

  const std::string& Path() const { return path_; }

 private:
  TestFolder folder_;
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
