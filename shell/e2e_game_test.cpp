// Whole-program scenarios: the game from its start to its end, with
// scripted input and message-box answers.
#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

using play::kInFlight;

// Adds nothing to ShellTest, so these whole-program scenarios run under their own suite name with
// the shared fixture's helpers and platform.
class GameTest : public ShellTest {};

// No settings are written first, so the start finds no player and opens the name entry. Each
// script step waits on its condition and then runs its action. If RunProgram fails, Waiting names
// the step that was never reached.
TEST_F(GameTest, FirstRunNamesAPlayerSetsOptionsAndReachesTheMenu) {
  Start();
  int skillShown = -1, chokeScroll = -1;
  std::string optionsPlayer;
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [this] {
    Shot("nameentry_empty", frm_->nameEntry.frmPlayer);
    platform_->QueueText("Annie Oakley");
  });
  script_.Add("name typed", [this] { return frm_->nameEntry.txtPlayerName.Text() == "Annie Oakley"; }, [this] {
    Shot("nameentry", frm_->nameEntry.frmPlayer);
    platform_->QueueKeyPress(plat::key::kReturn);
  });
  script_.Add("options", [this] { return AtOptions(); }, [&] {
    skillShown = frm_->options.skillGroup.SelectedIndex();
    chokeScroll = frm_->options.scrChoke.Value();
    optionsPlayer = frm_->options.cmbPlayer.Text();
    Shot("options_first_run", frm_->picOptions);
    // At the first run no 'Clays Allowed' box is ticked, so this first Done is refused and the
    // options screen stays open.
    ClickOn(frm_->picOptions, frm_->options.lblOptions[0]);  // Done, with no kind allowed
  });
  // The refusal is the third box; ticking two kinds (Pairs0 and Pairs4) and pressing Done again is
  // what lets the menu come up.
  script_.Add("refused", [this] { return BoxShown("You must select at least one 'Clays Allowed' Option."); }, [this] {
    ClickOn(frm_->picOptions, frm_->options.chkPairs[0]);
    ClickOn(frm_->picOptions, frm_->options.chkPairs[4]);
    ClickOn(frm_->picOptions, frm_->options.lblOptions[0]);
  });
  script_.Add("menu", [this] { return AtMenu(); }, [this] {
    Shot("menu_after_first_run", frm_->picSelect);
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();

  const std::vector<std::string> boxes = BoxTexts();
  // Three boxes in order: the no-player notice at start, the request for a name at position 1, and
  // the refusal matched above.
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_EQ(boxes[0],
            "Before playing you must first create a Player in the Shooter List.\r\n\r\n"
            "After creating a Shooter, you need to configure Options for gameplay.\r\n\r\n"
            "If this is your first time playing KZ Pellory, we highly recommend\r\n"
            "reading the Help File for a complete understanding of the game.");
  EXPECT_EQ(platform_->MessageBoxes()[0].box.icon, plat::MsgIcon::Information);
  EXPECT_EQ(platform_->MessageBoxes()[0].box.title, "Pellory");
  EXPECT_EQ(boxes[1], "Please add a Player Name for Shooter Position 1");
  EXPECT_EQ(skillShown, 0);
  EXPECT_EQ(chokeScroll, 0);  // choke 20
  EXPECT_EQ(optionsPlayer, "Annie Oakley");
  // Only position 1 was named, so position 2 shows the empty-seat caption and the new player, with
  // no shots, shows the lowest class.
  EXPECT_EQ(frm_->menu.optName[0].Caption(), "Annie Oakley");
  EXPECT_EQ(frm_->menu.optName[1].Caption(), "No Shooter");
  EXPECT_EQ(frm_->menu.lblScores[0].Caption(), "Class D");

  // The name is stored as its 50-character field; the options in their order.
  const std::string file = Settings();
  // "Annie Oakley" has 12 characters, so 38 spaces pad it to the 50-character field before the
  // line's CRLF.
  EXPECT_NE(file.find("Name=Annie Oakley" + std::string(38, ' ') + "\r\n"), std::string::npos) << file;
  // Each key is searched from where the previous one was found, starting at the section header, so
  // a key written out of order or before [Player0] is not found and the assert names it. A missing
  // header gives npos, and the first search then fails too.
  std::size_t at = file.find("[Player0]");
  for (const char* key : {"Gun=8\r", "Skill=0\r", "Choke=20\r", "Patterning=0\r", "Tracking=0\r", "HintLine=0\r",
                          "TrapHint=0\r", "InvertY=1\r", "Autoclear=0\r", "VoiceCommand=0\r", "VoiceGender=0\r"}) {
    const std::size_t next = file.find(key, at);
    ASSERT_NE(next, std::string::npos) << key << " after " << at << " in\n" << file;
    at = next;
  }
  EXPECT_EQ(Stored("Settings", "Pairs0"), "1");
  EXPECT_EQ(Stored("Settings", "Pairs1"), "0");
  EXPECT_EQ(Stored("Settings", "Pairs4"), "1");
  EXPECT_EQ(Stored("Settings", "Round Size"), "50");
  EXPECT_EQ(Stored("Settings", "Season"), "0");
  // The intro and the menu's sounds were heard; the program ended through its close.
  EXPECT_EQ(Started("c001.wav"), 1);
  EXPECT_GE(Started("k001.wav"), 2);
  EXPECT_FALSE(frm_->picSelect.visible);
}

// The stored 1 of 1 makes the player's lifetime 100 %, shown as Class AA before this practice.
TEST_F(GameTest, PracticeFromTheMenuEndsOnTheSheetAndDoneAddsToTheLifetimeTotals) {
  WriteReadyPlayer("Thrown=1\nHit=1\n");
  Start();
  std::string printout, scoreBefore;
  script_.Add("menu", [this] { return AtMenu(); }, [&] {
    scoreBefore = frm_->menu.lblScores[0].Caption();
    MenuClick(0);
  });
  // The cursor is confined once play has captured the mouse. The aim is then moved to a point
  // inside the play picture so the presentations can shoot from there.
  script_.Add("centre aim", [this] { return platform_->Cursor().confined; }, [this] {
    platform_->QueueMouseMove(picMain().left + 300, picMain().top + 170);
  });
  AddPresentation("first", true);
  script_.Add("first broken", [this] { return ps().Shooter().hit == 1; }, [] {});
  AddPresentation("second", true);
  script_.Add("second broken", [this] { return ps().Shooter().hit == 2; }, [] {});
  AddPresentation("third", false);
  // After two hits and one miss, three clays are thrown. Waiting for the next call before Escape
  // ends the practice between targets, not with a clay in the air.
  script_.Add("next", [this] { return ReadyForCall() && ps().Shooter().thrown == 3; }, [this] { Escape(); });
  script_.Add("sheet", [this] { return frm_->sheet.picStats().visible; }, [&] {
    printout = frm_->sheet.Printout();
    Shot("sheet_practice", frm_->sheet.picStats());
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone());
  });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();

  EXPECT_EQ(scoreBefore, "Class AA");
  EXPECT_NE(printout.find("Clays Hit:     2\r\n"), std::string::npos) << printout;
  EXPECT_NE(printout.find("Clays Thrown:  3\r\n"), std::string::npos) << printout;
  // The run's 3 thrown and 2 hit are added to the stored 1 and 1, giving 4 and 3.
  EXPECT_EQ(Stored("Player0", "Thrown"), "4");
  EXPECT_EQ(Stored("Player0", "Hit"), "3");
  EXPECT_EQ(frm_->menu.lblScores[0].Caption(), "Class A");  // 3 of 4: 75 %
  EXPECT_EQ(frm_->engine.Labels().lblMode.Caption(), "Practice");
  EXPECT_EQ(frm_->engine.Labels().lblShooting[0].Caption(), "Annie");
  EXPECT_EQ(frm_->engine.Labels().lblShooting[1].Caption(), "No Shooter");
  EXPECT_TRUE(BoxTexts().empty());
  EXPECT_FALSE(platform_->Cursor().confined);
}

