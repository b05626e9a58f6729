// The generated sounds and help pages in the program folder: every file
// the game opens is there, is a wave the mixer can play, is heard, does not
// clip and keeps to the length its moment in the game allows.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "field/asset_names.h"

namespace {

// Every file under test is read from the program folder whose path the build passes in as
// PEL_BIN_DIR; the trailing slash lets names be appended directly.
const std::string kBin = std::string(PEL_BIN_DIR) + "/";

// Samples are interleaved, so Seconds() divides by channels to count frames: 88200 samples in
// stereo at 44100 Hz is 1.0 s.
struct Pcm {
  int rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved
  double Seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
};

// If the file cannot be opened, the stream yields no characters and this returns an empty vector,
// which the callers treat as "missing".
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Little-endian read: bytes 44 AC 00 00 give 0xAC44 = 44100. The top byte is widened to 32 bits
// before the shift by 24, so a byte above 127 does not shift into the sign bit of an int.
std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

// A 16-bit little-endian value fits in an int, so no widening is needed here.
unsigned U16(const std::vector<std::uint8_t>& b, std::size_t at) { return b[at] | b[at + 1] << 8; }

// Parses a RIFF WAVE file strictly: 16-bit PCM, 1 or 2 channels, 22050 or
// 44100 Hz, chunk sizes that agree with the file. Fails the test otherwise.
void ParseWave(const std::vector<std::uint8_t>& b, Pcm& out) {
  // 44 bytes is the smallest canonical file: a 12-byte RIFF header, a 24-byte fmt chunk and an
  // 8-byte data chunk header.
  ASSERT_GE(b.size(), 44u);
  ASSERT_EQ(std::string(b.begin(), b.begin() + 4), "RIFF");
  ASSERT_EQ(std::string(b.begin() + 8, b.begin() + 12), "WAVE");
  // The RIFF size counts everything after the tag and the size field, so it must be 8 less than
  // the file length.
  ASSERT_EQ(U32(b, 4), b.size() - 8) << "RIFF size";
  bool haveFormat = false;
  // Chunks are walked from byte 12, and each one starts with an 8-byte tag and size header. An
  // ASSERT failing in here only returns from ParseWave, so callers must check for a fatal failure
  // themselves.
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string tag(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + 4));
    const std::uint32_t size = U32(b, at + 4);
    // This checks that the whole payload is inside the file before any of it is read.
    ASSERT_LE(at + 8 + size, b.size()) << tag << " chunk runs past the end";
    if (tag == "fmt ") {
      ASSERT_GE(size, 16u);
      EXPECT_EQ(U16(b, at + 8), 1u) << "PCM";
      out.channels = static_cast<int>(U16(b, at + 10));
      out.rate = static_cast<int>(U32(b, at + 12));
      // The byte rate for 16-bit samples is rate × channels × 2, for example 44100 × 2 × 2 =
      // 176400 for stereo.
      EXPECT_EQ(U32(b, at + 16), static_cast<std::uint32_t>(out.rate * out.channels * 2)) << "byte rate";
      EXPECT_EQ(U16(b, at + 20), static_cast<unsigned>(out.channels * 2)) << "block align";
      ASSERT_EQ(U16(b, at + 22), 16u) << "bits";
      ASSERT_TRUE(out.channels == 1 || out.channels == 2);
      ASSERT_TRUE(out.rate == 22050 || out.rate == 44100);
      haveFormat = true;
    } else if (tag == "data") {
      ASSERT_TRUE(haveFormat) << "data before fmt";
      // The data must hold whole frames: a multiple of 2 bytes per channel.
      ASSERT_EQ(size % (2u * static_cast<unsigned>(out.channels)), 0u);
      for (std::size_t i = 0; i < size / 2; ++i) {
        // The cast to int16 turns raw values of 0x8000 and above into negative samples.
        out.samples.push_back(static_cast<std::int16_t>(U16(b, at + 8 + 2 * i)));
      }
      // Parsing stops at the first data chunk, and any chunks after it are not examined.
      return;
    }
    // Chunks are padded to an even length, so an odd size also skips one pad byte.
    at += 8 + size + (size & 1);
  }
  FAIL() << "no data chunk";
}

// Values are clamped to 1e-9 so that silence gives -180 dB instead of the log of zero.
double Dbfs(double v) { return 20 * std::log10(std::max(v, 1e-9)); }

