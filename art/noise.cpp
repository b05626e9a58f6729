/*
 * Hash scrambles a lattice point and a seed into 32 bits with multiplies and xor-shifts, and
 * ValueNoise looks up that hash, as a unit value, at the four lattice corners around a point and
 * blends them with smoothstep weights, so the same inputs give the same result on every run.
 */
#include "art/noise.h"

#include <cmath>

namespace art {

std::uint32_t Hash(int x, int y, std::uint32_t seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^ static_cast<std::uint32_t>(y) * 0xD8163841u ^
                    seed * 0xCB1AB31Fu;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  h *= 0x297A2D39u;
  h ^= h >> 15;
  return h;
}

float ValueNoise(float x, float y, std::uint32_t seed) {
  // Flooring before the int cast keeps cells aligned for negative inputs: x = -0.3 gives ix = -1
  // and tx = 0.7 rather than ix = 0.
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  // Smoothstep of the fraction has zero slope at cell edges, so neighbouring cells meet without
  // visible creases.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  const float a = HashUnit(ix, iy, seed), b = HashUnit(ix + 1, iy, seed);
  const float c = HashUnit(ix, iy + 1, seed), d = HashUnit(ix + 1, iy + 1, seed);
  const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

}  // namespace art
