/*
 * Implements the sample buffer, the biquad filter builders and the whole-wave operations that the
 * sound makers share. A maker sizes a Wave and adds events into it with Wave::Add (strikes,
 * filtered noise), then shapes the result with Filter, SoftClip, FadeEdges or Trim. EncodeWav or
 * WriteWavFile turn it into 16-bit PCM. DecodeWav goes the other way and always yields mono.
 * Filters are taken by value and copied per channel, so no call shares filter state with its
 * caller or with another channel.
 */
#include "art/sound_dsp.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "formats/riff.h"

namespace art {

Wave::Wave(double seconds, int channelCount, int sampleRate) : rate(sampleRate), channels(channelCount) {
  // Rounds to whole frames: 0.72 s at 44100 Hz gives 31752 frames, each holding channelCount
  // zeroed samples.
  const auto frames = static_cast<std::size_t>(std::lround(seconds * sampleRate));
  data.assign(frames * static_cast<std::size_t>(channelCount), 0.0f);
}

namespace {

// Divides every coefficient by a0, so Run can use a0 = 1 implicitly; z1 and z2 keep their zero
// defaults.
Biquad Make(double b0, double b1, double b2, double a0, double a1, double a2) {
  Biquad f;
  f.b0 = b0 / a0;
  f.b1 = b1 / a0;
  f.b2 = b2 / a0;
  f.a1 = a1 / a0;
  f.a2 = a2 / a0;
  return f;
}

// Keeps a filter's corner safely below the Nyquist frequency.
double Clamp(double hz, int rate) { return std::clamp(hz, 10.0, rate * 0.45); }

}  // namespace

Biquad Biquad::LowPass(double hz, double q, int rate) {
  // w is the corner in radians per sample after clamping; alpha grows as q falls, widening the
  // transition.
  const double w = kTwoPi * Clamp(hz, rate) / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Make((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::HighPass(double hz, double q, int rate) {
  const double w = kTwoPi * Clamp(hz, rate) / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Make((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::BandPass(double hz, double q, int rate) {
  const double w = kTwoPi * Clamp(hz, rate) / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Make(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::Peak(double hz, double q, double gainDb, int rate) {
  // a is the square root of the linear gain, so the centre gain (a squared) is 10^(gainDb/20): +6
  // dB gives a ≈ 1.41 and a boost of about 2.
  const double a = std::pow(10.0, gainDb / 40.0);
  const double w = kTwoPi * Clamp(hz, rate) / rate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
  return Make(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

// Copies only the coefficients and leaves z1 and z2 alone, so the output does not jump when a
// sweep changes the corner. Callers assign the whole filter on the first sample and Retune
// afterwards.
void Biquad::Retune(const Biquad& other) {
  b0 = other.b0;
  b1 = other.b1;
  b2 = other.b2;
  a1 = other.a1;
  a2 = other.a2;
}

void Filter(Wave& w, Biquad f, int c) {
  for (int ch = 0; ch < w.channels; ++ch) {
    if (c >= 0 && ch != c) continue;
    // A fresh copy for each channel keeps the left channel's history from leaking into the right.
    Biquad run = f;
    for (std::size_t i = 0; i < w.Frames(); ++i) {
      float& s = w.data[i * static_cast<std::size_t>(w.channels) + static_cast<std::size_t>(ch)];
      s = run.Run(s);
    }
  }
}

void AddStrike(Wave& w, double at, const std::vector<Mode>& modes, double gain, double contact,
               Rng& rng, double pan) {
  double longest = 0;
  for (const Mode& m : modes) longest = std::max(longest, m.decay);
  const auto start = static_cast<std::size_t>(std::lround(at * w.rate));
  // Seven time constants leave e^-7, about 0.09 %, of the longest mode; the contact time is added
  // on top.
  const auto length = static_cast<std::size_t>(std::lround((7 * longest + contact) * w.rate));
  // Constant-power pan scaled by √2, so pan 0.5 gives cos 45° × √2 = 1 to each side. A mono wave
  // gets gain 1 in channel 0.
  const double left = w.channels == 2 ? std::cos(pan * kTwoPi / 4) * std::sqrt(2.0) : 1.0;
  const double right = w.channels == 2 ? std::sin(pan * kTwoPi / 4) * std::sqrt(2.0) : 1.0;
  for (std::size_t i = 0; i < length; ++i) {
    const double t = static_cast<double>(i) / w.rate;
    double v = 0;
    for (const Mode& m : modes) v += m.amp * ExpDecay(t, m.decay) * std::sin(kTwoPi * m.hz * t);
    // With contact 0 this branch never runs, so the window never divides by zero.
    if (t < contact) v += 0.5 * rng.Noise() * std::sin(kTwoPi / 2 * t / contact);
    const auto s = static_cast<float>(v * gain);
    w.Add(start + i, 0, static_cast<float>(s * left));
    if (w.channels == 2) w.Add(start + i, 1, static_cast<float>(s * right));
  }
}

// Negative times read as silence before the event starts.
double ExpDecay(double t, double tau) { return t < 0 ? 0.0 : std::exp(-t / tau); }

double SmoothStep(double t, double from, double to) {
  // The two early returns also cover from == to, where the cosine step would divide by zero.
  if (t <= from) return 0.0;
  if (t >= to) return 1.0;
  return 0.5 - 0.5 * std::cos(kTwoPi / 2 * (t - from) / (to - from));
}

double Peak(const Wave& w) {
  double p = 0;
  for (float s : w.data) p = std::max(p, static_cast<double>(std::fabs(s)));
  return p;
}

double Rms(const Wave& w) {
  // An empty wave returns 0 instead of dividing by a zero size.
  if (w.data.empty()) return 0.0;
  double sum = 0;
  for (float s : w.data) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(w.data.size()));
}

void Scale(Wave& w, double gain) {
  for (float& s : w.data) s = static_cast<float>(s * gain);
}

void NormalisePeak(Wave& w, double dbfs) {
  const double p = Peak(w);
  // A silent wave is left as it is. Otherwise a target of -1 dBFS scales the peak to about 0.891.
  if (p > 0) Scale(w, std::pow(10.0, dbfs / 20.0) / p);
}

void SoftClip(Wave& w, double drive) {
  // Dividing by tanh(drive) maps input 1 back to 1; for drive 2.2, tanh ≈ 0.976, so gains rise
  // about 2.5 %.
  const double norm = 1.0 / std::tanh(drive);
  for (float& s : w.data) s = static_cast<float>(std::tanh(drive * s) * norm);
}

void FadeEdges(Wave& w, double inSeconds, double outSeconds) {
  const std::size_t frames = w.Frames();
  for (std::size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / w.rate;
    // Counts frames left after this one, so the last frame gets 0 and the fade-out ends in true
    // silence. The first frame likewise gets 0 when inSeconds > 0.
    const double fromEnd = static_cast<double>(frames - 1 - i) / w.rate;
    double g = 1.0;
    if (inSeconds > 0 && t < inSeconds) g *= SmoothStep(t, 0, inSeconds);
    if (outSeconds > 0 && fromEnd < outSeconds) g *= SmoothStep(fromEnd, 0, outSeconds);
    for (int c = 0; c < w.channels; ++c) w.data[i * static_cast<std::size_t>(w.channels) + static_cast<std::size_t>(c)] *= static_cast<float>(g);
  }
}

void MixInto(Wave& dst, const Wave& src, double at, double gain) {
  const auto start = static_cast<std::size_t>(std::lround(at * dst.rate));
  for (std::size_t i = 0; i < src.Frames(); ++i) {
    for (int c = 0; c < dst.channels; ++c) {
      // A mono source feeds every destination channel from its channel 0; a stereo source mixed
      // into mono contributes only its first channel.
      const int sc = std::min(c, src.channels - 1);
      const float v = src.data[i * static_cast<std::size_t>(src.channels) + static_cast<std::size_t>(sc)];
      dst.Add(start + i, c, static_cast<float>(v * gain));
    }
  }
}

void Trim(Wave& w, double threshold, double padBefore, double padAfter) {
  const double limit = Peak(w) * threshold;
  const std::size_t frames = w.Frames();
  std::size_t first = frames, last = 0;
  for (std::size_t i = 0; i < frames; ++i) {
    for (int c = 0; c < w.channels; ++c) {
      if (std::fabs(w.data[i * static_cast<std::size_t>(w.channels) + static_cast<std::size_t>(c)]) > limit) {
        first = std::min(first, i);
        last = i;
      }
    }
  }
  // Nothing above the limit, including a silent or empty wave, leaves the wave untouched.
  if (first == frames) return;
  const auto before = static_cast<std::size_t>(padBefore * w.rate);
  const auto after = static_cast<std::size_t>(padAfter * w.rate);
  const std::size_t from = first > before ? first - before : 0;
  // The padding is truncated to whole frames and clipped to the buffer; 'to' is one past the last
  // kept frame.
  const std::size_t to = std::min(frames, last + 1 + after);
  const auto ch = static_cast<std::size_t>(w.channels);
  w.data = std::vector<float>(w.data.begin() + static_cast<std::ptrdiff_t>(from * ch),
                              w.data.begin() + static_cast<std::ptrdiff_t>(to * ch));
}

Wave Upsample2x(const Wave& in) {
  // Half-band interpolator: even outputs are the inputs, odd outputs a
  // Blackman-windowed sinc through 2 x kTaps neighbours.
  constexpr int kTaps = 16;
  double taps[kTaps];
  for (int k = 0; k < kTaps; ++k) {
    const double x = k + 0.5;  // distance of the k-th neighbour in input samples
    const double sinc = std::sin(kTwoPi / 2 * x) / (kTwoPi / 2 * x);
    const double pos = (x + kTaps) / (2.0 * kTaps);  // 0.5..1 across the window
    const double window = 0.42 - 0.5 * std::cos(kTwoPi * pos) + 0.08 * std::cos(2 * kTwoPi * pos);
    taps[k] = sinc * window;
  }
  Wave out;
  out.rate = in.rate * 2;
  out.channels = in.channels;
  const std::size_t frames = in.Frames();
  const auto ch = static_cast<std::size_t>(in.channels);
  out.data.assign(frames * 2 * ch, 0.0f);
  auto at = [&](std::ptrdiff_t i, std::size_t c) -> double {
    if (i < 0 || i >= static_cast<std::ptrdiff_t>(frames)) return 0.0;
    return in.data[static_cast<std::size_t>(i) * ch + c];
  };
  for (std::size_t i = 0; i < frames; ++i) {
    for (std::size_t c = 0; c < ch; ++c) {
      double odd = 0;
      for (int k = 0; k < kTaps; ++k) {
        // Each odd output lies halfway between inputs i and i+1, so tap k weights the pair at
        // distance k + 0.5 on either side. Reads past either end count as zero.
        odd += taps[k] * (at(static_cast<std::ptrdiff_t>(i) - k, c) + at(static_cast<std::ptrdiff_t>(i) + 1 + k, c));
      }
      // Even outputs copy the input exactly, so the output has twice as many frames and the
      // original samples survive unchanged.
      out.data[(2 * i) * ch + c] = in.data[i * ch + c];
      out.data[(2 * i + 1) * ch + c] = static_cast<float>(odd);
    }
  }
  return out;
}

namespace {

void Put16(std::vector<std::uint8_t>& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

}  // namespace

std::vector<std::uint8_t> EncodeWav(const Wave& w) {
  // Two bytes per sample. The reserve adds 44 for the header.
  const auto dataBytes = static_cast<std::uint32_t>(w.data.size() * 2);
  std::vector<std::uint8_t> b;
  b.reserve(44 + dataBytes);
  plat::AppendPcmWaveHeader(b, w.channels, w.rate, 16, dataBytes);
  for (float s : w.data) {
    // Clamps before scaling, so anything past full scale becomes ±32767. The int16-to-uint16 cast
    // keeps the two's-complement bits that Put16 writes low byte first.
    const long v = std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * 32767.0);
    Put16(b, static_cast<unsigned>(static_cast<std::uint16_t>(static_cast<std::int16_t>(v))));
  }
  return b;
}

bool DecodeWav(const std::vector<std::uint8_t>& bytes, Wave& out) {
  plat::RiffReader riff(bytes.data(), bytes.size());
  if (!riff.IsWave()) return false;
  unsigned channels = 0, bits = 0, format = 0;
  std::uint32_t rate = 0;
  // espeak-ng streams its header before it knows the length, so a data
  // chunk may claim more (0x7FFFFFFF) than the file holds: the reader gives
  // what the file holds.
  for (plat::RiffChunk chunk; riff.Next(chunk);) {
    // Reads format, channels, rate and bits at their fixed offsets in the fmt body. A data chunk
    // met before any fmt leaves format 0 and is rejected.
    if (chunk.Is("fmt ") && chunk.available >= 16) {
      format = plat::ReadLe16(chunk.body);
      channels = plat::ReadLe16(chunk.body + 2);
      rate = plat::ReadLe32(chunk.body + 4);
      bits = plat::ReadLe16(chunk.body + 14);
    } else if (chunk.Is("data")) {
      if (format != 1 || bits != 16 || channels == 0 || rate == 0) return false;
      // Whole frames only; a trailing partial frame is dropped.
      const std::size_t frames = chunk.available / (2 * channels);
      out = Wave();
      out.rate = static_cast<int>(rate);
      out.channels = 1;
      out.data.resize(frames);
      for (std::size_t i = 0; i < frames; ++i) {
        double sum = 0;
        for (unsigned c = 0; c < channels; ++c) {
          // Each 16-bit sample is scaled by 1/32768 and the channels are averaged, giving mono in
          // -1..1.
          sum += static_cast<std::int16_t>(plat::ReadLe16(chunk.body + (i * channels + c) * 2)) / 32768.0;
        }
        out.data[i] = static_cast<float>(sum / channels);
      }
      return true;
    }
  }
  // Reached when no data chunk appears.
  return false;
}

void WriteWavFile(const std::string& path, const Wave& w) {
  const std::vector<std::uint8_t> bytes = EncodeWav(w);
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write ends the process with status 1.
  if (!f) {
    std::fprintf(stderr, "artgen: cannot write %s\n", path.c_str());
    std::exit(1);
  }
}

}  // namespace art
