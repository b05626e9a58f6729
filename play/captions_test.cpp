// Captions of the play view: the words each sound is captioned with, how
// long they show, the option that turns them on, and where the band sits.
#include "play/captions.h"

#include <functional>
#include <limits>
#include <string>

#include "field/spoken_lines.h"
#include "layout/picture_sizes.h"
#include "layout/screen_layout.h"
#include "play/play_draw.h"
#include "play/targets.h"
#include "play/test_fixture.h"

namespace play {
namespace {

using testing::EngineTest;

class CaptionsTest : public EngineTest {
 public:
  CaptionsTest() {
    for (const fld::SpokenLine* table : {fld::kSwingRemarks, fld::kLostRemarks})
      for (int i = 0; i < 4; ++i) plat::testing::WriteFile(folder_ + table[i].file, plat::testing::WaveBytes(1.25));
    plat::testing::WriteFile(folder_ + "tr001.wav", plat::testing::WaveBytes(2.5));  // longer than its reading
    plat::testing::WriteFile(folder_ + "tr003.wav", plat::testing::WaveBytes(1.25));
    EXPECT_TRUE(engine_.LoadField());
    ps().showCaptions = kTrue;
    engine_.LoadSounds();
  }
  const CaptionBand& Band() { return engine_.Captions().Band(); }
  plat::Random& Rng() { return platform_.Rng(); }
  // Throws the loaded presentation now.
  void Release() {
    ps().releasePending = kTrue;
    ps().releaseTime = engine_.Now() - 1;
    engine_.ThrowStep();
  }
  // One frame with slot 0 in flight at world (800, y) at vertical speed
  // `vy` (px a frame, + up), over ground at 690, without physics ticks.
  void FlyOneFrame(float y, float vy) {
    ps().presentationStage = 1;
    ps().tickTime = {1e9, 1e9};
    ClayState& c = ps().clay[0];
    c = ClayState{};
    c.state = kInFlight;
    c.x = 800;
    c.y = y;
    c.vy = vy;
    c.groundY = 690;
    engine_.FrameStep(280);
  }
};

struct SoundCase {
  const char* what;
  std::function<void(CaptionsTest&, TestEngine&, PlayState&)> play;
  const char* words;  // "" : no caption
  double shown;       // s: the sound's length, or the words' reading time when longer
};

// The view's centre is at world x 800 (scrollX 500): trap 1 (x 300) lies to
// its left, trap 3 (x 1200) to its right; trap 2 is a Fur and Feather trap
// at x 900.
const SoundCase kSounds[] = {
    {"call Pull!", [](CaptionsTest&, TestEngine& e, PlayState& ps) {
       ps.playActive = kTrue;
       e.Press(kCallPress);
     }, "Pull!", 1.5},
    {"call Hup! in the other voice", [](CaptionsTest&, TestEngine& e, PlayState& ps) {
       ps.Shooter().voiceGender = 1;
       ps.Shooter().voiceCommand = 2;
       e.LoadSounds();
       ps.playActive = kTrue;
       e.Press(kCallPress);
     }, "Hup!", 1.5},
    {"throw from the left", [](CaptionsTest& t, TestEngine&, PlayState& ps) {
       ps.presentationType = kSingle;
       ps.firstTrap = 1;
       LoadFirstTarget(ps, 1, false, t.Rng());
       t.Release();
     }, "Clay - from the left", 1.5},
    {"throw from the right", [](CaptionsTest& t, TestEngine&, PlayState& ps) {
       ps.presentationType = kSingle;
       ps.firstTrap = 3;
       LoadFirstTarget(ps, 3, false, t.Rng());
       t.Release();
     }, "Clay - from the right", 1.5},
    {"a simultaneous pair", [](CaptionsTest& t, TestEngine&, PlayState& ps) {
       ps.presentationType = kSimultaneous;
       ps.firstTrap = ps.secondTrap = 3;
       LoadFirstTarget(ps, 3, false, t.Rng());
       LoadSecondTarget(ps, 3, kSimultaneous, t.Rng());
       t.Release();
     }, "Two clays - from the right", 26 / 15.0},
    {"the rabbit", [](CaptionsTest& t, TestEngine&, PlayState& ps) {
       ps.presentationType = kReport;
       ps.firstTrap = 2;
       LoadRabbit(ps, 2, t.Rng());
       t.Release();
     }, "Rabbit - from the right", 23 / 15.0},
    {"a trailing pair's second clay", [](CaptionsTest&, TestEngine& e, PlayState& ps) {
       ps.presentationType = kTrailing;
       ps.firstTrap = ps.secondTrap = 1;
       ps.releasePending = 0;
       e.Loop().trailingDelay = 0.5f;
       ps.releaseTime = e.Now() - 10;
       e.ThrowStep();
     }, "Clay - from the left", 1.5},
    {"a clay landing", [](CaptionsTest& t, TestEngine&, PlayState&) { t.FlyOneFrame(680, -20); }, "Clay landed", 1.5},
    {"a clay lost over the top makes no sound", [](CaptionsTest& t, TestEngine&, PlayState&) { t.FlyOneFrame(5, 20); },
     "", 0},
    {"the empty gun", [](CaptionsTest&, TestEngine& e, PlayState& ps) {
       ps.playActive = kTrue;
       ps.gunDown = 0;
       ps.shellsLeft = 0;
       e.Press(kFirePress);
     }, "Click - gun empty", 1.5},
    {"the referee on a lost presentation", [](CaptionsTest&, TestEngine& e, PlayState&) {
       e.PlayFileSound("br002.wav", plat::IfPlaying::Interrupt, true, plat::SoundGroup::Voices);
     }, "Behind it.", 1.5},
    {"the referee on a wild swing", [](CaptionsTest&, TestEngine& e, PlayState&) {
       e.PlayFileSound("r003.wav", plat::IfPlaying::Interrupt, true, plat::SoundGroup::Voices);
     }, "Smooth swing, please.", 1.5},
    {"the cheer", [](CaptionsTest&, TestEngine& e, PlayState&) {
       e.PlayFileSound("tr001.wav", plat::IfPlaying::Interrupt, true, plat::SoundGroup::Voices);
     }, "Perfect station!", 2.5},
    {"the plain reload says nothing", [](CaptionsTest&, TestEngine& e, PlayState&) {
       e.PlayFileSound("r000.wav", plat::IfPlaying::Interrupt, true, plat::SoundGroup::Voices);
     }, "", 0},
    {"a missing cheer file shows nothing", [](CaptionsTest&, TestEngine& e, PlayState&) {
       e.PlayFileSound("tr002.wav", plat::IfPlaying::Interrupt, true, plat::SoundGroup::Voices);
     }, "", 0},
};

// Each caption stays long enough to read, and as long as a longer sound.
TEST_F(CaptionsTest, EachSoundShowsItsWordsLongEnoughToRead) {
  for (const SoundCase& c : kSounds) {
    SCOPED_TRACE(c.what);
    engine_.Captions().Band().Clear();
    ResetTargets(ps());
    ps().scrollX = 500;
    ps().presentationStage = 0;
    const double start = platform_.Clock();
    c.play(*this, engine_, ps());
    if (c.words[0] == '\0') {
      EXPECT_FALSE(Band().Showing()) << Band().Label().Caption();
      continue;
    }
    ASSERT_TRUE(Band().Showing());
    EXPECT_EQ(Band().Label().Caption(), c.words);
    engine_.Captions().Band().Follow(start + c.shown - 0.02, {320, 100});
    EXPECT_TRUE(Band().Showing()) << "gone before it could be read";
    engine_.Captions().Band().Follow(platform_.Clock() + c.shown + 0.02, {320, 100});
    EXPECT_FALSE(Band().Showing()) << "still there after its time";
  }
}

TEST_F(CaptionsTest, NothingShowsWithTheOptionOff) {
  ps().showCaptions = kFalse;
  for (const SoundCase& c : kSounds) {
    SCOPED_TRACE(c.what);
    ResetTargets(ps());
    ps().scrollX = 500;
    ps().presentationStage = 0;
    c.play(*this, engine_, ps());
    EXPECT_FALSE(Band().Showing());
  }
}

// The reload's referee, by the mode and the presentation just shot: the
// words show while the gun is down, and are gone a reading time after.
TEST_F(CaptionsTest, TheRefereeInTheReloadIsCaptioned) {
  struct Case {
    const char* what;
    std::string_view mode;
    std::int16_t hits;
    float swing;
    const fld::SpokenLine* table;  // the words come from it; none: no caption
  } cases[] = {
      {"practice", kPracticeMode, 0, 0, nullptr},
      {"a lost presentation", kTournamentMode, 0, 0, fld::kLostRemarks},
      {"a break with a wild swing", kTournamentMode, 1, 20, fld::kSwingRemarks},
      {"a clean break", kTournamentMode, 1, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_.Captions().Band().Clear();
    labels().lblMode.SetCaption(c.mode);
    ps().presentationHits = c.hits;
    ps().lastHitSwing = c.swing;
    shooter().gunSens = 10;
    std::string seen;
    double seenAt = 0;
    platform_.SetYieldHook([&] {
      if (Band().Showing() && seen.empty()) {
        seen = Band().Label().Caption();
        seenAt = platform_.Clock();
      }
    });
    engine_.SetTraps();
    bool known = false;
    for (int i = 0; c.table != nullptr && i < 4; ++i) known = known || seen == c.table[i].text;
    if (c.table != nullptr) {
      EXPECT_TRUE(known) << seen;
    } else {
      EXPECT_EQ(seen, "");
    }
    engine_.Captions().Band().Follow(seenAt + CaptionSeconds(seen, 1.25) + 0.05, {320, 100});
    EXPECT_FALSE(Band().Showing()) << "still there after its time";
  }
}

TEST_F(CaptionsTest, RemarksAndCheersAreCaptionedWithTheWordsTheirFilesSpeak) {
  for (const auto* table : {fld::kSwingRemarks, fld::kLostRemarks})
    for (int i = 0; i < 4; ++i) EXPECT_EQ(fld::SpokenWords(table[i].file), table[i].text);
  for (const fld::SpokenLine& l : fld::kCheers) EXPECT_EQ(fld::SpokenWords(l.file), l.text);
  // The engine builds these names; each must find its words.
  for (int k = 1; k <= 4; ++k) {
    EXPECT_FALSE(fld::SpokenWords("r00" + std::to_string(k) + ".wav").empty()) << k;
    EXPECT_FALSE(fld::SpokenWords("br00" + std::to_string(k) + ".wav").empty()) << k;
  }
  for (int k = 1; k <= 3; ++k) EXPECT_FALSE(fld::SpokenWords("tr00" + std::to_string(k) + ".wav").empty()) << k;
  EXPECT_TRUE(fld::SpokenWords("r000.wav").empty());
  EXPECT_EQ(fld::CallWords(1), "Mark!");
  EXPECT_TRUE(fld::CallWords(3).empty());
  EXPECT_TRUE(fld::CallWords(-1).empty());
}

// With the option on, the call's words appear in the presented picture, on
// a plate at the bottom of the view, and go once it has played.
TEST_F(CaptionsTest, ThePresentedViewShowsTheCaptionOnItsPlate) {
  ps().playActive = kTrue;
  ps().gunHeight = 200;
  engine_.picMain().visible = true;
  menu_.visible = false;
  engine_.Press(kCallPress);
  CopyWorld(engine_.picWork(), engine_.picMask(), ps());
  engine_.PresentWork();
  const plat::Rect band = Band().Label().rect;
  const plat::Rect view = layout::screen::kView;
  EXPECT_GE(band.x, view.x);
  EXPECT_LE(band.x + band.w, view.x + view.w);
  EXPECT_EQ(band.y + band.h, view.y + view.h - kCaptionMargin);
  const plat::Surface& frame = platform_.Frame();
  const int ox = engine_.picMain().left, oy = engine_.picMain().top;
  int ink = 0, plate = 0;
  for (int y = band.y; y < band.y + band.h; ++y)
    for (int x = band.x; x < band.x + band.w; ++x) {
      const plat::Pixel p = frame.Get(ox + x, oy + y);
      ink += p == kCaptionInk;
      plate += p == kCaptionPlate;
    }
  EXPECT_GT(ink, 20) << "no words on the plate";
  EXPECT_GT(plate, band.w * band.h / 2) << "no plate under the words";
  platform_.SetClock(platform_.Clock() + kCaptionReadingFloor + 0.1);
  engine_.PresentWork();
  EXPECT_FALSE(Band().Showing());
  EXPECT_NE(frame.Get(ox + band.x + 1, oy + band.y + 1), kCaptionPlate);
}

// The band follows the gun's bead: off the bottom edge while the bead is
// low there, back once the gun is lowered out of sight for the reload.
TEST_F(CaptionsTest, TheBandKeepsOffTheBeadInPlay) {
  ps().playActive = kTrue;
  engine_.Press(kCallPress);
  ASSERT_TRUE(Band().Showing());
  ps().gunHeight = 200;
  ps().aimDX = 0;
  ps().aimDY = 0;
  engine_.Captions().Follow();
  EXPECT_FALSE(Band().AtTop()) << "the bead in the middle of the view";
  ps().aimDY = -120;  // the bead 120 px lower, near the view's bottom edge
  engine_.Captions().Follow();
  EXPECT_TRUE(Band().AtTop());
  EXPECT_LT(Band().Label().rect.y, layout::screen::kView.y + 40);
  ps().gunHeight = 340;
  engine_.Captions().Follow();
  EXPECT_FALSE(Band().AtTop());
}

TEST(CaptionTime, TheSoundOrTheReadingWhicheverIsLonger) {
  struct Case {
    std::string_view words;
    double sound, shown;  // s
  } cases[] = {
      {"Click - gun empty", 0.05, 1.5},          // a click: the floor
      {"Pull!", 0.4, 1.5},
      {"Two clays - from the right", 0.3, 26 / 15.0},  // long words read longer
      {"Behind it.", 3.0, 3.0},                  // a long sound keeps its length
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9",
       0.1, 2.0},  // thirty characters in sixty bytes
      {"Pull!", 0, 0},                           // a sound without length: no caption
      {"Pull!", -1, 0},
      {"Pull!", std::numeric_limits<double>::quiet_NaN(), 0},
      {"", 1.0, 0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(CaptionSeconds(c.words, c.sound), c.shown) << c.words << " " << c.sound;
}

// A caption that comes while another shows takes its place at once and runs
// its own time from there.
TEST(CaptionTime, TheNextCaptionEndsTheOneShowing) {
  CaptionBand band;
  plat::Layer layer("picMain", layout::kScreenWidth, layout::kScreenHeight);
  band.Attach(layer);
  band.Show("Click - gun empty", 120, 15, 10.0, 0.05);
  band.Follow(10.5, {320, 100});
  ASSERT_TRUE(band.Showing());
  band.Show("Pull!", 40, 15, 10.6, 0.4);
  band.Follow(10.7, {320, 100});
  EXPECT_EQ(band.Label().Caption(), "Pull!");
  band.Follow(12.05, {320, 100});
  EXPECT_TRUE(band.Showing()) << "the second caption keeps its own reading time";
  band.Follow(12.11, {320, 100});
  EXPECT_FALSE(band.Showing());
}

TEST(CaptionType, CapitalsStandAtLeastSixPixelsTall) {
  plat::TextRenderer text;
  ASSERT_TRUE(text.Ok());
  plat::TextRun run;
  ASSERT_TRUE(text.Render("H", kCaptionStyle, run));
  int top = run.height, bottom = -1;
  for (int y = 0; y < run.height; ++y)
    for (int x = 0; x < run.width; ++x)
      if (run.coverage[static_cast<std::size_t>(y * run.width + x)] > 128) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  // 9 px on a 1280 x 800 screen, which shows the picture 800 / 480 times.
  EXPECT_GE((bottom - top + 1) * 800.0 / 480.0, 9.0);
}

TEST(CaptionBandPlace, KeepsOffTheAimPoint) {
  struct Case {
    plat::Point aim;
    bool top;
  } cases[] = {
      {{320, 200}, false},  // aiming at the middle of the view
      {{320, 360}, true},   // the bead low in the view, on the band's place
      {{320, 320}, true},   // within the clearance above it
      {{40, 360}, false},   // low, but far left of a short band
  };
  for (const Case& c : cases) {
    CaptionBand band;
    plat::Layer layer("picMain", layout::kScreenWidth, layout::kScreenHeight);
    band.Attach(layer);
    band.Show("Pull!", 40, 15, 0, 1);
    band.Follow(0.1, c.aim);
    EXPECT_EQ(band.AtTop(), c.top) << c.aim.x << "," << c.aim.y;
    EXPECT_FALSE(NearAim(band.Label().rect, c.aim)) << c.aim.x << "," << c.aim.y;
  }
}

TEST(CaptionBandPlace, ReturnsToTheBottomOnlyWellClearOfIt) {
  CaptionBand band;
  plat::Layer layer("picMain", layout::kScreenWidth, layout::kScreenHeight);
  band.Attach(layer);
  band.Show("Clay - from the left", 150, 15, 0, 5);
  band.Follow(0.1, {320, 350});
  ASSERT_TRUE(band.AtTop());
  const plat::Rect bottom = CaptionBandAt(150 + 2 * kCaptionPadX, 15 + 2 * kCaptionPadY, false);
  band.Follow(0.2, {320, bottom.y - kCaptionClearance - 2});  // just clear: stays
  EXPECT_TRUE(band.AtTop());
  band.Follow(0.3, {320, 200});
  EXPECT_FALSE(band.AtTop());
  EXPECT_EQ(band.Label().rect.y, bottom.y);
}

TEST(CaptionBandPlace, ALongCaptionStaysInsideTheView) {
  const plat::Rect r = CaptionBandAt(2000, 20, false);
  EXPECT_GE(r.x, layout::screen::kView.x);
  EXPECT_LE(r.x + r.w, layout::screen::kView.x + layout::screen::kView.w);
}

}  // namespace
}  // namespace play
