// The gun, the trap and the little sounds of the field and the menu, made
// from seeded noise, filters and struck resonances.
#include <algorithm>
#include <cmath>

#include "art/sound_makers.h"

namespace art {

namespace {

// Noise through a filter whose corner follows `hzAt(t)`, shaped by `ampAt(t)`,
// added from `at` seconds for `seconds`.
template <typename Hz, typename Amp>
void AddSweptNoise(Wave& w, Rng& rng, double at, double seconds, bool lowPass, double q, Hz hzAt,
                   Amp ampAt) {
  const auto start = static_cast<std::size_t>(std::lround(at * w.rate));
  const auto length = static_cast<std::size_t>(std::lround(seconds * w.rate));
  Biquad f;
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / w.rate;
    if (i % 32 == 0) {
      const Biquad next = lowPass ? Biquad::LowPass(hzAt(t), q, w.rate) : Biquad::BandPass(hzAt(t), q, w.rate);
      if (i == 0) f = next; else f.Retune(next);
    }
    w.Add(start + i, 0, static_cast<float>(f.Run(rng.Noise()) * ampAt(t)));
  }
}

// A falling sine (a boom or a thud): frequency glides from `fromHz` to
// `toHz` with time constant `glide`, amplitude decays with `tau`.
void AddDrop(Wave& w, double at, double fromHz, double toHz, double glide, double tau,
             double attack, double amp) {
  const auto start = static_cast<std::size_t>(std::lround(at * w.rate));
  const auto length = static_cast<std::size_t>(std::lround(7 * tau * w.rate));
  double phase = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / w.rate;
    const double hz = toHz + (fromHz - toHz) * std::exp(-t / glide);
    phase += kTwoPi * hz / w.rate;
    const double env = SmoothStep(t, 0, attack) * ExpDecay(t, tau);
    w.Add(start + i, 0, static_cast<float>(amp * env * std::sin(phase)));
  }
}

// Short burst of white noise with a sharp attack, for cracks and contacts.
void AddBurst(Wave& w, Rng& rng, double at, double tau, double amp, Biquad shape) {
  const auto start = static_cast<std::size_t>(std::lround(at * w.rate));
  const auto length = static_cast<std::size_t>(std::lround(7 * tau * w.rate));
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / w.rate;
    w.Add(start + i, 0, static_cast<float>(shape.Run(rng.Noise()) * amp * ExpDecay(t, tau)));
  }
}

}  // namespace

Wave MakeShot() {
  Wave w(0.72, 1);
  Rng rng(0x5000);
  // The muzzle blast: a steep pressure step and its bright crack.
  for (int i = 0; i < 40; ++i) {
    const double t = static_cast<double>(i) / w.rate;
    w.Add(static_cast<std::size_t>(i), 0, static_cast<float>(t < 0.00035 ? 1.0 : -0.7 * ExpDecay(t - 0.00035, 0.0005)));
  }
  AddBurst(w, rng, 0.0, 0.004, 0.9, Biquad::HighPass(900, 0.7));
  AddBurst(w, rng, 0.0005, 0.012, 0.7, Biquad::BandPass(2200, 0.8));
  // The low boom and the body of the report.
  AddDrop(w, 0.0, 130, 48, 0.035, 0.09, 0.001, 0.85);
  AddSweptNoise(w, rng, 0.0, 0.45, true, 0.8, [](double) { return 480.0; },
                [](double t) { return 2.2 * SmoothStep(t, 0, 0.002) * ExpDecay(t, 0.07); });
  // The tail: the report rolling away, darker as it goes, with slaps off the
  // tree line.
  AddSweptNoise(w, rng, 0.004, 0.66, true, 0.7,
                [](double t) { return 300 + 2700 * std::exp(-t / 0.12); },
                [](double t) { return 0.7 * SmoothStep(t, 0, 0.01) * ExpDecay(t, 0.14); });
  const double echoes[][2] = {{0.11, 0.30}, {0.19, 0.18}, {0.31, 0.10}};
  for (const auto& e : echoes) {
    const double gain = e[1];
    AddSweptNoise(w, rng, e[0], 0.72 - e[0], true, 0.7,
                  [](double t) { return 250 + 900 * std::exp(-t / 0.08); },
                  [gain](double t) { return gain * SmoothStep(t, 0, 0.008) * ExpDecay(t, 0.07); });
  }
  Filter(w, Biquad::HighPass(30, 0.7));
  SoftClip(w, 2.2);
  FadeEdges(w, 0, 0.06);
  return w;
}

Wave MakeClick() {
  Wave w(0.045, 1);
  Rng rng(0xC11C);
  // The hammer falling on the empty chamber, then the trigger's sear.
  AddStrike(w, 0.0, {{2350, 0.004, 1.0}, {3950, 0.003, 0.7}, {6100, 0.0018, 0.5}, {1250, 0.005, 0.4}},
            1.0, 0.0006, rng);
  AddStrike(w, 0.011, {{2900, 0.0025, 0.6}, {5200, 0.0015, 0.4}}, 0.45, 0.0004, rng);
  Filter(w, Biquad::HighPass(400, 0.7));
  FadeEdges(w, 0, 0.008);
  return w;
}

