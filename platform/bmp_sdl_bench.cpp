// The baseline of formats/bmp_bench.cpp: the same 1600 x 1100 24-bit bitmap
// through SDL's loader and its conversion to our pixels, as the programs
// read bitmaps before they had their own decoder.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "formats/bmp_samples.h"
#include "formats/image_io.h"

namespace {

bool SdlLoad(const std::string& file, plat::Surface& out) {
  SDL_Surface* decoded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  if (!decoded) return false;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(decoded);
  if (!rgb) return false;
  out.Reset(rgb->w, rgb->h);
  for (int y = 0; y < rgb->h; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgb->pixels) +
                                                             static_cast<std::size_t>(y) * rgb->pitch);
    plat::Pixel* dst = out.Row(y);
    for (int x = 0; x < rgb->w; ++x) dst[x] = src[x] & 0x00FFFFFF;
  }
  SDL_FreeSurface(rgb);
  return true;
}

void BM_BmpDecode24Sdl(benchmark::State& state) {
  const std::string file = plat::EncodeBmp(plat::bmp_samples::Gradient(1600, 1100));
  plat::Surface out;
  for (auto _ : state) {
    if (!SdlLoad(file, out)) state.SkipWithError("not decoded");
    benchmark::DoNotOptimize(out.Data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}
BENCHMARK(BM_BmpDecode24Sdl)->Unit(benchmark::kMillisecond);

}  // namespace
