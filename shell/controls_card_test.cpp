// The controls card: opened from the options screen, an entry clicked and
// the new input pressed, a clash swapped and said, Escape and an unplugged
// pad ending the wait, Reset to Defaults, the volume sliders applied at once
// per group, and the settings file written only when the player changes
// something.
#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

using play::Action;
using play::Column;

class ControlsCardTest : public ShellTest {
 protected:
  ControlsCard& c() { return frm_->controls; }
  void On(const plat::Control& control, int button = plat::kLeftButton) { ClickOn(frm_->picControls, control, button); }
  plat::Label& Entry(Action a, Column col) {
    return c().lblEntry[static_cast<std::size_t>(a)][static_cast<std::size_t>(col)];
  }
  bool AtCard() const { return frm_->picControls.visible && !frm_->picOptions.visible; }
  bool Awaiting() const { return frm_->controls.awaiting.has_value(); }
  // One step on the card: it waits until the card is idle, or, for the
  // press after an entry was clicked, until the entry awaits its input.
  struct Step {
    std::string name;
    std::function<void()> act;
    bool afterClick = false;
  };
  // Menu, options, Controls..., then `steps` on the card; Done, Done, Exit.
  void OnCardDo(const std::vector<Step>& steps) {
    script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });
    script_.Add("options", [this] { return AtOptions(); },
                [this] { ClickOn(frm_->picOptions, frm_->options.lblControls); });
    for (const Step& step : steps)
      script_.Add(step.name, [this, after = step.afterClick] { return AtCard() && Awaiting() == after; }, step.act);
    script_.Add("card done", [this] { return AtCard() && !Awaiting(); }, [this] { On(c().lblDone); });
    script_.Add("options done", [this] { return AtOptions(); },
                [this] { ClickOn(frm_->picOptions, frm_->options.lblOptions[0]); });
    script_.Add("exit", [this] { return AtMenu(); }, [this] { Exit(); });
  }
  // Clicks an entry, then, once it awaits, runs `press`.
  void Rebind(std::vector<Step>& steps, Action a, Column col, std::function<void()> press) {
    steps.push_back({"click entry", [this, a, col] { On(Entry(a, col)); }});
    steps.push_back({"press", std::move(press), true});
  }
};

TEST_F(ControlsCardTest, AKeyPressedForAnEntryIsBoundAndAClashIsSwappedAndSaid) {
  WriteReadyPlayer();
  Start();
  std::string prompt, swapped, entryShown;
  std::vector<Step> steps;
  Rebind(steps, Action::Freeze, Column::Key, [&] {
    prompt = c().lblStatus.Caption();
    platform_->QueueKeyDown('C');
    platform_->QueueKeyPress('c');  // the character is the key
  });
  steps.push_back({"note", [&] {
                     swapped = c().lblStatus.Caption();
                     entryShown = Entry(Action::ClearDrawing, Column::Key).Caption();
                   }});
  OnCardDo(steps);
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(prompt, "Press a key or button for Freeze Targets...");
  EXPECT_EQ(swapped, "Swapped with Clear Patterns and Trails, which now has S.");
  EXPECT_EQ(entryShown, "S");
  EXPECT_EQ(frm_->engine.Controls().ActionOfKey('C'), Action::Freeze);
  EXPECT_EQ(Stored("Controls", "FreezeKey"), "C");
  EXPECT_EQ(Stored("Controls", "ClearDrawingKey"), "S");
  // The key pressed for the card did nothing else: the drawing key was not
  // run, nor the Invert key while the card waited.
  EXPECT_EQ(frm_->ps().Shooter().invertY, 1);
}

