// One full frame of play, measured against the world copy it starts with
// (BM_WorldCopy): two clays in flight, both puffs and the chips, hint lines,
// locators, the stand, the gun and the present into picMain; and the same
// frame with the CPU's share of showing it in a 3840 x 2160 window
// (BM_PlayFrame).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/headless.h"
#include "formats/ini_store.h"
#include "platform/sdl_access.h"
#include "gui/ui.h"
#include "play/engine_test_access.h"
#include "layout/picture_sizes.h"

namespace {

plat::Surface BenchWorld() {
  plat::Surface world(1600, 800);
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 1600; ++x) world.Set(x, y, plat::Rgb(x, y, x ^ y));
  return world;
}

plat::Surface BenchSheet() {
  plat::Surface sheet(layout::kSheetWidth, layout::kSheetHeight);
  for (int y = 0; y < layout::kSheetHeight; ++y)
    for (int x = 0; x < layout::kSheetWidth; ++x) sheet.Set(x, y, plat::Rgb(x * 3, y, (x + y) & 255));
  return sheet;
}

// An engine in full flight: two clays, both puffs, hint lines and
// locators, kept in view at every step.
class BusyEngine {
 public:
  explicit BusyEngine(plat::Platform& platform)
      : ini_("/nonexistent/pellory.ini"), screen_(platform), engine_(platform, screen_, ini_, std::string("/nonexistent/")) {
    engine_.SetArt(BenchSheet(), plat::Surface(layout::kScreenWidth, layout::kScreenHeight));
    engine_.picMask().SetPicture(BenchWorld());
    play::PlayState& ps = engine_.State();
    ps.traps[0] = {700, 600, 2, 10, 690, 2, 0};
    ps.traps[1] = {1000, 620, -3, 9, 690, 0, 0};
    ps.firstTrap = 0;
    ps.secondTrap = 1;
    play::ShooterSlot& s = ps.Shooter();
    s.hintLine = s.trapHint = 1;
    s.choke = 14;
    ps.scrollX = 500;
    ps.scrollY = 300;
    engine_.StartLoop();
    ps.speedFactor = 0.01f;  // everything stays in view while it runs
    ps.gunDown = 0;
    engine_.picMain().visible = true;
  }

  void Step() {
    play::PlayState& ps = engine_.State();
    for (int slot = 0; slot < 2; ++slot) {
      if (ps.clay[slot].state != play::kInFlight) {
        ps.clay[slot] = play::ClayState{play::kInFlight, 700.0f + 200 * slot, 400, 0.1f, 0.1f, 0, 0.0001f,
                                        480, 12, 0, 0, 790, 0};
      }
      if (ps.breakPuffs[slot].state != play::kAnimating)
        ps.breakPuffs[slot] = play::EffectSprite{play::kAnimating, 760, 420, 0, 0, 0, 0};
    }
    ps.presentationStage = 0;  // locators
    ps.scrollX = 500;
    ps.scrollY = 300;
    engine_.FrameStep(280);
    benchmark::DoNotOptimize(engine_.picMain().Pixels().Data());
  }

  plat::Screen& Screen() { return screen_; }

 private:
  plat::IniStore ini_;
  plat::Screen screen_;
  play::TestEngine engine_;
};

void BM_FrameStep(benchmark::State& state) {
  // No window client: the headless present and yield cost nothing, so the
  // figure is the engine's own work.
  plat::HeadlessPlatform platform;
  BusyEngine engine(platform);
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_FrameStep);

// A whole play frame on a 3840 x 2160 window: the step, then the CPU's share
// of its present (the picture composed and the changed view uploaded into
// the texture; the GPU's scaling is not the CPU's).
void BM_PlayFrame(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  plat::HeadlessPlatform headless;
  BusyEngine engine(headless);
  std::unique_ptr<plat::Platform> window = plat::CreateSdlPlatform();
  if (!window->OpenWindow({plat::WindowKind::Game, "Pellory", 3840, 2160})) {
    state.SkipWithError("no window");
    return;
  }
  window->SetClient(&engine.Screen());
  for (auto _ : state) {
    engine.Step();
    plat::SdlComposeAndUpload(*window);
  }
}
BENCHMARK(BM_PlayFrame);

}  // namespace
