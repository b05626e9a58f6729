// The waiting-time sounds of the field: birds in the hedges and wind in the
// trees. Stereo, with soft edges, because play may cut them at any moment.
#include <algorithm>
#include <cmath>

#include "art/sound_makers.h"

namespace art {

namespace {

constexpr double kAmbienceSeconds = 6.0;

// One sung note: a sine (plus a little second harmonic) whose pitch follows
// `hzAt(u)` and whose loudness is a raised cosine over u = 0..1.
template <typename Hz>
void AddNote(Wave& w, double at, double seconds, double amp, double pan, Hz hzAt) {
  const auto start = static_cast<std::size_t>(std::lround(at * w.rate));
  const auto length = static_cast<std::size_t>(std::lround(seconds * w.rate));
  const double left = std::cos(pan * kTwoPi / 4), right = std::sin(pan * kTwoPi / 4);
  double phase = 0;
  for (std::size_t i = 0; i < length; ++i) {
    const double u = static_cast<double>(i) / static_cast<double>(length);
    phase += kTwoPi * hzAt(u) / w.rate;
    const double env = std::pow(std::sin(kTwoPi / 2 * u), 1.5);
    const double v = amp * env * (std::sin(phase) + 0.12 * std::sin(2 * phase));
    w.Add(start + i, 0, static_cast<float>(v * left));
    w.Add(start + i, 1, static_cast<float>(v * right));
  }
}

// A blackbird-like phrase: a few fluted notes with glides, then a twitter.
double AddBlackbird(Wave& w, Rng& rng, double at, double pan) {
  const int notes = 4 + static_cast<int>(rng.Uniform() * 3);
  for (int n = 0; n < notes; ++n) {
    const double len = rng.Range(0.09, 0.22);
    const double from = rng.Range(1700, 2700), to = from * rng.Range(0.8, 1.3);
    const double vib = rng.Range(18, 30);
    AddNote(w, at, len, 0.5, pan, [=](double u) {
      return from + (to - from) * u + 40 * std::sin(kTwoPi * vib * u * len);
    });
    at += len + rng.Range(0.02, 0.07);
  }
  for (int n = 0; n < 5; ++n) {
    const double hi = rng.Range(4200, 5600);
    AddNote(w, at, 0.03, 0.22, pan, [hi](double u) { return hi - 1500 * u; });
    at += 0.045;
  }
  return at;
}

// A finch-like trill: quick falling chirps that speed up, then a flourish.
double AddTrill(Wave& w, Rng& rng, double at, double pan) {
  const int chirps = 9 + static_cast<int>(rng.Uniform() * 5);
  double gap = 0.085;
  const double top = rng.Range(5200, 6400);
  for (int n = 0; n < chirps; ++n) {
    AddNote(w, at, 0.035, 0.35, pan, [top](double u) { return top - 1900 * u; });
    at += gap;
    gap = std::max(0.05, gap * 0.94);
  }
  AddNote(w, at, 0.16, 0.4, pan, [](double u) { return 3200 + 1800 * std::sin(kTwoPi / 2 * u); });
  return at + 0.16;
}

// A distant two-note call ("tee-too"), quieter and duller.
double AddCall(Wave& w, Rng& rng, double at, double pan) {
  const double hi = rng.Range(5000, 5800), lo = hi * 0.8;
  for (int n = 0; n < 3; ++n) {
    AddNote(w, at, 0.07, 0.16, pan, [hi](double) { return hi; });
    AddNote(w, at + 0.11, 0.09, 0.14, pan, [lo](double u) { return lo - 200 * u; });
    at += 0.34;
  }
  return at;
}

// Soft air behind the birds: pink-ish noise, different in each ear.
void AddAir(Wave& w, Rng& rng, double amp) {
  for (int c = 0; c < 2; ++c) {
    Biquad low = Biquad::LowPass(1200, 0.5), high = Biquad::HighPass(80, 0.7);
    for (std::size_t i = 0; i < w.Frames(); ++i) w.Add(i, c, static_cast<float>(amp * high.Run(low.Run(rng.Noise()))));
  }
}

}  // namespace

Wave MakeBirdsong() {
  Wave w(kAmbienceSeconds, 2);
  Rng rng(0xA1);
  AddAir(w, rng, 0.02);
  // Three birds at their own places, singing in turn with some overlap.
  double blackbird = 0.2, finch = 1.2, distant = 0.6;
  while (blackbird < kAmbienceSeconds - 1.3) blackbird = AddBlackbird(w, rng, blackbird, 0.25) + rng.Range(0.35, 0.8);
  while (finch < kAmbienceSeconds - 1.4) finch = AddTrill(w, rng, finch, 0.8) + rng.Range(0.8, 1.3);
  Wave far(kAmbienceSeconds, 2);
  while (distant < kAmbienceSeconds - 1.1) distant = AddCall(far, rng, distant, 0.55) + rng.Range(0.6, 1.2);
  Filter(far, Biquad::LowPass(4500, 0.7));
  MixInto(w, far, 0, 1.0);
  Filter(w, Biquad::HighPass(120, 0.7));
  FadeEdges(w, 0.3, 0.6);
  return w;
}

namespace {

constexpr double kHz[4] = {0.09, 0.17, 0.31, 0.53};
constexpr double kAmp[4] = {0.45, 0.3, 0.15, 0.1};

// Gusts: a slow, smooth loudness between about 0.3 and 1 from a few slow
// sines with seeded phases.
struct Gusts {
  double phase[4];
  explicit Gusts(Rng& rng) {
    for (double& p : phase) p = rng.Range(0, kTwoPi);
  }
  double At(double t) const {
    double v = 0;
    for (int k = 0; k < 4; ++k) v += kAmp[k] * std::sin(kTwoPi * kHz[k] * t + phase[k]);
    return std::clamp(0.65 + 0.5 * v, 0.25, 1.0);
  }
};

// Leaves rustling in bursts: a random level picked every 45 ms, glided
// between and raised to a power so that most moments are quiet.
class Rustle {
 public:
  explicit Rustle(Rng& rng) : rng_(rng) {}
  double Next(int rate) {
    if (left_ <= 0) {
      from_ = to_;
      to_ = std::pow(rng_.Uniform(), 3.0);
      left_ = span_ = static_cast<int>(0.045 * rate);
    }
    const double u = 1.0 - static_cast<double>(left_--) / span_;
    return from_ + (to_ - from_) * u;
  }