double PeakOf(const Pcm& p) {
  int peak = 0;
  // The sample is widened to int before abs, so -32768 gives 32768 and a full-scale peak reads
  // exactly 1.0.
  for (std::int16_t s : p.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak / 32768.0;
}

double RmsOf(const Pcm& p) {
  double sum = 0;
  for (std::int16_t s : p.samples) sum += static_cast<double>(s) * s;
  // Both channels are pooled into one mean square and scaled to full scale = 1.0.
  return std::sqrt(sum / static_cast<double>(p.samples.size())) / 32768.0;
}

// Seconds from the start to the first sample above a tenth of the peak.
double OnsetOf(const Pcm& p) {
  // A tenth of the peak is -20 dB below it, expressed in raw sample units.
  const double limit = PeakOf(p) * 32768.0 / 10;
  for (std::size_t i = 0; i < p.samples.size(); ++i) {
    // Dividing by channels turns a sample index into a frame index: stereo sample 2646 at 44100 Hz
    // is frame 1323, which is 0.03 s.
    if (std::abs(static_cast<int>(p.samples[i])) > limit) return static_cast<double>(i / p.channels) / p.rate;
  }
  // With no sample above the limit, for example an all-zero file, the onset is the full length, so
  // a silent prompt sound fails the check.
  return p.Seconds();
}

struct Budget {
  std::string name;
  double minSeconds, maxSeconds;
  bool prompt;  // must start at once (played at a click or an event)
};

// Every name of the sound table with the length its moment allows.
std::vector<Budget> Budgets() {
  std::vector<Budget> all = {
      {fld::kShotWav, 0.3, 1.0, true},    {fld::kClickWav, 0.005, 0.06, true},
      {fld::kThrowWav, 0.1, 0.8, true},   {fld::kLandWav, 0.05, 0.5, true},
      {fld::kBumpWav, 0.05, 0.4, true},   {fld::kHoverWav, 0.005, 0.1, true},
      {fld::kReloadWav, 0.6, 1.5, false}, {fld::kIntroCallWav, 0.15, 1.0, true},
  };
  // The two ambience files, a1 and a2, must each last 3 to 10 seconds.
  for (int k = 1; k <= 2; ++k) all.push_back({"a" + std::to_string(k) + ".wav", 3.0, 10.0, false});
  for (int g = 0; g <= 1; ++g) {
    for (int w = 0; w <= 2; ++w) {
      // The name is "c0" plus the gender digit and the word digit, giving c000 to c012.
      all.push_back({"c0" + std::to_string(g) + std::to_string(w) + ".wav", 0.15, 1.0, true});
    }
  }
  for (int k = 1; k <= 4; ++k) {
    all.push_back({"r00" + std::to_string(k) + ".wav", 0.5, 3.0, false});
    all.push_back({"br00" + std::to_string(k) + ".wav", 0.5, 3.0, false});
  }
  for (int k = 1; k <= 3; ++k) all.push_back({"tr00" + std::to_string(k) + ".wav", 1.0, 5.0, false});
  return all;
}

TEST(Sounds, EveryTableNameIsAPlayableWaveThatIsHeardFitsItsMomentAndDoesNotClip) {
  const std::vector<Budget> budgets = Budgets();
  ASSERT_EQ(budgets.size(), 27u);  // 8 fixed (c001 also a call), 2 ambience, 6 calls, 11 referee
  for (const Budget& b : budgets) {
    SCOPED_TRACE(b.name);
    const std::vector<std::uint8_t> bytes = ReadBytes(kBin + b.name);
    ASSERT_FALSE(bytes.empty()) << "missing or empty";
    Pcm p;
    ParseWave(bytes, p);
    // ParseWave's failed ASSERTs only leave ParseWave, so this check skips to the next name
    // instead of measuring a half-filled Pcm.
    if (testing::Test::HasFatalFailure()) continue;
    EXPECT_GE(p.Seconds(), b.minSeconds);
    EXPECT_LT(p.Seconds(), b.maxSeconds);
    const double peak = PeakOf(p);
    // The peak must fall between -12 and -1 dBFS. The wind, which is levelled by RMS rather than
    // by peak, must still land in this window.
    EXPECT_LE(Dbfs(peak), -1.0) << "peak too close to full scale";
    EXPECT_GE(Dbfs(peak), -12.0) << "too quiet";
    EXPECT_GT(Dbfs(RmsOf(p)), -40.0) << "barely above silence";
    if (b.prompt) {
      // Prompt sounds must pass a tenth of their peak within 30 ms of the start.
      EXPECT_LT(OnsetOf(p), 0.03) << "starts late";
    }
  }
}

// Strongest repetition period of the loudest 40 ms, as a pitch in Hz.
double PitchOf(const Pcm& p) {
  // The window is 40 ms, which is 1764 samples at 44100 Hz. The sample indices below treat the
  // file as mono, which the caller asserts first.
  const auto window = static_cast<std::size_t>(p.rate * 0.04);
  std::size_t best = 0;
  double bestEnergy = -1;
  // The scan hops a quarter window (441 samples at 44100 Hz) and keeps the start of the window
  // with the most energy.
  for (std::size_t s = 0; s + window < p.samples.size(); s += window / 4) {
    double e = 0;
    for (std::size_t i = s; i < s + window; ++i) e += static_cast<double>(p.samples[i]) * p.samples[i];
    if (e > bestEnergy) bestEnergy = e, best = s;
  }
  double bestCorrelation = -1;
  int bestLag = 1;
  // The lags run from rate/450 to rate/70: 98 to 630 samples at 44100 Hz, which covers pitches
  // from 450 Hz down to 70 Hz.
  for (int lag = p.rate / 450; lag <= p.rate / 70; ++lag) {
    double c = 0;
    // These are raw, unnormalised products of each sample with the one `lag` later, summed within
    // the chosen window only.
    for (std::size_t i = best; i + static_cast<std::size_t>(lag) < best + window; ++i) {
      c += static_cast<double>(p.samples[i]) * p.samples[i + static_cast<std::size_t>(lag)];
    }
    if (c > bestCorrelation) bestCorrelation = c, bestLag = lag;
  }
  // A best lag of 350 samples at 44100 Hz gives 126 Hz.
  return static_cast<double>(p.rate) / bestLag;
}

TEST(Sounds, TheTwoVoicesOfEachCallAreClearlyAManAndAWoman) {
  for (int w = 0; w <= 2; ++w) {
    SCOPED_TRACE(w);
    Pcm male, female;
    ParseWave(ReadBytes(kBin + "c00" + std::to_string(w) + ".wav"), male);
    ParseWave(ReadBytes(kBin + "c01" + std::to_string(w) + ".wav"), female);
    ASSERT_EQ(male.channels, 1);
    ASSERT_EQ(female.channels, 1);
    const double low = PitchOf(male), high = PitchOf(female);
    // The male call must sit between 85 and 200 Hz, and the female at least 1.4 times higher: a
    // 120 Hz male needs a female above 168 Hz.
    EXPECT_GT(low, 85.0);
    EXPECT_LT(low, 200.0);
    EXPECT_GT(high, 1.4 * low) << low << " Hz against " << high << " Hz";
  }
}

// This reads the same way as ReadBytes, so a missing page gives an empty string.
std::string ReadText(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

TEST(HelpPages, BothAreSelfContainedHtml) {
  for (const char* name : {fld::kGameHelp, fld::kEditorHelp}) {
    SCOPED_TRACE(name);
    const std::string page = ReadText(kBin + name);
    ASSERT_FALSE(page.empty()) << "missing";
    // rfind from position 0 matches only at the very start, so this is a prefix test.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_NE(page.find("</html>"), std::string::npos);
    EXPECT_NE(page.find("<style>"), std::string::npos);
    // None of these markers may appear, so each page must render with nothing loaded from outside
    // itself.
    for (const char* outside : {"<script", "http://", "https://", "src=", "<link", "@import"}) {
      EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    }
  }
}

TEST(HelpPages, TheGamePageNamesEveryPlayKeyAndTheEditorPageEveryControl) {
  const std::string game = ReadText(kBin + fld::kGameHelp);
  for (const char* key : {",", "&lt;", ".", "&gt;", "1", "2", "3", "4", "`", "~", "C", "F", "S", "Y",
                          "Escape", "F1"}) {
    // Each key must appear wrapped as <kbd>key</kbd>. The angle-bracket keys appear as their HTML
    // entities.
    EXPECT_NE(game.find(std::string("<kbd>") + key + "</kbd>"), std::string::npos) << key;
  }
  for (const char* topic : {"Single", "Report", "Simultaneous", "Trailing", "Fur and Feather", "WARNING",
                            "PENALTY", "Class D", "AA", "Round Size", "Print", "Pull!", "Mark!", "Hup!"}) {
    EXPECT_NE(game.find(topic), std::string::npos) << topic;
  }
  const std::string editor = ReadText(kBin + fld::kEditorHelp);
  for (const char* topic : {"Load Field", "Save Field...", "Scenery", "Active Trap", "Flight Style",
                            "Trap Style", "Draw Flight Path", "Draw All Paths", "Clear Flight Paths",
                            "Flight Vector Fine Adjust", "Enter credits for this field.", "<kbd>F1</kbd>",
                            "Check Field", "Recover the unsaved changes from"}) {
    EXPECT_NE(editor.find(topic), std::string::npos) << topic;
  }
}

}  // namespace