Wave MakeThrow() {
  Wave w(0.52, 1);
  Rng rng(0x7A00);
  // The arm hitting its stop, a low knock of the trap house and the spring.
  AddStrike(w, 0.005, {{430, 0.025, 1.0}, {1150, 0.015, 0.8}, {2650, 0.008, 0.6}, {4100, 0.004, 0.3}},
            0.9, 0.001, rng);
  AddDrop(w, 0.005, 140, 95, 0.02, 0.04, 0.001, 0.55);
  AddStrike(w, 0.007, {{182, 0.12, 0.12}, {371, 0.08, 0.05}}, 1.0, 0.0, rng);
  // The whoosh of the clay leaving, rising then falling away.
  AddSweptNoise(w, rng, 0.02, 0.48, false, 1.3,
                [](double t) { return t < 0.1 ? 500 + 13000 * t : 1800 - 2300 * (t - 0.1); },
                [](double t) { return 1.1 * SmoothStep(t, 0, 0.07) * (1 - SmoothStep(t, 0.1, 0.47)); });
  FadeEdges(w, 0, 0.03);
  return w;
}

Wave MakeLand() {
  Wave w(0.3, 1);
  Rng rng(0x1A4D);
  AddDrop(w, 0.0, 105, 62, 0.03, 0.045, 0.003, 1.0);
  AddSweptNoise(w, rng, 0.0, 0.25, true, 0.7, [](double) { return 360.0; },
                [](double t) { return 1.3 * SmoothStep(t, 0, 0.003) * ExpDecay(t, 0.035); });
  // Grass brushing: a few faint grains after the impact.
  AddSweptNoise(w, rng, 0.002, 0.2, false, 0.9, [](double) { return 3600.0; },
                [](double t) { return 0.18 * ExpDecay(t, 0.05) * (0.6 + 0.4 * std::sin(kTwoPi * 37 * t)); });
  FadeEdges(w, 0, 0.04);
  return w;
}

Wave MakeBump() {
  Wave w(0.2, 1);
  Rng rng(0xB0B0);
  // Seasoned timber knocked by steel: low wooden body, a faint ring of the barrels.
  AddStrike(w, 0.0,
            {{190, 0.045, 1.0}, {412, 0.03, 0.7}, {785, 0.02, 0.5}, {1360, 0.012, 0.35},
             {2300, 0.006, 0.2}, {3150, 0.025, 0.05}},
            1.0, 0.0012, rng);
  FadeEdges(w, 0, 0.03);
  return w;
}

Wave MakeTick() {
  Wave w(0.03, 1);
  Rng rng(0x71C4);
  AddStrike(w, 0.0, {{1800, 0.0025, 1.0}, {3400, 0.0015, 0.4}, {900, 0.003, 0.3}}, 1.0, 0.0003, rng);
  Filter(w, Biquad::LowPass(5000, 0.7));
  FadeEdges(w, 0, 0.008);
  return w;
}

namespace {

// One shell pushed into its chamber: brass scraping on steel, then seating.
void AddShell(Wave& w, Rng& rng, double at, double slide) {
  AddSweptNoise(w, rng, at, slide, false, 2.2, [](double t) { return 3000 + 1500 * t; },
                [slide](double t) { return 0.55 * SmoothStep(t, 0, slide * 0.6) * (1 - SmoothStep(t, slide * 0.9, slide)); });
  AddSweptNoise(w, rng, at, slide, false, 3.0, [](double) { return 1400.0; },
                [slide](double t) { return 0.35 * SmoothStep(t, 0, slide * 0.7) * (1 - SmoothStep(t, slide * 0.9, slide)); });
  AddStrike(w, at + slide, {{920, 0.018, 0.8}, {2150, 0.01, 0.6}, {4300, 0.005, 0.35}, {165, 0.02, 0.5}},
            0.9, 0.0008, rng);
}

}  // namespace

Wave MakeReload(double closeAt) {
  Wave w(closeAt + 0.2, 1);
  Rng rng(0x4E10);
  AddShell(w, rng, 0.04, 0.16);
  AddShell(w, rng, 0.36, 0.14);
  Filter(w, Biquad::LowPass(7000, 0.7));  // brass on steel, not a hiss
  // The barrels swung up and the action locking: a heavy clack, a thump and
  // the top lever snapping back.
  AddBurst(w, rng, closeAt, 0.002, 0.6, Biquad::HighPass(1000, 0.7));
  AddStrike(w, closeAt,
            {{520, 0.06, 0.6}, {1270, 0.04, 0.5}, {2950, 0.025, 0.4}, {5100, 0.012, 0.25}, {7400, 0.006, 0.15}},
            1.0, 0.0015, rng);
  AddDrop(w, closeAt, 150, 105, 0.02, 0.035, 0.001, 0.6);
  AddStrike(w, closeAt + 0.032, {{3300, 0.008, 0.6}, {1800, 0.01, 0.5}}, 0.5, 0.0005, rng);
  FadeEdges(w, 0, 0.04);
  return w;
}

}  // namespace art