// Each input kind reaches the slot awaiting it; what does not fit is passed
// over, Escape and a click end the wait, and a pad unplugged ends it too.
TEST_F(ControlsCardTest, EachSlotTakesItsOwnKindOfInput) {
  WriteReadyPlayer();
  Start();
  std::string afterPadGone, afterEscape;
  int stopAfterEscape = -1;
  std::vector<Step> steps;
  Rebind(steps, Action::Fire, Column::Mouse, [&] { On(c().lblCatch, plat::kMiddleButton); });
  Rebind(steps, Action::Call, Column::Pad, [&] {
    platform_->QueuePadConnect();
    platform_->QueueKeyPress('z');  // not a pad button: still waiting
    platform_->QueuePadPress(plat::PadButton::Y);
  });
  Rebind(steps, Action::InvertY, Column::Key, [&] {
    platform_->QueueKeyDown(plat::key::kShift);  // types nothing, names no key: still waiting
    platform_->QueueKeyDown(plat::key::kF5);
  });
  Rebind(steps, Action::Trap1, Column::Pad2, [&] { platform_->QueuePadDisconnect(); });
  steps.push_back({"pad gone", [&] { afterPadGone = c().lblStatus.Caption(); }});
  Rebind(steps, Action::Trap2, Column::Key, [&] { Escape(); });
  steps.push_back({"escaped", [&] {
                     afterEscape = c().lblStatus.Caption();
                     stopAfterEscape = frm_->ps().stopRequested;
                   }});
  Rebind(steps, Action::Trap3, Column::Key, [&] { On(c().lblCatch); });  // a click ends a key's wait
  OnCardDo(steps);
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  const play::Bindings& b = frm_->engine.Controls();
  EXPECT_EQ(b.Get(Action::Fire, Column::Mouse), plat::kMiddleButton);
  EXPECT_EQ(b.Get(Action::Call, Column::Pad), play::PadCode(plat::PadButton::Y));
  EXPECT_EQ(b.Get(Action::InvertY, Column::Key), play::kNamedKey + plat::key::kF5);
  EXPECT_EQ(b.Get(Action::Trap1, Column::Pad2), play::kUnbound);
  EXPECT_EQ(b.Get(Action::Trap2, Column::Key), '2');
  EXPECT_EQ(b.Get(Action::Trap3, Column::Key), '3');
  EXPECT_EQ(afterPadGone, "The pad was unplugged; nothing was changed.");
  EXPECT_EQ(afterEscape, "");
  EXPECT_EQ(Stored("Controls", "FireMouse"), "Middle");
  EXPECT_EQ(Stored("Controls", "CallPad"), "Y");
  EXPECT_EQ(Stored("Controls", "InvertYKey"), "F5");
  EXPECT_EQ(Stored("Controls", "Trap1Pad2"), "None");
  // Escape pressed for the card did not reach the game's Escape.
  EXPECT_EQ(stopAfterEscape, 0);
}

// The keys and pad buttons that move through screens are bound like any
// other while an entry waits (Enter, the pad's A and D-pad), without the
// focus pressing or moving; Escape on the idle card goes back to the options.
TEST_F(ControlsCardTest, NavigationKeysAndButtonsAreBoundWhileAnEntryWaits) {
  WriteReadyPlayer();
  Start();
  std::vector<Step> steps;
  Rebind(steps, Action::Trap1, Column::Key, [&] { platform_->QueueKeyDown(plat::key::kReturn); });
  Rebind(steps, Action::Call, Column::Pad2, [&] {
    platform_->QueuePadConnect();
    platform_->QueuePadPress(plat::PadButton::A);
  });
  Rebind(steps, Action::Trap4, Column::Pad, [&] { platform_->QueuePadPress(plat::PadButton::DpadUp); });
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });
  script_.Add("options", [this] { return AtOptions(); }, [this] { ClickOn(frm_->picOptions, frm_->options.lblControls); });
  for (const Step& step : steps)
    script_.Add(step.name, [this, after = step.afterClick] { return AtCard() && Awaiting() == after; }, step.act);
  script_.Add("escape", [this] { return AtCard() && !Awaiting(); }, [this] { Escape(); });
  script_.Add("options again", [this] { return AtOptions(); },
              [this] { ClickOn(frm_->picOptions, frm_->options.lblOptions[0]); });
  script_.Add("exit", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  const play::Bindings& b = frm_->engine.Controls();
  EXPECT_EQ(b.Get(Action::Trap1, Column::Key), play::kNamedKey + plat::key::kReturn);
  EXPECT_EQ(b.Get(Action::Call, Column::Pad2), play::PadCode(plat::PadButton::A));
  EXPECT_EQ(b.Get(Action::Fire, Column::Pad2), play::PadCode(plat::PadButton::X)) << "swapped";
  EXPECT_EQ(b.Get(Action::Trap4, Column::Pad), play::PadCode(plat::PadButton::DpadUp));
  EXPECT_EQ(Stored("Controls", "Trap4Pad"), "DpadUp");
}

TEST_F(ControlsCardTest, ResetToDefaultsGivesTheClassicControlsBack) {
  WriteSettings("[Settings]\nPairs4=1\n[Player0]\nName=Annie\nGun=8\n[Controls]\nFireMouse=Right\nFreezeKey=Q\n");
  Start();
  std::string fireBefore, status;
  OnCardDo({{"reset", [&] {
               fireBefore = Entry(Action::Fire, Column::Mouse).Caption();
               On(c().lblReset);
             }},
            {"note", [&] { status = c().lblStatus.Caption(); }}});
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(fireBefore, "Right Button");
  EXPECT_EQ(status, "Every control is back to its default.");
  EXPECT_EQ(frm_->engine.Controls(), play::Bindings());
  EXPECT_EQ(Stored("Controls", "FireMouse"), "Left");
  EXPECT_EQ(Stored("Controls", "FreezeKey"), "S");
}

