// Lattice hashing and smooth value noise, shared by both painters of the
// generator (the flat-art toolkit and the landscape canvas). Deterministic:
// the same seeds give the same values on every run.
#pragma once

#include <cstdint>

namespace art {

// A well-mixed hash of a lattice point and a seed.
std::uint32_t Hash(int x, int y, std::uint32_t seed);
// The same, uniform in [0, 1).
inline float HashUnit(int x, int y, std::uint32_t seed) {
  return static_cast<float>(Hash(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}
// Smooth value noise in [0, 1): one random value per lattice point, blended
// with a smoothstep. (x, y) in lattice units.
float ValueNoise(float x, float y, std::uint32_t seed);

}  // namespace art