// Once the practice has begun, the pad alone: call, mount and fire, Start
// to stop, Start again for the sheet's Done. On the menu a first press
// only shows where the focus is, and the gun's buttons do nothing there.
TEST_F(GameTest, APracticeShotWithThePadAloneAndItsSheetClosedWithStart) {
  // Same one-for-one start as the practice test, so a single broken clay moves both totals from 1
  // to 2.
  WriteReadyPlayer("Thrown=1\nHit=1\n");
  Start();
  using plat::PadButton;
  bool menuStillShown = false;
  // A, RightTrigger, X and B are queued together on the menu. The next step then checks that none
  // of them started play or opened a sheet.
  script_.Add("menu", [this] { return AtMenu(); }, [this] {
    platform_->QueuePadConnect();
    for (PadButton b : {PadButton::A, PadButton::RightTrigger, PadButton::X, PadButton::B})
      platform_->QueuePadPress(b);
  });
  // This step's condition is met after the previous action has run, so it sees the menu once those
  // presses were handled.
  script_.Add("still the menu", [this] { return AtMenu(); }, [&] {
    menuStillShown = !picMain().visible && !frm_->sheet.picStats().visible;
    MenuClick(0);
  });
  script_.Add("call", [this] { return ReadyForCall(); }, [this] { platform_->QueuePadPress(PadButton::LeftTrigger); });
  script_.Add("mount", [this] { return ps().clay[0].state == kInFlight; },
              [this] { platform_->QueuePadPress(PadButton::X); });
  // The gun is down until X mounts it, so this waits for a mounted gun and a clay near the shot
  // before A fires.
  script_.Add("fire", [this] { return ps().gunDown == 0 && ClayNearShot(); },
              [this] { platform_->QueuePadPress(PadButton::A); });
  // Start is pressed only after the hit is counted and the next call is ready, so the run holds
  // exactly one thrown and one hit.
  script_.Add("stop", [this] { return ReadyForCall() && ps().Shooter().hit == 1; },
              [this] { platform_->QueuePadPress(PadButton::Start); });
  script_.Add("sheet", [this] { return frm_->sheet.picStats().visible; },
              [this] { platform_->QueuePadPress(PadButton::Start); });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(menuStillShown);
  EXPECT_FALSE(frm_->sheet.picStats().visible);
  EXPECT_EQ(Stored("Player0", "Thrown"), "2");
  EXPECT_EQ(Stored("Player0", "Hit"), "2");
  // Exactly one rumble is recorded over the whole run.
  EXPECT_EQ(platform_->Rumbles().size(), 1u);
}

