// The whole game without the mouse: from the first start to a tournament
// sheet and the close with the keyboard alone, and with the game pad alone,
// every screen worked by moving the focus and pressing what it is on.
#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

class FocusJourneyTest : public ShellTest {
 protected:
  bool Playing() const { return frm_->engine.State().playActive == play::kTrue; }
  bool BoardShowing(std::string_view status) {
    return picMain().visible && ps().playActive == 0 && labels().lblStatus.Caption() == status;
  }

  void Key(int code, int shift = 0) { platform_->QueueKeyDown(code, shift); }
  void Keys(int code, int times) {
    for (int i = 0; i < times; ++i) Key(code);
  }
  void Pad(plat::PadButton b) { platform_->QueuePadPress(b); }
  // The stick pushed one way and let go.
  void Stick(float x, float y) {
    platform_->QueuePadAxis(plat::PadAxis::LeftX, x);
    platform_->QueuePadAxis(plat::PadAxis::LeftY, y);
    platform_->QueuePadAxis(plat::PadAxis::LeftX, 0);
    platform_->QueuePadAxis(plat::PadAxis::LeftY, 0);
  }
  const plat::Control* Ring() const { return frm_->screen.RingShowing(); }
  // The ring as the composed picture shows it round the control: two
  // pixels of one of its colours above it and to its left, one of the
  // other beyond (which is which depends on the ground).
  bool RingDrawnAround(const plat::Layer& layer, const plat::Control& c) {
    const plat::Surface& f = platform_->Compose();
    const plat::Rect r = c.FocusRect();
    const int x = layer.left + r.x, y = layer.top + r.y;
    const plat::Pixel ring = f.Get(x + r.w / 2, y - 1), a = frm_->screen.focusRing, b = frm_->screen.focusRingEdge;
    const plat::Pixel edge = ring == a ? b : a;
    return (ring == a || ring == b) && f.Get(x + r.w / 2, y - 2) == ring && f.Get(x + r.w / 2, y - 3) == edge &&
           f.Get(x - 1, y + r.h / 2) == ring && f.Get(x - 2, y + r.h / 2) == ring && f.Get(x - 3, y + r.h / 2) == edge;
  }
};

