// Every sound of the game's sound table, as 16-bit RIFF WAVE files at
// 44.1 kHz: the gun and field sounds and the ambience are made here from
// noise and resonances, the voices are spoken by espeak-ng and shaped.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/generators.h"
#include "art/sound_makers.h"
#include "field/asset_names.h"
#include "field/spoken_lines.h"

namespace art {

namespace {

constexpr double kPeakDb = -3.0;      // every sound's peak
constexpr double kTickPeakDb = -6.0;  // the hover tick is soft
// The ambience is background: the birds peak lower, and the wind, whose
// peaks say little, is set by its mean level.
constexpr double kBirdsPeakDb = -8.0;
constexpr double kWindRmsDb = -25.0;

using fld::SpokenLine;

void Save(const Context& ctx, const std::string& name, Wave w, double peakDb) {
  NormalisePeak(w, peakDb);
  WriteWavFile(ctx.out + name, w);
}

// A referee's remark replaces the plain reload sound, so it carries the
// reload too: the shells go in under the voice and the gun closes after it.
Wave RemarkWithReload(const std::string& text) {
  Wave voice = Speak(text, Speaker::Referee);
  const Wave reload = MakeReload(std::max(0.82, voice.Seconds() + 0.06));
  Wave mix(std::max(voice.Seconds(), reload.Seconds()), 1);
  MixInto(mix, voice, 0, 1.0);
  MixInto(mix, reload, 0, 0.45);
  return mix;
}

Wave CheerWithApplause(const std::string& text, std::uint64_t seed) {
  const Wave voice = Speak(text, Speaker::Cheer);
  // The clapping swells as the voice ends, so the words stay clear.
  const double clapFrom = std::max(0.25, voice.Seconds() - 0.35), clapFor = 2.0;
  Wave mix(clapFrom + clapFor + 0.1, 2);
  MixInto(mix, voice, 0, 1.0);
  MixInto(mix, MakeApplause(clapFor, seed), clapFrom, 0.5);
  FadeEdges(mix, 0, 0.05);
  return mix;
}

}  // namespace

void WriteSounds(const Context& ctx) {
  Save(ctx, fld::kShotWav, MakeShot(), kPeakDb);
  Save(ctx, fld::kClickWav, MakeClick(), kPeakDb);
  Save(ctx, fld::kThrowWav, MakeThrow(), kPeakDb);
  Save(ctx, fld::kLandWav, MakeLand(), kPeakDb);
  Save(ctx, fld::kBumpWav, MakeBump(), kPeakDb);
  Save(ctx, fld::kHoverWav, MakeTick(), kTickPeakDb);
  Save(ctx, fld::kReloadWav, MakeReload(0.82), kPeakDb);
  Save(ctx, "a1.wav", MakeBirdsong(), kBirdsPeakDb);
  Wave wind = MakeWind();
  Scale(wind, std::pow(10.0, kWindRmsDb / 20.0) / Rms(wind));
  WriteWavFile(ctx.out + "a2.wav", wind);
  for (int gender = 0; gender < 2; ++gender) {
    const Speaker who = gender == 0 ? Speaker::ShooterMale : Speaker::ShooterFemale;
    for (int word = 0; word < 3; ++word) {
      const std::string name = "c0" + std::to_string(gender) + std::to_string(word) + ".wav";
      Save(ctx, name, Speak(fld::kCallWords[word], who), kPeakDb);
    }
  }
  for (const SpokenLine& l : fld::kSwingRemarks) Save(ctx, l.file, RemarkWithReload(l.text), kPeakDb);
  for (const SpokenLine& l : fld::kLostRemarks) Save(ctx, l.file, RemarkWithReload(l.text), kPeakDb);
  std::uint64_t seed = 0x7C00;
  for (const SpokenLine& l : fld::kCheers) Save(ctx, l.file, CheerWithApplause(l.text, ++seed), kPeakDb);
}

}  // namespace art