TEST_F(GameTest, EscapeAtOnceStillShowsThePracticeSheetAndTheMenuPictureReturns) {
  WriteReadyPlayer();
  // Field 3's file is written here and given field 1's bitmap, so the menu's third board can load
  // a field.
  fld::WriteFieldFile(folder_ + "0f3.fld", StraightUpField());
  fs::copy_file(folder_ + "0f1.bmp", folder_ + "0f3.bmp");
  Start();
  bool menuHadPicture = true;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(2); });
  // Escape comes as soon as play is active, before any clay is thrown, so the lifetime Thrown
  // stays 0 and the sheet still appears.
  script_.Add("playing", [this] { return ps().playActive == play::kTrue; }, [this] { Escape(); });
  script_.Add("sheet", [this] { return frm_->sheet.picStats().visible; }, [&] {
    menuHadPicture = frm_->picSelect.HasPicture();
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone());
  });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_FALSE(menuHadPicture);  // the field's load took it
  // Checked after Done: the menu's picture, taken while the field was loaded, is back.
  EXPECT_TRUE(frm_->picSelect.HasPicture());
  EXPECT_EQ(ps().fieldNumber, 3);
  EXPECT_EQ(Stored("Player0", "Thrown"), "0");
}

// The wipe that ends a practice draws over the play view; the next practice
// shows its frame, title, score panel and clay badge again.
TEST_F(GameTest, TwoPracticesInARowBothShowThePlayViewsFrame) {
  WriteReadyPlayer();
  FiveFields();
  Start();
  // Starts as a non-empty marker, so a practice whose play step never ran also fails the
  // empty-string check below.
  std::string unlike[2] = {"(not seen)", "(not seen)"};
  for (int practice = 0; practice < 2; ++practice) {
    const std::string n = std::to_string(practice + 1);
    // practice is captured by value because the loop moves on before the script runs.
    // MenuClick(0), then MenuClick(2), gives two different fields, the last being field 3.
    script_.Add("menu " + n, [this] { return AtMenu(); }, [this, practice] { MenuClick(practice * 2); });
    script_.Add("playing " + n, [this] { return ReadyForCall(); }, [this, &unlike, practice] {
      // An empty string means no region of the play view differs from what is expected.
      unlike[practice] = PlayViewRegionsUnlike();
      Escape();
    });
    script_.Add("sheet " + n, [this] { return frm_->sheet.picStats().visible; },
                [this] { ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone()); });
  }
  script_.Add("menu at the end", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(unlike[0], "");
  EXPECT_EQ(unlike[1], "") << "the second practice";
  EXPECT_EQ(ps().fieldNumber, 3);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(GameTest, APracticeWithNoKindAllowedIsRefusedWithAMessage) {
  // Pairs4=0 and no other Pairs key means no kind is allowed, so the practice is refused before
  // the play view is shown.
  WriteSettings("[Settings]\nPairs4=0\n[Player0]\nName=Annie\nGun=8\n");
  Start();
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(0); });
  script_.Add("refused",
              [this] { return BoxShown("No kind of target is allowed. Tick at least one 'Clays Allowed' box on the Options screen."); },
              [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_FALSE(frm_->engine.picMain().visible);
  EXPECT_EQ(ps().playActive, 0);
}

TEST_F(GameTest, LifetimeSheetResetAnsweredNoThenYes) {
  // 30 of 40 is 75 %, so the reset's effect shows in both the totals and the class caption.
  WriteReadyPlayer("Thrown=40\nHit=30\n");
  Start();
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(9); });
  script_.Add("sheet", [this] { return frm_->sheet.picStats().visible; }, [this] {
    Shot("sheet_lifetime", frm_->sheet.picStats());
    // The answer is queued before the click, so the confirmation box takes No at once. The stored
    // totals stay at 40 and 30.
    platform_->QueueAnswer(plat::MsgAnswer::No);
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblReset()[0]);
  });
  script_.Add("answered no", [this] { return platform_->MessageBoxes().size() == 1; }, [this] {
    EXPECT_EQ(Stored("Player0", "Thrown"), "40");
    platform_->QueueAnswer(plat::MsgAnswer::Yes);
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblReset()[0]);
  });
  // The second box is the Yes-answered reset; after it, Done returns to the menu with zeroed
  // totals and the lowest class.
  script_.Add("answered yes", [this] { return platform_->MessageBoxes().size() == 2; },
              [this] { ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone()); });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(Stored("Player0", "Thrown"), "0");
  EXPECT_EQ(Stored("Player0", "Hit"), "0");
  EXPECT_EQ(frm_->menu.lblScores[0].Caption(), "Class D");
}

