/*
 * Measures a RIFF WAVE image's playing time and builds a short beep image. WaveSeconds walks the
 * chunks after the 12-byte RIFF header, takes the byte rate from the fmt chunk and divides the
 * data chunk's available bytes by it; a data chunk before any fmt, a short fmt, a zero rate or
 * channel count, or no data chunk at all fails. MakeBeepWave writes a 44-byte header followed by
 * 16-bit mono samples.
 */
#include "platform/headless_wave.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace plat {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutId(std::vector<std::uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

}  // namespace

bool WaveSeconds(const std::uint8_t* bytes, std::size_t size, double& seconds) {
  if (!bytes || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
    return false;
  std::uint32_t byteRate = 0;
  bool haveFormat = false;
  std::size_t pos = 12;
  while (pos + 8 <= size) {
    const std::uint8_t* chunk = bytes + pos;
    const std::size_t length = Le32(chunk + 4);
    const std::size_t body = pos + 8;
    // A length beyond what remains is cut to the bytes present, so a truncated file gives the time
    // it holds: 4000 bytes at 8000 a second is 0.5 s.
    const std::size_t available = std::min(length, size - body);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (available < 16) return false;
      const std::uint16_t channels = Le16(chunk + 8 + 2);
      byteRate = Le32(chunk + 8 + 8);
      haveFormat = channels > 0 && byteRate > 0;
      if (!haveFormat) return false;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!haveFormat) return false;
      seconds = static_cast<double>(available) / byteRate;
      return true;
    }
    // Chunks are padded to an even length.
    pos = body + length + (length & 1);
  }
  return false;
}

std::vector<std::uint8_t> MakeBeepWave() {
  constexpr int kRate = 22050;
  constexpr int kSamples = kRate / 5;  // 0.2 s
  constexpr int kRamp = kRate / 100;   // 10 ms attack and decay
  std::vector<std::uint8_t> out;
  out.reserve(44 + 2 * kSamples);
  PutId(out, "RIFF");
  Put32(out, 36 + 2 * kSamples);
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, kRate);
  // Two bytes per 16-bit mono sample: 44100 bytes a second.
  Put32(out, kRate * 2);
  Put16(out, 2);
  Put16(out, 16);
  PutId(out, "data");
  Put32(out, 2 * kSamples);
  for (int i = 0; i < kSamples; ++i) {
    // The envelope rises linearly over the first kRamp samples, falls over the last kRamp, and
    // stays 1 between.
    const double envelope = std::min({1.0, static_cast<double>(i) / kRamp,
                                      static_cast<double>(kSamples - 1 - i) / kRamp});
    const double v = 0.35 * envelope * std::sin(2 * std::numbers::pi * 880.0 * i / kRate);
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
  }
  return out;
}

}  // namespace plat
