// The game's random generator: uniform numbers in [0, 1), seedable, the same
// sequence for the same seed on every machine (a replayed input script plus a
// seed gives the same game).
#pragma once

#include <cstdint>

namespace plat {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);
  // Uniform in [0, 1) with 24 bits of resolution, so every value is exact as
  // a 32-bit float and floor(Next() * n) is always below n.
  double Next();
  // The generator's whole state, to be kept and put back (a kept round
  // plays its draws again from there).
  std::uint64_t State() const { return state_; }
  void SetState(std::uint64_t state) { state_ = state; }

 private:
  std::uint64_t state_ = 0;
};

}  // namespace plat
