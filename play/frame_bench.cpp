// One full frame of play, measured against the world copy it starts with
// (BM_WorldCopy): two clays in flight, both puffs and the chips, hint lines,
// locators, the stand, the gun and the present into picMain.
#include <benchmark/benchmark.h>

#include "platform/headless.h"
#include "platform/ini_store.h"
#include "platform/ui.h"
#include "play/engine.h"

namespace {

plat::Surface BenchWorld() {
  plat::Surface world(1600, 800);
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 1600; ++x) world.Set(x, y, plat::Rgb(x, y, x ^ y));
  return world;
}

plat::Surface BenchSheet() {
  plat::Surface sheet(712, 1100);
  for (int y = 0; y < 1100; ++y)
    for (int x = 0; x < 712; ++x) sheet.Set(x, y, plat::Rgb(x * 3, y, (x + y) & 255));
  return sheet;
}

void BM_FrameStep(benchmark::State& state) {
  // No window client: the headless present and yield cost nothing, so the
  // figure is the engine's own work.
  plat::HeadlessPlatform platform;
  plat::IniStore ini("/nonexistent/pellory.ini");
  plat::Screen screen(platform);
  play::Engine engine(platform, screen, ini, std::string("/nonexistent/"));
  engine.SetArt(BenchSheet(), plat::Surface(640, 480));
  engine.picMask().SetPicture(BenchWorld());
  play::PlayState& ps = engine.State();
  ps.traps[0] = {700, 600, 2, 10, 690, 2, 0};
  ps.traps[1] = {1000, 620, -3, 9, 690, 0, 0};
  ps.firstTrap = 0;
  ps.secondTrap = 1;
  play::ShooterSlot& s = ps.Shooter();
  s.hintLine = s.trapHint = 1;
  s.choke = 14;
  ps.scrollX = 500;
  ps.scrollY = 300;
  engine.StartLoop();
  ps.speedFactor = 0.01f;  // everything stays in view while it runs
  ps.gunDown = 0;
  for (auto _ : state) {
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
    engine.FrameStep(280);
    benchmark::DoNotOptimize(engine.picMain().canvas.Data());
  }
}
BENCHMARK(BM_FrameStep);

}  // namespace
