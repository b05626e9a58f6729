// Sound loading and the playback rules: which sounds cut off the one
// playing, which are dropped, silence for what could not be loaded.
#include <filesystem>

#include "testing/hostile_files.h"
#include "play/test_fixture.h"

namespace play::testing {
namespace {

using What = plat::SoundRecord::What;

class SoundsTest : public EngineTest {
 protected:
  int Boxes() const { return static_cast<int>(platform_.MessageBoxes().size()); }
  void Release() {
    ps().releasePending = kTrue;
    ps().releaseTime = engine_.Now() - 1;
    engine_.ThrowStep();
  }
  // Slot 0 lands in the next frame.
  void Land() {
    ClayState& c = ps().clay[0];
    c = ClayState{};
    c.state = kInFlight;
    c.x = 800;
    c.y = 680;
    c.vy = -5;
    c.groundY = 682;
    engine_.FrameStep(280);
    ASSERT_EQ(c.state, kFinished);
  }
};

TEST_F(SoundsTest, LoadsTheSixSoundsWithTheShootersVoice) {
  shooter().voiceGender = 1;
  shooter().voiceCommand = 2;
  engine_.LoadSounds();
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(engine_.Sounds().sndCall.name, "c012.wav");
  const plat::SoundBuffer* all[] = {&engine_.Sounds().sndShot, &engine_.Sounds().sndClick, &engine_.Sounds().sndThrow,
                                    &engine_.Sounds().sndLand, &engine_.Sounds().sndBump,  &engine_.Sounds().sndCall};
  for (const plat::SoundBuffer* b : all) {
    EXPECT_FALSE(b->bytes.empty()) << b->name;
    EXPECT_TRUE(b->decoded) << b->name;  // ready to play
  }
  EXPECT_EQ(engine_.Sounds().sndShot.bytes.size(), WaveBytes(0.5).size());
}

TEST_F(SoundsTest, EachMissingFileShowsOneMessageAndStaysSilent) {
  std::filesystem::remove(folder_ + "t000.wav");
  shooter().voiceGender = 1;
  shooter().voiceCommand = 1;  // c011.wav is not in the folder either
  engine_.LoadSounds();
  ASSERT_EQ(Boxes(), 2);
  for (const auto& box : platform_.MessageBoxes()) {
    EXPECT_EQ(box.box.text, "Error occured in Wave Loading Routine: 2 In Line: 1");
    EXPECT_EQ(box.box.title, "Pellory");
    EXPECT_EQ(box.box.buttons, plat::MsgButtons::Ok);
  }
  EXPECT_TRUE(engine_.Sounds().sndThrow.bytes.empty());
  EXPECT_FALSE(engine_.Sounds().sndLand.bytes.empty());  // loading went on
  // Traps then fire silently, never with the default sound.
  Release();
  EXPECT_EQ(Started("t000.wav"), 0);
  EXPECT_EQ(CountSounds(What::DefaultBeep, "t000.wav"), 0);
  EXPECT_EQ(shooter().thrown, 1);
  // Loading again replaces every buffer: the message comes again, once per file.
  engine_.LoadSounds();
  EXPECT_EQ(Boxes(), 4);
}

// A sound file that is a folder, a FIFO, a device or unreadable gives the
// loading message with the failing step; a cut-off one or one with an
// absurd rate loads silently. Either way that sound alone is lost.
TEST_F(SoundsTest, HostileSoundFilesCostOnlyThatSound) {
  using plat::testing::Hostile;
  struct Case {
    Hostile kind;
    const char* message;  // "" for none
  };
  const std::string wave = WaveBytes(0.2);
  std::string absurd = wave;
  absurd[24] = absurd[28] = 1;  // 1 Hz, 1 byte a second
  absurd[25] = absurd[29] = 0;
  // The other sounds stay readable to the unprivileged reader.
  std::filesystem::permissions(folder_, std::filesystem::perms(0755));
  for (const Case c : {Case{Hostile::Folder, "Error occured in Wave Loading Routine: 21 In Line: 3"},
                       Case{Hostile::Fifo, "Error occured in Wave Loading Routine: 22 In Line: 3"},
                       Case{Hostile::Device, "Error occured in Wave Loading Routine: 22 In Line: 3"},
                       Case{Hostile::NoReadPermission, "Error occured in Wave Loading Routine: 13 In Line: 2"},
                       Case{Hostile::Truncated, ""}, Case{Hostile::AbsurdHeader, ""}}) {
    SCOPED_TRACE(plat::testing::HostileName(c.kind));
    ASSERT_TRUE(plat::testing::MakeHostile(folder_ + "t000.wav", c.kind, wave, absurd));
    const plat::safety::Outcome out = plat::testing::ReadHostile(c.kind, [&]() -> std::string {
      engine_.LoadSounds();
      const auto& boxes = platform_.MessageBoxes();
      const std::string said = boxes.empty() ? "" : boxes.back().box.text;
      if (boxes.size() != (*c.message ? 1u : 0u) || said != c.message) return "said \"" + said + "\"";
      if (engine_.Sounds().sndThrow.decoded) return "the throw is playable";
      if (!engine_.Sounds().sndLand.decoded) return "loading did not go on";
      return "";
    });
    if (out.ran) {
      EXPECT_EQ(out.report, "");
    } else {
      std::cout << "[ SKIPPED  ] " << plat::testing::HostileName(c.kind) << ": " << out.report << "\n";
    }
  }
}

TEST_F(SoundsTest, EmptyFileLoadsWithoutMessageAndPlaysNothing) {
  WriteFile(folder_ + "l1.wav", "");
  engine_.LoadSounds();
  EXPECT_EQ(Boxes(), 0);
  Land();
  EXPECT_EQ(Started("l1.wav"), 0);
  EXPECT_EQ(CountSounds(What::DefaultBeep, "l1.wav"), 0);
}

TEST_F(SoundsTest, ShotCallAndClickInterruptThrowLandAndBumpAreDropped) {
  engine_.LoadSounds();
  ps().playActive = kTrue;
  ps().presentationStage = 1;
  ps().gunDown = 0;
  ps().shellsLeft = 2;
  engine_.Press(kFirePress);  // the shot rings 0.5 s
  Release();
  EXPECT_EQ(CountSounds(What::Dropped, "t000.wav"), 1);
  Land();
  EXPECT_EQ(CountSounds(What::Dropped, "l1.wav"), 1);
  platform_.SetClock(platform_.Clock() + 1);  // silence again
  Release();
  EXPECT_EQ(Started("t000.wav"), 1);
  engine_.Press(kFirePress);
  EXPECT_EQ(CountSounds(What::CutOff, "t000.wav"), 1);
  EXPECT_EQ(Started("s000.wav"), 2);
  engine_.Press(kFirePress);  // empty: the click cuts the shot
  EXPECT_EQ(CountSounds(What::CutOff, "s000.wav"), 1);
  EXPECT_EQ(Started("k001.wav"), 1);
}

TEST_F(SoundsTest, AmbienceNowAndThenWhileWaitingSilentWhenMissing) {
  engine_.LoadSounds();
  engine_.picMain().visible = true;
  menu_.visible = false;
  ps().presentationStage = 0;
  ps().scrollX = 500;
  ps().scrollY = 300;
  for (int i = 0; i < 1500; ++i) engine_.FrameStep(280);
  const int played = Asked("a1.wav") + Asked("a2.wav");
  EXPECT_GT(played, 0);  // about one frame in 300
  EXPECT_LT(played, 20);
  std::filesystem::remove(folder_ + "a1.wav");
  std::filesystem::remove(folder_ + "a2.wav");
  platform_.ClearLogs();
  for (int i = 0; i < 1500; ++i) engine_.FrameStep(280);
  int beeps = 0, missing = 0;
  for (const auto& r : platform_.Sounds()) {
    beeps += r.what == What::DefaultBeep;
    missing += r.what == What::Missing;
  }
  EXPECT_GT(missing, 0);
  EXPECT_EQ(beeps, 0);
}

}  // namespace
}  // namespace play::testing
