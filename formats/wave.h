// What the audio backends need to know about a RIFF WAVE image without
// decoding it: how long it plays. Also the system's default sound, a short
// beep made in memory, as a complete wave file, and the reading of a wave
// file whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

// The sample rates (Hz) a playable wave may have; a header outside them is
// damaged (a 1 Hz rate would make a click last minutes).
constexpr std::uint32_t kMinSampleRate = 4000;
constexpr std::uint32_t kMaxSampleRate = 384000;

// The longest a waited-for sound holds the program, in seconds; a longer
// sound plays on without holding it.
constexpr double kMaxWaitSeconds = 3.0;

// Seconds of sound in a RIFF WAVE image: the data chunk's bytes (clipped to
// what the image holds) divided by the format's byte rate. False when the
// image has no RIFF/WAVE header, no usable fmt chunk, a sample rate outside
// kMinSampleRate..kMaxSampleRate or no data chunk.
bool WaveSeconds(const std::uint8_t* bytes, std::size_t size, double& seconds);
inline bool WaveSeconds(const std::vector<std::uint8_t>& bytes, double& seconds) {
  return WaveSeconds(bytes.data(), bytes.size(), seconds);
}

// A sound is seconds of 16-bit stereo at most; anything larger is damaged.
constexpr std::size_t kMaxWaveFileBytes = std::size_t{256} << 20;

// The whole file at `path`; false when it is no regular file, is larger
// than kMaxWaveFileBytes or cannot be read.
bool ReadWaveFile(const std::string& path, std::vector<std::uint8_t>& bytes);

// The default sound: a 0.2 s, 880 Hz beep with a soft attack and decay,
// 22050 Hz mono 16-bit PCM, as a complete wave file.
std::vector<std::uint8_t> MakeBeepWave();

}  // namespace plat
