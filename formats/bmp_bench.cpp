// Decoding a 24-bit bitmap of the programs' largest size (1600 x 1100),
// against copying its bytes once (the least any decoder must do) and, in
// platform/bmp_sdl_bench.cpp, against SDL's loader that read bitmaps before.
// Run together: pellory_bench --benchmark_filter=Bmp.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "formats/bmp_samples.h"
#include "formats/image_io.h"

namespace {

void BM_BmpDecode24(benchmark::State& state) {
  const std::string file = plat::EncodeBmp(plat::bmp_samples::Gradient(1600, 1100));
  plat::Surface out;
  for (auto _ : state) {
    if (!plat::LoadBmpFromMemory(file.data(), file.size(), out)) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(out.Data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_BmpDecode24)->Unit(benchmark::kMillisecond);

// The baseline: the file's bytes copied once.
void BM_BmpCopyBytes24(benchmark::State& state) {
  const std::string file = plat::EncodeBmp(plat::bmp_samples::Gradient(1600, 1100));
  std::vector<char> copy(file.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), file.data(), file.size());
    benchmark::DoNotOptimize(copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_BmpCopyBytes24)->Unit(benchmark::kMillisecond);

}  // namespace