// A slider applies its group's volume at once, writes it, and plays a
// sample of that group at the new volume; the other groups keep theirs.
TEST_F(ControlsCardTest, VolumeSlidersApplyPerGroupAtOnce) {
  WriteReadyPlayer();
  Start();
  const auto left = [this](int g) {  // the slider's left arrow
    const plat::ScrollBar& bar = c().sldVolume[static_cast<std::size_t>(g)];
    return plat::Point{frm_->picControls.left + bar.rect.x + 4, frm_->picControls.top + bar.rect.y + 8};
  };
  std::size_t logBefore = 0;
  int voicesAfter = -1, effectsAfter = -1, ambienceAfter = -1;
  std::string voicesShown, ambienceShown;
  OnCardDo({
      {"voices down", [&] {
         logBefore = platform_->Sounds().size();
         const plat::Point p = left(1);
         platform_->QueueClick(plat::kLeftButton, p.x, p.y);
       }},
      {"ambience to nothing", [&] {
         frm_->controls.sldVolume[2].SetValue(1);
         const plat::Point p = left(2);
         platform_->QueueClick(plat::kLeftButton, p.x, p.y);
       }},
      {"note", [&] {
         voicesAfter = platform_->Sound().Volume(plat::SoundGroup::Voices);
         effectsAfter = platform_->Sound().Volume(plat::SoundGroup::Effects);
         ambienceAfter = platform_->Sound().Volume(plat::SoundGroup::Ambience);
         voicesShown = c().lblVolumeValue[1].Caption();
         ambienceShown = c().lblVolumeValue[2].Caption();
       }},
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(voicesAfter, plat::MixerVolume(99));
  EXPECT_EQ(effectsAfter, 128);
  EXPECT_EQ(ambienceAfter, 0);
  EXPECT_EQ(voicesShown, "99");
  EXPECT_EQ(ambienceShown, "Muted");
  EXPECT_EQ(Stored("Settings", "VoicesVolume"), "99");
  EXPECT_EQ(Stored("Settings", "AmbienceVolume"), "0");
  EXPECT_EQ(Stored("Settings", "EffectsVolume"), "(absent)");
  // The samples: the shooter's call at the voices' new volume, then the
  // ambience, muted.
  std::vector<plat::SoundRecord> samples;
  for (std::size_t i = logBefore; i < platform_->Sounds().size(); ++i)
    if (platform_->Sounds()[i].what == plat::SoundRecord::What::Started) samples.push_back(platform_->Sounds()[i]);
  ASSERT_GE(samples.size(), 2u);
  EXPECT_EQ(samples[0].name, "c000.wav");
  EXPECT_EQ(samples[0].group, plat::SoundGroup::Voices);
  EXPECT_EQ(samples[0].volume, plat::MixerVolume(99));
  EXPECT_EQ(samples[1].name, "a1.wav");
  EXPECT_EQ(samples[1].group, plat::SoundGroup::Ambience);
  EXPECT_EQ(samples[1].volume, 0);
}

// Stored volumes are in force from the start, before the opening's sounds;
// bad ones play at full volume, and nothing is written back.
TEST_F(ControlsCardTest, StoredVolumesAndControlsApplyFromTheStartAndStayAsWritten) {
  const std::string settings =
      "[Settings]\nPairs4=1\nEffectsVolume=40\nVoicesVolume=loud\nAmbienceVolume=250\n"
      "[Player0]\nName=Annie\nGun=8\n[Controls]\nFreezeKey=Q\nFireMouse=Sideways\n";
  WriteSettings(settings);
  Start();
  script_.Add("exit", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(platform_->Sound().Volume(plat::SoundGroup::Effects), plat::MixerVolume(40));
  EXPECT_EQ(platform_->Sound().Volume(plat::SoundGroup::Voices), 128);
  EXPECT_EQ(platform_->Sound().Volume(plat::SoundGroup::Ambience), 128);
  bool heardOpening = false;
  for (const plat::SoundRecord& r : platform_->Sounds())
    if (r.what == plat::SoundRecord::What::Started && r.group == plat::SoundGroup::Effects) {
      EXPECT_EQ(r.volume, plat::MixerVolume(40)) << r.name;
      heardOpening = true;
    }
  EXPECT_TRUE(heardOpening);
  EXPECT_EQ(frm_->engine.Controls().ActionOfKey('Q'), Action::Freeze);
  EXPECT_EQ(frm_->engine.Controls().ActionOfMouse(plat::kLeftButton), Action::Fire);
  std::string crlf;
  for (char ch : settings) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  EXPECT_EQ(Settings(), crlf);
}

}  // namespace
}  // namespace shell::testing