TEST_F(GameTest, ClosingTheWindowEndsAPracticeAndTheProgramWithoutAddingTheRun) {
  WriteReadyPlayer("Thrown=5\nHit=5\n");
  Start();
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(0); });
  // The close request comes mid-practice. The stored 5 thrown staying unchanged shows that the
  // unfinished run is not added.
  script_.Add("playing", [this] { return ReadyForCall(); }, [this] { platform_->QueueCloseRequest(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(frm_->closing);
  EXPECT_EQ(Stored("Player0", "Thrown"), "5");
  EXPECT_FALSE(platform_->Cursor().confined);
  // The close must end the program within a bounded number of yields rather than running on.
  EXPECT_LT(platform_->Yields(), 20000);
}

TEST_F(GameTest, ClosingTheWindowDuringTheNameEntryStoresNothing) {
  Start();
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [this] {
    // A partial name is typed and then the window is closed. Stored reports "(absent)" for a key
    // never written, so no player is saved, and the options screen never opens.
    platform_->QueueText("Half a na");
    platform_->QueueCloseRequest();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_FALSE(NameEntryOpen());
  EXPECT_EQ(frm_->screen.Modal(), nullptr);
  EXPECT_EQ(Stored("Player0", "Name"), "(absent)");
  EXPECT_FALSE(frm_->picOptions.visible);
}

}  // namespace
}  // namespace shell::testing
