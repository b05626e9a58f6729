/*
 * Finds a wave image's playing time from its RIFF chunks, loads a wave file under a size cap, and
 * builds the default beep in memory. WaveSeconds walks the chunks in order, takes the byte rate
 * from the fmt chunk and divides the data chunk's available bytes by it, so fmt must come before
 * data. MakeBeepWave writes a PCM header and then the samples, little-endian.
 */
#include "formats/wave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "formats/file_reader.h"
#include "formats/riff.h"

namespace plat {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

bool WaveSeconds(const std::uint8_t* bytes, std::size_t size, double& seconds) {
  RiffReader riff(bytes, size);
  if (!riff.IsWave()) return false;
  std::uint32_t byteRate = 0;
  for (RiffChunk chunk; riff.Next(chunk);) {
    if (chunk.Is("fmt ")) {
      // The fields read below end at byte 12, but 16 is the size of the smallest PCM fmt body.
      if (chunk.available < 16) return false;
      const std::uint16_t channels = ReadLe16(chunk.body + 2);
      const std::uint32_t sampleRate = ReadLe32(chunk.body + 4);
      byteRate = ReadLe32(chunk.body + 8);
      if (channels == 0 || byteRate == 0) return false;
      if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) return false;
    } else if (chunk.Is("data")) {
      if (byteRate == 0) return false;  // no format before the data
      // Example: 88200 data bytes at a byte rate of 44100 give 2.0 seconds.
      seconds = static_cast<double>(chunk.available) / byteRate;
      return true;
    }
  }
  return false;
}

bool ReadWaveFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
  return ReadWholeFile(path, bytes, kMaxWaveFileBytes).Ok();
}

std::vector<std::uint8_t> MakeBeepWave() {
  constexpr int kRate = 22050;
  constexpr int kSamples = kRate / 5;  // 0.2 s
  constexpr int kRamp = kRate / 100;   // 10 ms attack and decay
  std::vector<std::uint8_t> out;
  out.reserve(44 + 2 * kSamples);
  AppendPcmWaveHeader(out, 1, kRate, 16, 2 * kSamples);
  for (int i = 0; i < kSamples; ++i) {
    // Rises over the first 220 samples and falls to 0 over the last 220, and holds at 1 in
    // between.
    const double envelope = std::min({1.0, static_cast<double>(i) / kRamp,
                                      static_cast<double>(kSamples - 1 - i) / kRamp});
    const double v = 0.35 * envelope * std::sin(2 * std::numbers::pi * 880.0 * i / kRate);
    // The 0.35 amplitude keeps samples well inside int16 range; the signed value is stored as its
    // unsigned bit pattern.
    Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))));
  }
  return out;
}

}  // namespace plat
