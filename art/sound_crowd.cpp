// A little applause from the people behind the stand: a handful of
// clappers, each with his own hands (the colour of the clap), pace and place.
#include <cmath>

#include "art/sound_makers.h"

namespace art {

namespace {

constexpr int kClappers = 10;

struct Clapper {
  double rate;  // claps per second
  double next;  // time of the next clap
  double pan;
  Biquad hands;  // colour of his claps
  double tau;    // decay of one clap
};

// Loudness of the crowd over the applause: a quick swell, a hold, a tail.
double Swell(double t, double seconds) {
  return SmoothStep(t, 0, 0.35) * (1 - SmoothStep(t, seconds * 0.55, seconds));
}

}  // namespace

Wave MakeApplause(double seconds, std::uint64_t seed) {
  Wave w(seconds + 0.1, 2);
  Rng rng(seed);
  for (int k = 0; k < kClappers; ++k) {
    Clapper c{rng.Range(3.2, 4.6), rng.Range(0, 0.3), rng.Range(0.1, 0.9),
              Biquad::BandPass(rng.Range(900, 2400), rng.Range(1.0, 2.2)), rng.Range(0.006, 0.012)};
    const double left = std::cos(c.pan * kTwoPi / 4), right = std::sin(c.pan * kTwoPi / 4);
    while (c.next < seconds) {
      const double level = Swell(c.next, seconds) * rng.Range(0.6, 1.0);
      const auto start = static_cast<std::size_t>(std::lround(c.next * w.rate));
      const auto length = static_cast<std::size_t>(std::lround(6 * c.tau * w.rate));
      for (std::size_t i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / w.rate;
        const double env = SmoothStep(t, 0, 0.0007) * ExpDecay(t, c.tau);
        const double v = level * env * (c.hands.Run(rng.Noise()) * 2.2 + 0.25 * rng.Noise());
        w.Add(start + i, 0, static_cast<float>(v * left));
        w.Add(start + i, 1, static_cast<float>(v * right));
      }
      c.next += (1.0 + rng.Range(-0.12, 0.12)) / c.rate;
    }
  }
  Filter(w, Biquad::HighPass(250, 0.7));
  return w;
}

}  // namespace art
