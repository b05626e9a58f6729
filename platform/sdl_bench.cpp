// What a repaint of the game window costs when only the play view changed,
// against the same repaint when every pixel of the window changed (the
// baseline: a full upload) and when nothing did. SDL's dummy video driver,
// so the numbers are the compose, compare and upload work of the backend,
// not a GPU's.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/platform.h"

namespace {

// Paints the whole window black and, each frame, changes either a
// play-view-sized block or the whole window.
class Changer : public plat::WindowClient {
 public:
  enum class What { Everything, PlayView, Nothing };
  explicit Changer(What what) : what_(what) {}
  void OnPaint(plat::Surface& frame) override {
    ++frameNo_;
    const plat::Pixel c = what_ == What::Nothing ? plat::Rgb(30, 60, 90) : plat::Rgb(frameNo_, 60, 90);
    if (what_ == What::PlayView) {
      frame.Fill(plat::kBlack);
      plat::FillRect(frame, plat::Rect{(frame.Width() - 600) / 2, (frame.Height() - 340) / 2, 600, 340}, c);
    } else {
      frame.Fill(c);
    }
  }

 private:
  What what_;
  int frameNo_ = 0;
};

void Repaints(benchmark::State& state, Changer::What what) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  if (!platform->OpenWindow({plat::WindowKind::Game, "Pellory", 0, 0})) {
    state.SkipWithError("no window");
    return;
  }
  Changer client(what);
  platform->SetClient(&client);
  platform->Repaint();
  for (auto _ : state) platform->Repaint();
  const plat::Size s = platform->WindowSize();
  state.counters["pixels"] = static_cast<double>(s.width) * s.height;
}

void BM_RepaintEverythingChanged(benchmark::State& state) { Repaints(state, Changer::What::Everything); }
void BM_RepaintPlayViewChanged(benchmark::State& state) { Repaints(state, Changer::What::PlayView); }
void BM_RepaintNothingChanged(benchmark::State& state) { Repaints(state, Changer::What::Nothing); }

BENCHMARK(BM_RepaintEverythingChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintPlayViewChanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintNothingChanged)->Unit(benchmark::kMicrosecond);

}  // namespace
