// The frame's world copy against the plain memory copy it should cost.
#include <benchmark/benchmark.h>

#include <cstring>

#include "raster/surface.h"

namespace {

using plat::Surface;

Surface World() {
  Surface world(1600, 800);
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 1600; ++x) world.Set(x, y, plat::Rgb(x, y, x ^ y));
  return world;
}

// The view origin walks across the world so that no one source position is
// measured alone.
struct ViewWalk {
  int x = 0, y = 0;
  void Step() {
    x = (x + 37) % 1001;
    y = (y + 13) % 461;
  }
};

// 600 x 340 of the 1600 x 800 world into the 600 x 340 work surface, as
// every frame does.
void BM_WorldCopy(benchmark::State& state) {
  const Surface world = World();
  Surface work(600, 340);
  ViewWalk view;
  for (auto _ : state) {
    plat::BlitCopy(work, 0, 0, world, plat::Rect{view.x, view.y, 600, 340});
    benchmark::DoNotOptimize(work.Data());
    benchmark::ClobberMemory();
    view.Step();
  }
  state.SetBytesProcessed(state.iterations() * 600 * 340 * 4);
}
BENCHMARK(BM_WorldCopy);

// The same bytes, row by row, with nothing but memcpy.
void BM_MemcpyBaseline(benchmark::State& state) {
  const Surface world = World();
  Surface work(600, 340);
  ViewWalk view;
  for (auto _ : state) {
    for (int row = 0; row < 340; ++row)
      std::memcpy(work.Row(row), world.Row(view.y + row) + view.x, 600 * sizeof(plat::Pixel));
    benchmark::DoNotOptimize(work.Data());
    benchmark::ClobberMemory();
    view.Step();
  }
  state.SetBytesProcessed(state.iterations() * 600 * 340 * 4);
}
BENCHMARK(BM_MemcpyBaseline);

}  // namespace
