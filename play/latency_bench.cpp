// From the hand to the picture: a swing of the mouse during a practice's
// rest ("Gun Low..."), on the SDL backend, timed from each mouse event's SDL
// timestamp to the return of the present that first shows its effect (the
// view panning at the new rate). Reported as counters in milliseconds
// (median and 95th percentile) beside the frame period, the baseline every
// figure is read against: at most one period plus the present is the goal.
// The moves come from a second thread at times unrelated to the frames, as
// a hand's do. Runs on whatever SDL_VIDEODRIVER says (dummy by default;
// x11 under Xvfb gives the real window's present).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "platform/frame_pacer.h"
#include "platform/sdl_access.h"
#include "layout/picture_sizes.h"
#include "play/testing/resting_practice.h"

namespace {

// Pushes mouse moves into SDL's queue every 20 to 50 ms, swinging across
// the view, until stopped.
class Hand {
 public:
  explicit Hand(plat::Platform& platform) : thread_([this, &platform] { Swing(platform); }) {}
  ~Hand() {
    stop_ = true;
    thread_.join();
  }

 private:
  void Swing(plat::Platform& platform) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pause(20, 50);
    int x = 300, step = 23;
    while (!stop_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(pause(rng)));
      x += step;
      if (x < 150 || x > 450) step = -step;
      plat::SdlPushMouseMove(platform, x, step > 0 ? 216 : 224);
    }
  }

  std::atomic<bool> stop_{false};
  std::thread thread_;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5)];
}

void BM_SwingLatency(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  if (!platform->OpenWindow({plat::WindowKind::Game, "Pellory", layout::kScreenWidth, layout::kScreenHeight})) {
    state.SkipWithError("no window");
    return;
  }
  play::testing::RestingPractice practice(*platform);
  play::TestEngine& engine = practice.engine;

  std::vector<double> latencies;  // ms
  latencies.reserve(4096);
  platform->DoEvents();
  plat::SdlRecordMoveLatency(*platform, latencies);
  {
    Hand hand(*platform);
    for (auto _ : state) {
      for (int i = 0; i < 60; ++i) engine.FrameStep(280);
    }
  }
  state.counters["median_ms"] = Percentile(latencies, 0.5);
  state.counters["p95_ms"] = Percentile(latencies, 0.95);
  state.counters["frame_ms"] = plat::FramePacer::kPeriod * 1000;
  state.counters["moves"] = static_cast<double>(latencies.size());
}

BENCHMARK(BM_SwingLatency)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