 private:
  Rng& rng_;
  double from_ = 0, to_ = 0;
  int left_ = 0, span_ = 1;
};

}  // namespace

Wave MakeWind() {
  Wave w(kAmbienceSeconds, 2);
  Rng rng(0xA2);
  const Gusts gusts(rng);
  for (int c = 0; c < 2; ++c) {
    // The far channel hears each gust a little later.
    const double lag = c == 0 ? 0.0 : 0.35;
    Biquad body, moan, rumble = Biquad::LowPass(120, 0.7);
    Biquad leaves = Biquad::BandPass(4200, 0.7), leavesTop = Biquad::LowPass(8000, 0.7);
    Rustle rustle(rng);
    for (std::size_t i = 0; i < w.Frames(); ++i) {
      const double t = static_cast<double>(i) / w.rate;
      const double g = gusts.At(t - lag);
      if (i % 64 == 0) {
        const Biquad nextBody = Biquad::BandPass(240 + 380 * g, 0.6, w.rate);
        const Biquad nextMoan = Biquad::BandPass(520 + 260 * g, 7.0, w.rate);
        if (i == 0) {
          body = nextBody;
          moan = nextMoan;
        } else {
          body.Retune(nextBody);
          moan.Retune(nextMoan);
        }
      }
      const double v = 1.0 * g * body.Run(rng.Noise()) + 0.6 * g * g * moan.Run(rng.Noise()) +
                       0.5 * g * rumble.Run(rng.Noise()) +
                       0.45 * g * g * rustle.Next(w.rate) * leavesTop.Run(leaves.Run(rng.Noise()));
      w.Add(i, c, static_cast<float>(v));
    }
  }
  FadeEdges(w, 0.6, 1.0);
  return w;
}

}  // namespace art