// The first start with the keyboard alone: the name typed and Enter, the
// options set with the arrows, Tab, Space and a slider's arrows, Escape for
// Done; the menu's Tournament, the setup's Start, Enter on the first board,
// Escape in play, Enter on the sheet's Done, and Exit.
TEST_F(FocusJourneyTest, FromTheFirstStartToATournamentSheetAndTheCloseWithTheKeyboardAlone) {
  Start();
  platform_->SetYieldLimit(60000);
  OptionsControls& o = frm_->options;
  MenuControls& m = frm_->menu;
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [this] {
    platform_->QueueText("Annie");
    Key(plat::key::kReturn);
    platform_->QueueKeyPress(plat::key::kReturn);
  });
  script_.Add("options", [this] { return AtOptions(); }, [&] {
    EXPECT_EQ(Ring(), nullptr);  // nothing shows before a navigation key
    Key(plat::key::kDown);       // shows the ring on the card's first control
  });
  script_.Add("ring on Full Screen", [&] { return Ring() != nullptr; }, [&] {
    EXPECT_EQ(Ring(), &o.chkFullScreen);
    EXPECT_TRUE(RingDrawnAround(frm_->picOptions, o.chkFullScreen));
    Keys(plat::key::kDown, 3);  // 50 Targets, 100 Targets, Simultaneous
    Key(plat::key::kSpace);     // ticks it
    Keys(plat::key::kTab, 6);   // Trailing, Report, Fur and Feather, Single, Novice, Club Shot
    Key(plat::key::kReturn);    // chooses Club Shot
  });
  script_.Add("Club Shot", [&] { return o.optSkill[1].Value() == 1; }, [&] {
    EXPECT_EQ(o.chkPairs[0].Value(), 1);
    EXPECT_EQ(ps().allowedTypes[1], 1);
    EXPECT_EQ(Ring(), &o.optSkill[1]);
    Keys(plat::key::kTab, 3);  // Expert, the choke's bar, the aim speed's bar
    Keys(plat::key::kRight, 2);
  });
  script_.Add("aim speed", [&] { return o.hscGunSens.Value() == 10; }, [&] {
    EXPECT_EQ(o.lblGunSens.Caption(), "10");
    Key(plat::key::kEscape);  // Done
  });
  script_.Add("menu", [this] { return AtMenu(); }, [&] {
    EXPECT_EQ(Stored("Settings", "Pairs0"), "1");
    EXPECT_EQ(Stored("Player0", "Gun"), "10");
    EXPECT_EQ(Stored("Player0", "Skill"), "1");
    // The ring stays in use: it shows on the menu at once, on field 1.
    EXPECT_EQ(Ring(), &m.lblMain[0]);
    EXPECT_TRUE(RingDrawnAround(frm_->picSelect, m.lblMain[0]));
    Key(plat::key::kDown);  // the Tournament board below it
  });
  script_.Add("on Tournament", [&] { return Ring() == &m.lblMain[5]; }, [&] {
    EXPECT_EQ(frm_->hoverIndex, 5);  // lit as the pointer lights it
    Key(plat::key::kReturn);
  });
  script_.Add("setup", [this] { return AtTourney(); }, [&] {
    EXPECT_EQ(Ring(), &frm_->tourney.lblDoTourney);  // the focus starts on Start
    EXPECT_EQ(frm_->tourney.chkTourney[0].Value(), 1);
    Key(plat::key::kReturn);
  });
  script_.Add("first board", [this] { return BoardShowing("Next Player"); }, [this] { Key(plat::key::kReturn); });
  script_.Add("shooting", [this] { return Playing(); }, [this] { Key(plat::key::kEscape); });
  script_.Add("sheet", [this] { return AtSheet(); }, [&] {
    EXPECT_EQ(frm_->sheet.Kind(), scoring::SheetKind::Tournament);
    EXPECT_EQ(Ring(), &frm_->sheet.lblStatsDone());
    EXPECT_TRUE(RingDrawnAround(frm_->sheet.picStats(), frm_->sheet.lblStatsDone()));
    Shot("focus_sheet", frm_->sheet.picStats());
    Key(plat::key::kReturn);  // Done
  });
  script_.Add("menu again", [this] { return AtMenu(); }, [&] {
    EXPECT_EQ(Ring(), &m.lblMain[5]);  // where it was
    Key(plat::key::kLeft);             // Exit, beside it
  });
  script_.Add("on Exit", [&] { return Ring() == &m.lblMain[6]; }, [this] { Key(plat::key::kReturn); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(frm_->closing);
  EXPECT_EQ(Stored("Player0", "Name").substr(0, 5), "Annie");
  EXPECT_FALSE(platform_->Cursor().confined);
}

// The first start with the pad alone: the name written with the D-pad and
// finished with A, a kind of clay ticked and B for Done, then a tournament
// started from the menu, ended with B, its sheet's Done and Exit.
TEST_F(FocusJourneyTest, TheFirstStartWithThePadAloneWritesTheNameWithTheDpad) {
  Start();
  platform_->SetYieldLimit(60000);
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [this] {
    platform_->QueuePadConnect();
    for (plat::PadButton b : {plat::PadButton::DpadUp, plat::PadButton::DpadRight, plat::PadButton::DpadUp,
                              plat::PadButton::DpadUp})
      Pad(b);
  });
  script_.Add("name written", [this] { return frm_->nameEntry.txtPlayerName.Text() == "AB"; },
              [this] { Pad(plat::PadButton::A); });
  script_.Add("options", [this] { return AtOptions(); }, [this] {
    EXPECT_EQ(Ring(), &frm_->options.chkFullScreen);
    for (int i = 0; i < 3; ++i) Pad(plat::PadButton::DpadDown);  // to Simultaneous
    Pad(plat::PadButton::A);
    Pad(plat::PadButton::B);  // Done
  });
  script_.Add("menu", [this] { return AtMenu(); }, [this] {
    Pad(plat::PadButton::DpadDown);  // from field 1 to Tournament
    Pad(plat::PadButton::A);
  });
  script_.Add("setup", [this] { return AtTourney(); }, [this] { Pad(plat::PadButton::A); });
  script_.Add("first board", [this] { return BoardShowing("Next Player"); }, [this] { Pad(plat::PadButton::A); });
  script_.Add("shooting", [this] { return Playing(); }, [this] { Pad(plat::PadButton::B); });
  script_.Add("sheet", [this] { return AtSheet(); }, [this] { Pad(plat::PadButton::A); });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] {
    Pad(plat::PadButton::DpadLeft);  // Exit
    Pad(plat::PadButton::A);
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(Stored("Player0", "Name"), "AB");
  EXPECT_EQ(Stored("Settings", "Pairs0"), "1");
  EXPECT_TRUE(frm_->closing);
}

