// The baseline of formats/bmp_bench.cpp: the same 1600 x 1100 24-bit bitmap
// through SDL's loader and its conversion to our pixels, as the programs
// read bitmaps before they had their own decoder.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "formats/bmp_samples.h"
#include "formats/image_io.h"
#include "platform/testing/sdl_bmp.h"

namespace {

void BM_BmpDecode24Sdl(benchmark::State& state) {
  const std::string file = plat::EncodeBmp(plat::bmp_samples::Gradient(1600, 1100));
  plat::Surface out;
  for (auto _ : state) {
    if (!plat::testing::SdlDecodeBmp(file, out)) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(out.Data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_BmpDecode24Sdl)->Unit(benchmark::kMillisecond);

}  // namespace
