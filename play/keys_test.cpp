// The play keys through the window's key preview, and the cursor capture.
#include <functional>

#include "play/test_fixture.h"

namespace play::testing {
namespace {

class KeysTest : public EngineTest {
 protected:
  void Press(int character) {
    Key(character);
    platform_.DoEvents();
  }
  long Setting(const char* section, const char* key) { return ini_.ReadInt(section, key, -999); }
};

TEST_F(KeysTest, GunSensitivityKeysClampWriteAndTellTheOptionsScreen) {
  std::vector<int> told;
  engine_.Hooks().gunSensChanged = [&](int v) { told.push_back(v); };
  ps().currentShooter = 2;
  shooter().gunSens = 79;
  Press(',');
  Press('<');  // already at 80: stays, still written
  EXPECT_EQ(shooter().gunSens, 80);
  EXPECT_EQ(Setting("Player2", "Gun"), 80);
  shooter().gunSens = 6;
  Press('.');
  Press('>');
  EXPECT_EQ(shooter().gunSens, 5);
  EXPECT_EQ(Setting("Player2", "Gun"), 5);
  EXPECT_EQ(told, (std::vector<int>{80, 80, 5, 5}));
  EXPECT_EQ(Setting("Player0", "Gun"), -999);
}

TEST_F(KeysTest, OverrideKeysOnlyInPracticeBeforeTheCall) {
  struct Case {
    const char* mode;
    std::int16_t stage;
    int key;
    std::int16_t override_, stageAfter;
  } cases[] = {
      {"Practice", 0, '3', 3, 5},   {"Practice", 0, '4', 4, 5},   {"Practice", 0, '~', 0, 5},
      {"Practice", 0, '`', 0, 5},   {"Practice", 1, '2', 9, 1},   {"Tournament", 0, '2', 9, 0},
      {"Practice", 0, '5', 9, 0},
  };
  for (const Case& k : cases) {
    labels().lblMode.SetCaption(k.mode);
    ps().presentationStage = k.stage;
    ps().trapOverride = 9;
    Press(k.key);
    EXPECT_EQ(ps().trapOverride, k.override_) << k.mode << " stage " << k.stage << " key " << char(k.key);
    EXPECT_EQ(ps().presentationStage, k.stageAfter) << k.mode << " key " << char(k.key);
  }
}

TEST_F(KeysTest, InvertYFlipsAndIsWrittenEachTime) {
  ps().currentShooter = 1;
  shooter().invertY = 1;
  Press('y');
  EXPECT_EQ(shooter().invertY, -1);
  EXPECT_EQ(Setting("Player1", "InvertY"), -1);
  Press('Y');
  EXPECT_EQ(shooter().invertY, 1);
  EXPECT_EQ(Setting("Player1", "InvertY"), 1);
}

TEST_F(KeysTest, FrameRateKeyShowsTheStoredFigureAsAnInteger) {
  Press('f');
  plat::WriteSetting(ini_, "Settings", "FPS", 90.75f);
  Press('F');
  ASSERT_EQ(platform_.MessageBoxes().size(), 2u);
  EXPECT_EQ(platform_.MessageBoxes()[0].box.text, "0 Frames per Second (does not consider monitor refresh rate).");
  EXPECT_EQ(platform_.MessageBoxes()[1].box.text, "90 Frames per Second (does not consider monitor refresh rate).");
  EXPECT_EQ(platform_.MessageBoxes()[1].box.title, "Pellory");
}

TEST_F(KeysTest, FreezeClearAndEscape) {
  ps().clay[0].vx = 5;
  ps().clay[1].vy = -2;
  ps().clay[1].x = 300;
  Press('s');
  EXPECT_EQ(ps().clay[0].vx, 0);
  EXPECT_EQ(ps().clay[1].vy, 0);
  EXPECT_EQ(ps().clay[1].x, 300);
  const plat::Pixel bare = engine_.picMask().Canvas().Get(5, 5);
  engine_.picMask().Canvas().Set(5, 5, plat::Rgb(9, 9, 9));
  Press('C');
  EXPECT_EQ(engine_.picMask().Canvas().Get(5, 5), bare);
  Press(27);  // Escape as a character does nothing
  EXPECT_EQ(ps().stopRequested, 0);
  Escape();
  platform_.DoEvents();
  EXPECT_EQ(ps().stopRequested, kTrue);
  EXPECT_EQ(ps().abortTournament, kTrue);
  EXPECT_EQ(ps().continueRequested, kTrue);
}

// Enter answers the reload and the banners on the play view as a click
// does; other keys do not, nor does Enter in play or off the play view.
TEST_F(KeysTest, EnterAnswersTheBoardsOnThePlayViewOnly) {
  engine_.LoadSounds();
  struct Case {
    int key;
    std::int16_t playActive;
    bool visible, enabled;
    bool answers;
  } cases[] = {
      {plat::key::kReturn, 0, true, true, true},   {plat::key::kReturn, kTrue, true, true, false},
      {plat::key::kReturn, 0, false, true, false}, {plat::key::kReturn, 0, true, false, false},
      {plat::key::kTab, 0, true, true, false},     {plat::key::kSpace, 0, true, true, false},
  };
  for (const Case& k : cases) {
    ps().playActive = k.playActive;
    ps().continueRequested = 0;
    engine_.picMain().visible = k.visible;
    engine_.picMain().enabled = k.enabled;
    const int clicks = Started("k001.wav");
    platform_.QueueKeyDown(k.key);
    platform_.DoEvents();
    EXPECT_EQ(ps().continueRequested == kTrue, k.answers) << "key " << k.key << " play " << k.playActive;
    EXPECT_EQ(Started("k001.wav") - clicks, k.answers ? 1 : 0) << "key " << k.key << " play " << k.playActive;
    EXPECT_EQ(ps().stopRequested, 0) << "key " << k.key;
  }
}

// A rebound input runs its new action, and the input it replaced runs
// nothing or what the swap gave it; keys, mouse buttons on the play view and
// pad buttons alike.
TEST_F(KeysTest, ReboundInputsRunTheirNewActions) {
  Bindings& b = engine_.Controls();
  ASSERT_EQ(b.Set(Action::Freeze, Column::Key, 'X').kind, Bindings::Change::Kind::Set);
  ASSERT_EQ(b.Set(Action::InvertY, Column::Key, kNamedKey + plat::key::kF5).kind, Bindings::Change::Kind::Set);
  // Y was Watch Again's; it takes SensUp's empty slot in exchange.
  ASSERT_EQ(b.Set(Action::SensUp, Column::Pad, PadCode(plat::PadButton::Y)).kind, Bindings::Change::Kind::Swapped);
  ASSERT_EQ(b.Set(Action::Call, Column::Mouse, plat::kLeftButton).kind, Bindings::Change::Kind::Swapped);
  ASSERT_EQ(b.Set(Action::ClearDrawing, Column::Mouse, plat::kMiddleButton).kind, Bindings::Change::Kind::Set);
  ps().clay[0].vx = 5;
  Press('s');
  EXPECT_EQ(ps().clay[0].vx, 5) << "S lets Freeze go";
  Press('x');
  EXPECT_EQ(ps().clay[0].vx, 0);
  shooter().invertY = 1;
  Press('y');
  EXPECT_EQ(shooter().invertY, 1) << "Y lets Invert go";
  platform_.QueueKeyDown(plat::key::kF5);
  platform_.DoEvents();
  EXPECT_EQ(shooter().invertY, -1);
  shooter().gunSens = 10;
  platform_.QueuePadConnect();
  platform_.QueuePadPress(plat::PadButton::Y);
  platform_.DoEvents();
  EXPECT_EQ(shooter().gunSens, 11);
  // On the play view in play: left now calls, right fires, middle clears.
  engine_.picMain().visible = true;
  menu_.visible = false;
  ps().playActive = kTrue;
  ps().presentationStage = 0;
  Move(300, 200);
  Click(plat::kLeftButton);
  engine_.Yield();  // the gun's presses act once the pump is over
  EXPECT_EQ(ps().presentationStage, 1) << "the left button called";
  EXPECT_EQ(ps().shellsLeft, 2);
  ps().gunDown = 0;
  Click(plat::kRightButton);
  engine_.Yield();
  EXPECT_EQ(ps().shellsLeft, 1) << "the right button fired";
  const plat::Pixel bare = engine_.picMask().Canvas().Get(5, 5);
  engine_.picMask().Canvas().Set(5, 5, plat::Rgb(9, 9, 9));
  Click(plat::kMiddleButton);
  engine_.Yield();
  EXPECT_EQ(engine_.picMask().Canvas().Get(5, 5), bare);
}

// A key held down: one press, then the keyboard's repeats, as the window
// delivers them. Each action acts once, but the sensitivity, which steps on
// while held; an action on a key that types nothing likewise.
TEST_F(KeysTest, AHeldKeyActsOnItsPressAndOnlyTheSensitivityRepeats) {
  constexpr int kRepeats = 3;
  struct Case {
    const char* what;
    Action action;
    int keyCode;  // 'K', which types "k"; the Up arrow, which types nothing; Escape's own key
    std::function<void()> before, afterPress;  // the scene; undoes the press's effect
    std::function<void()> check;               // after the repeats
  };
  const plat::Point spot{5, 5};
  const auto setPixel = [&] { engine_.picMask().Canvas().Set(spot.x, spot.y, plat::Rgb(9, 9, 9)); };
  const auto inPlay = [&] {
    engine_.picMain().visible = true;
    menu_.visible = false;
    ps().playActive = kTrue;
    ps().presentationStage = 1;
    ps().gunDown = 0;
    ps().shellsLeft = 2;
  };
  const auto practiceWaiting = [&] {
    labels().lblMode.SetCaption(kPracticeMode);
    ps().presentationStage = 0;
    ps().trapOverride = 9;
  };
  const Case cases[] = {
      {"Fire", Action::Fire, 'K', inPlay, [] {}, [&] { EXPECT_EQ(ps().shellsLeft, 1) << "one barrel"; }},
      {"Fire on an arrow", Action::Fire, plat::key::kUp, inPlay, [] {}, [&] { EXPECT_EQ(ps().shellsLeft, 1); }},
      {"Escape", Action::Escape, plat::key::kEscape, [] {}, [&] { ps().stopRequested = 0; },
       [&] { EXPECT_EQ(ps().stopRequested, 0); }},
      {"Sensitivity Up", Action::SensUp, 'K', [&] { shooter().gunSens = 20; }, [] {},
       [&] { EXPECT_EQ(shooter().gunSens, 20 + 1 + kRepeats); }},
      {"Sensitivity Down on an arrow", Action::SensDown, plat::key::kUp, [&] { shooter().gunSens = 20; }, [] {},
       [&] { EXPECT_EQ(shooter().gunSens, 20 - 1 - kRepeats); }},
      {"Practice Trap 2", Action::Trap2, 'K', practiceWaiting, practiceWaiting,
       [&] { EXPECT_EQ(ps().trapOverride, 9); }},
      {"Random Traps", Action::RandomTraps, 'K', practiceWaiting, practiceWaiting,
       [&] { EXPECT_EQ(ps().trapOverride, 9); }},
      {"Clear", Action::ClearDrawing, 'K', setPixel, setPixel,
       [&] { EXPECT_EQ(engine_.picMask().Canvas().Get(spot.x, spot.y), plat::Rgb(9, 9, 9)); }},
      {"Frame Rate", Action::FrameRate, 'K', [] {}, [] {},
       [&] { EXPECT_EQ(platform_.MessageBoxes().size(), 1u) << "one box"; }},
      {"Freeze", Action::Freeze, 'K', [&] { ps().clay[0].vx = 5; }, [&] { ps().clay[0].vx = 5; },
       [&] { EXPECT_EQ(ps().clay[0].vx, 5); }},
      {"Invert", Action::InvertY, 'K', [&] { shooter().invertY = 1; }, [] {},
       [&] { EXPECT_EQ(shooter().invertY, -1) << "flipped once"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_.Controls().ResetToDefaults();
    const int keyCode = c.keyCode;
    const int character = keyCode == 'K' ? 'k' : 0;
    if (c.action != Action::Escape) {
      const SlotCode key = character != 0 ? 'K' : kNamedKey + keyCode;
      ASSERT_NE(engine_.Controls().Set(c.action, Column::Key, key).kind, Bindings::Change::Kind::Refused);
    }
    c.before();
    platform_.QueueKeyDown(keyCode);
    if (character != 0) platform_.QueueKeyPress(character);
    platform_.DoEvents();
    engine_.Yield();  // the gun's presses act after the pump
    c.afterPress();
    for (int i = 0; i < kRepeats; ++i) platform_.QueueKeyRepeat(keyCode, character);
    platform_.DoEvents();
    engine_.Yield();
    c.check();
    platform_.QueueKeyUp(keyCode);
    platform_.DoEvents();
  }
}

TEST_F(KeysTest, CaptureHidesAndConfinesToTheViewReleaseShows) {
  platform_.ShowCursorRequest(true);
  engine_.CaptureMouse();
  const plat::CursorState& c = platform_.Cursor();
  EXPECT_LT(c.counter, 0);
  ASSERT_TRUE(c.confined);
  EXPECT_EQ(c.confinement.x, engine_.picMain().left + 20);
  EXPECT_EQ(c.confinement.y, engine_.picMain().top + 30);
  EXPECT_EQ(c.confinement.w, 600);
  EXPECT_EQ(c.confinement.h, 340);
  // The score labels below the view are out of reach.
  Move(104, 430);
  platform_.DoEvents();
  EXPECT_EQ(platform_.GetCursorPos().y, WinY(369));
  platform_.ShowCursorRequest(false);  // hidden twice more
  platform_.ShowCursorRequest(false);
  engine_.ReleaseMouse();
  EXPECT_FALSE(c.confined);
  EXPECT_EQ(c.counter, 0);
}

}  // namespace
}  // namespace play::testing
