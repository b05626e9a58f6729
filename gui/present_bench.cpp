// What a repaint of the game window costs when only the play view changed,
// against the same repaint when every pixel of the picture changed (the
// baseline: a full upload) and when nothing did; and the CPU's share of a
// present (compose the picture, upload what changed) in windows of every
// common size, which must not grow with the window. SDL's dummy video
// driver: the repaints include its software scaling, BM_PresentFrame does
// not.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <utility>

#include "platform/platform.h"
#include "platform/sdl_access.h"
#include "gui/ui.h"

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

// The play screen as the game shows it: a 640 x 480 layer whose 600 x 340
// view changes every frame, composed by the Screen and uploaded into the
// texture, in a window of state.range(0) x state.range(1).
void BM_PresentFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  if (!platform->OpenWindow({plat::WindowKind::Game, "Pellory", w, h})) {
    state.SkipWithError("no window");
    return;
  }
  plat::Screen screen(*platform);
  plat::Layer picMain("picMain", 640, 480);
  plat::Surface art(640, 480);
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x) art.Set(x, y, plat::Rgb(x, y, x ^ y));
  picMain.SetPicture(art);
  picMain.visible = true;
  screen.AddLayer(picMain);
  screen.Center(picMain);
  // Two pictures that differ in the view, swapped in each frame and said
  // to change there, as play draws its view: the change costs nothing, so
  // the figure is the present's alone.
  plat::Surface other = picMain.Pixels();
  plat::FillRect(other, {20, 30, 600, 340}, plat::Rgb(200, 60, 90));
  platform->SetClient(&screen);
  platform->Repaint();
  for (auto _ : state) {
    std::swap(picMain.CanvasFor({20, 30, 600, 340}), other);
    plat::SdlComposeAndUpload(*platform);
  }
}

BENCHMARK(BM_PresentFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Args({640, 480})
    ->Args({1024, 768})
    ->Args({1366, 768})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Args({3840, 2160})
    ->Args({800, 1280});

}  // namespace
