// Small sound-making toolkit of the artwork generator: a float sample
// buffer, a seeded noise source, filters, envelopes, modal strikes, level
// handling and the RIFF WAVE reader and writer. Everything is deterministic:
// the same calls give the same samples on every run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "art/rng.h"

namespace art {

inline constexpr int kSoundRate = 44100;  // samples per second of made sounds
inline constexpr double kTwoPi = 6.283185307179586;

// Interleaved float samples, nominally in -1..1.
struct Wave {
  int rate = kSoundRate;
  int channels = 1;
  std::vector<float> data;

  Wave() = default;
  Wave(double seconds, int channelCount, int sampleRate = kSoundRate);
  std::size_t Frames() const { return data.size() / static_cast<std::size_t>(channels); }
  double Seconds() const { return static_cast<double>(Frames()) / rate; }
  // Adds `v` to frame i of channel c, ignoring frames outside the buffer.
  void Add(std::size_t i, int c, float v) {
    if (i < Frames()) data[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] += v;
  }
};

// RBJ biquad, transposed direct form II.
struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
  double z1 = 0, z2 = 0;

  static Biquad LowPass(double hz, double q, int rate = kSoundRate);
  static Biquad HighPass(double hz, double q, int rate = kSoundRate);
  static Biquad BandPass(double hz, double q, int rate = kSoundRate);  // 0 dB at the centre
  static Biquad Peak(double hz, double q, double gainDb, int rate = kSoundRate);
  // Changes the coefficients of a running filter and keeps its state, for
  // filters that sweep.
  void Retune(const Biquad& other);
  float Run(float x) {
    const double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return static_cast<float>(y);
  }
};

// Runs `f` over every sample of one channel (all channels when c < 0).
void Filter(Wave& w, Biquad f, int c = -1);

// One resonance of a struck body: frequency, 1/e decay time, amplitude.
struct Mode {
  double hz;
  double decay;  // seconds
  double amp;
};
// Adds a strike at `at` seconds: the modes ring as damped sines, started by
// a short noise contact of `contact` seconds. Mono into channel 0, or every
// channel of a stereo wave with gains (left, right) from `pan` 0..1.
void AddStrike(Wave& w, double at, const std::vector<Mode>& modes, double gain, double contact,
               Rng& rng, double pan = 0.5);

// Envelope pieces (t in seconds from the start of the event).
double ExpDecay(double t, double tau);
double SmoothStep(double t, double from, double to);  // 0 before, 1 after, cosine between

// Level handling.
double Peak(const Wave& w);
double Rms(const Wave& w);
void Scale(Wave& w, double gain);
void NormalisePeak(Wave& w, double dbfs);  // peak of the wave becomes dbfs
void SoftClip(Wave& w, double drive);      // tanh curve, peak kept at 1 for input 1
void FadeEdges(Wave& w, double inSeconds, double outSeconds);
// Mixes `src` into `dst` starting at `at` seconds, times `gain`; a mono
// source goes to every channel of a stereo destination.
void MixInto(Wave& dst, const Wave& src, double at, double gain);
// Cuts leading and trailing parts quieter than `threshold` x peak, keeping
// `padBefore` and `padAfter` seconds around the loud part.
void Trim(Wave& w, double threshold, double padBefore, double padAfter);
// Doubles the sample rate with a windowed-sinc half-band interpolator.
Wave Upsample2x(const Wave& in);

// RIFF WAVE, 16-bit PCM. Encoding rounds and clamps; decoding accepts 16-bit
// PCM of any rate and channel count (mixed down to mono) and returns false
// on anything else.
std::vector<std::uint8_t> EncodeWav(const Wave& w);
bool DecodeWav(const std::vector<std::uint8_t>& bytes, Wave& out);
// Writes the file or ends the generator with a message.
void WriteWavFile(const std::string& path, const Wave& w);

}  // namespace art
