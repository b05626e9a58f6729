// Sound loading and the playback rules: which sounds cut off the one
// playing, which are dropped, silence for what could not be loaded.
#include <filesystem>

#include "play/test_fixture.h"

namespace play::testing {
namespace {

using What = plat::SoundRecord::What;

class SoundsTest : public EngineTest {
 protected:
  int Boxes() const { return static_cast<int>(platform_.MessageBoxes().size()); }
  void Release() {
    ps().releasePending = kTrue;
    ps().releaseTime = platform_.Clock() - 1;
    engine_.ReleaseStep();
  }
};

TEST_F(SoundsTest, LoadsTheSixSoundsWithTheShootersVoice) {
  shooter().voiceGender = 1;
  shooter().voiceCommand = 2;
  engine_.LoadSounds();
  EXPECT_EQ(Boxes(), 0);
  EXPECT_EQ(engine_.sndCall.name, "c012.wav");
  const plat::SoundBuffer* all[] = {&engine_.sndShot, &engine_.sndClick, &engine_.sndThrow,
                                    &engine_.sndLand, &engine_.sndBump,  &engine_.sndCall};
  for (const plat::SoundBuffer* b : all) {
    EXPECT_FALSE(b->bytes.empty()) << b->name;
    EXPECT_TRUE(b->decoded) << b->name;  // ready to play
  }
  EXPECT_EQ(engine_.sndShot.bytes.size(), WaveBytes(0.5).size());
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
  EXPECT_TRUE(engine_.sndThrow.bytes.empty());
  EXPECT_FALSE(engine_.sndLand.bytes.empty());  // loading went on
  // Traps then fire silently, never with the default sound.
  Release();
  EXPECT_EQ(Started("t000.wav"), 0);
  EXPECT_EQ(CountSounds(What::DefaultBeep, "t000.wav"), 0);
  EXPECT_EQ(shooter().thrown, 1);
  // Loading again replaces every buffer: the message comes again, once per file.
  engine_.LoadSounds();
  EXPECT_EQ(Boxes(), 4);
}

TEST_F(SoundsTest, EmptyFileLoadsWithoutMessageAndPlaysNothing) {
  WriteFile(folder_ + "l1.wav", "");
  engine_.LoadSounds();
  EXPECT_EQ(Boxes(), 0);
  engine_.FinishTarget(0, true);
  EXPECT_EQ(Started("l1.wav"), 0);
  EXPECT_EQ(CountSounds(What::DefaultBeep, "l1.wav"), 0);
}

TEST_F(SoundsTest, ShotCallAndClickInterruptThrowLandAndBumpAreDropped) {
  engine_.LoadSounds();
  ps().playActive = kTrue;
  ps().presentationStage = 1;
  ps().gunDown = 0;
  ps().shellsLeft = 2;
  engine_.picMain_MouseDown(plat::kLeftButton, 0, 0, 0);  // the shot rings 0.5 s
  Release();
  EXPECT_EQ(CountSounds(What::Dropped, "t000.wav"), 1);
  engine_.FinishTarget(0, true);
  EXPECT_EQ(CountSounds(What::Dropped, "l1.wav"), 1);
  platform_.SetClock(platform_.Clock() + 1);  // silence again
  Release();
  EXPECT_EQ(Started("t000.wav"), 1);
  engine_.picMain_MouseDown(plat::kLeftButton, 0, 0, 0);
  EXPECT_EQ(CountSounds(What::CutOff, "t000.wav"), 1);
  EXPECT_EQ(Started("s000.wav"), 2);
  engine_.picMain_MouseDown(plat::kLeftButton, 0, 0, 0);  // empty: the click cuts the shot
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
