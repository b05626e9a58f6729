// Damaged and foreign sound images on the SDL backend's one voice (SDL's
// dummy audio driver): a cut-off wave plays what it holds without the
// mixer reserving what its header claims; anything but a RIFF WAVE image is
// silent.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "formats/wave.h"
#include "platform/sdl_audio.h"
#include "testing/sanitizers.h"

namespace plat {
namespace {

using plat::testing::kSanitized;

void Put32(std::vector<std::uint8_t>& w, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) w[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The beep with its data chunk claiming `claimed` bytes and the RIFF
// length to match, while the image still holds only the real samples.
std::vector<std::uint8_t> BeepClaiming(std::uint32_t claimed) {
  std::vector<std::uint8_t> w = MakeBeepWave();
  EXPECT_EQ(std::memcmp(w.data() + 36, "data", 4), 0);
  Put32(w, 40, claimed);
  Put32(w, 4, claimed + 36);
  return w;
}

class WaveSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!audio.DeviceOpen()) GTEST_SKIP() << "no audio device under the dummy driver";
  }
  SdlAudio audio;
};

TEST_F(WaveSafety, CutOffWavePlaysWhatItHolds) {
  for (std::uint32_t claimed : {9000u, 0x7FFFFFF0u, 0xFFFFFFD0u}) {
    SoundBuffer cut{"cut.wav", BeepClaiming(claimed), nullptr};
    double seconds = 0;
    ASSERT_TRUE(WaveSeconds(cut.bytes, seconds));
    EXPECT_NEAR(seconds, 0.2, 0.01) << claimed;
    EXPECT_TRUE(audio.Prepare(cut)) << claimed;
    audio.PlayMemory(cut, IfPlaying::Interrupt);
    EXPECT_TRUE(audio.IsPlaying()) << claimed;
    audio.Stop();
  }
}

// The header's claim must not turn into an allocation: under a 1 GiB
// address-space limit a 2 GiB claim still loads.
TEST_F(WaveSafety, ClaimedLengthIsNeverReserved) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve terabytes of address space";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = 1ull << 30;
    setrlimit(RLIMIT_AS, &limit);
    SoundBuffer cut{"cut.wav", BeepClaiming(0x7FFFFFF0u), nullptr};
    _exit(audio.Prepare(cut) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(WaveSafety, OnlyRiffWaveImagesPlay) {
  const std::vector<std::uint8_t> wave = MakeBeepWave();
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"voc", {}},
      {"aiff", {}},
      {"riff but not wave", wave},
      {"header only", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}},
      {"eleven bytes", std::vector<std::uint8_t>(wave.begin(), wave.begin() + 11)},
  };
  const char voc[] = "Creative Voice File\x1a\x1a\x00\x0a\x01\x29\x11";
  cases[0].bytes.assign(voc, voc + sizeof voc - 1);
  cases[0].bytes.insert(cases[0].bytes.end(), {1, 0x42, 0, 0, 0x83, 0});
  cases[0].bytes.insert(cases[0].bytes.end(), 0x40, 0x80);
  const char aiff[] = "FORM\0\0\0\x2e" "AIFFCOMM\0\0\0\x12\0\x01\0\0\0\x10\0\x10\x40\x0c\xac\x44\0\0\0\0\0\0";
  cases[1].bytes.assign(aiff, aiff + sizeof aiff - 1);
  std::memcpy(cases[2].bytes.data() + 8, "AVI ", 4);
  for (Case& c : cases) {
    SoundBuffer b{c.name, c.bytes, nullptr};
    EXPECT_FALSE(audio.Prepare(b)) << c.name;
    audio.PlayMemory(b, IfPlaying::Interrupt);
    EXPECT_FALSE(audio.IsPlaying()) << c.name;
    audio.Stop();
  }
}

}  // namespace
}  // namespace plat