// A player with the pad alone: the D-pad and the stick move, A presses, B
// goes back (the options' Done, the tournament setup's Cancel), A answers
// the boards, B ends the play, A on the sheet's Done.
TEST_F(FocusJourneyTest, OptionsScoresAndATournamentSheetWithThePadAlone) {
  WriteSettings("[Settings]\nPairs0=1\nRound Size=50\nSeason=0\n[Player0]\nName=Annie\nGun=8\nSkill=0\nChoke=20\n");
  Start();
  platform_->SetYieldLimit(60000);
  MenuControls& m = frm_->menu;
  OptionsControls& o = frm_->options;
  script_.Add("menu", [this] { return AtMenu(); }, [this] {
    platform_->QueuePadConnect();
    Pad(plat::PadButton::DpadUp);  // shows the ring on field 1
  });
  script_.Add("ring", [this] { return Ring() != nullptr; }, [&] {
    EXPECT_EQ(Ring(), &m.lblMain[0]);
    Shot("focus_menu", frm_->picSelect);
    Pad(plat::PadButton::DpadDown);  // Tournament
    Stick(-1, 0);                    // Exit
    Stick(-0.9f, 0.2f);              // Help
    Stick(0, -1);                    // Options, above it
  });
  script_.Add("on Options", [&] { return Ring() == &m.lblMain[8]; }, [this] { Pad(plat::PadButton::A); });
  script_.Add("options", [this] { return AtOptions(); }, [&] {
    // The ring is in use: it shows at once where the card starts.
    EXPECT_EQ(Ring(), &o.chkFullScreen);
    EXPECT_TRUE(RingDrawnAround(frm_->picOptions, o.chkFullScreen));
    Shot("focus_options", frm_->picOptions);
    EXPECT_EQ(o.chkPatterning.Value(), 0);
    Pad(plat::PadButton::DpadRight);  // Display Shotgun Patterns, level with it across the card
    Pad(plat::PadButton::A);          // on
  });
  script_.Add("patterns on", [&] { return o.chkPatterning.Value() == 1; }, [&] {
    EXPECT_EQ(Ring(), &o.chkPatterning);
    EXPECT_EQ(ps().Shooter().patterning, 1);
    Pad(plat::PadButton::B);  // Done
  });
  script_.Add("menu after options", [this] { return AtMenu(); }, [&] {
    EXPECT_EQ(Stored("Player0", "Patterning"), "1");
    EXPECT_EQ(Ring(), &m.lblMain[8]);
    Pad(plat::PadButton::DpadUp);  // Field Editor
    Pad(plat::PadButton::DpadUp);  // Scores
    Pad(plat::PadButton::A);
  });
  script_.Add("lifetime sheet", [this] { return AtSheet(); }, [&] {
    EXPECT_EQ(frm_->sheet.Kind(), scoring::SheetKind::Lifetime);
    Pad(plat::PadButton::B);  // Done
  });
  script_.Add("menu after scores", [this] { return AtMenu(); }, [&] {
    Pad(plat::PadButton::DpadDown);  // Field Editor
    Pad(plat::PadButton::DpadDown);  // Options
    Pad(plat::PadButton::DpadDown);  // Help
    Pad(plat::PadButton::DpadRight);  // Exit
    Pad(plat::PadButton::DpadRight);  // Tournament
    Pad(plat::PadButton::A);
  });
  script_.Add("setup", [this] { return AtTourney(); }, [this] { Pad(plat::PadButton::B); });
  script_.Add("menu after cancel", [this] { return AtMenu(); }, [this] { Pad(plat::PadButton::A); });
  script_.Add("setup again", [this] { return AtTourney(); }, [this] { Pad(plat::PadButton::A); });
  script_.Add("first board", [this] { return BoardShowing("Next Player"); }, [this] { Pad(plat::PadButton::A); });
  script_.Add("shooting", [this] { return Playing(); }, [this] { Pad(plat::PadButton::B); });
  script_.Add("sheet", [this] { return AtSheet(); }, [&] {
    EXPECT_EQ(frm_->sheet.Kind(), scoring::SheetKind::Tournament);
    Pad(plat::PadButton::A);  // Done
  });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] {
    Pad(plat::PadButton::DpadLeft);  // Exit
    Pad(plat::PadButton::A);
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(frm_->closing);
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
}  // namespace shell::testing
