// The artwork generator's seeded randomness: SplitMix64, small, fast and
// the same on every platform, so the same seed gives the same pictures and
// sounds on every run.
#pragma once

#include <cstdint>

namespace art {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
  // Uniform integer in [0, n); 0 when n <= 0.
  int Int(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // White noise in [-1, 1).
  float Noise() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

 private:
  std::uint64_t state_;
};

}  // namespace art
