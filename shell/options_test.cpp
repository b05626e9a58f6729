// The options screen: showing stored options (in range or not), the skill
// presets, the voice buttons, the season, Done's check and writes, and the
// editor and help areas.
#include "shell/shell_fixture.h"
#include "layout/picture_sizes.h"

namespace shell::testing {
namespace {

// Drives the options screen through clicks on its layer, picOptions, and strings the steps of each
// run into script_.
class OptionsTest : public ShellTest {
 protected:
  OptionsControls& o() { return frm_->options; }
  // The button defaults to the left one; the voice test passes the right one to show that it
  // chooses too.
  void On(const plat::Control& c, int button = plat::kLeftButton) { ClickOn(frm_->picOptions, c, button); }
  // lblOptions[0] is the Done label; these tests reach the menu again only through it.
  void Done() { On(o().lblOptions[0]); }
  // Opens the options screen from the menu, then runs `then` there.
  void AtOptionsDo(std::function<void()> then) {
    // Menu entry 8 opens the options screen: the next step waits for AtOptions before running
    // `then`.
    script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });
    script_.Add("options", [this] { return AtOptions(); }, std::move(then));
  }
  // Every run ends here: once Done has brought the menu back, Exit lets RunProgram return.
  void BackAtMenuExit() { script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); }); }
};

// The stored values lie outside what the controls can show. Round Size 75 is neither size button,
// Gun 120 is beyond the scroll bar's 80, and the voice values 3 and -2 are beyond the last and
// first buttons. Tracking 5 shows only as a tick. The file must still hold each raw value after
// Done.
TEST_F(OptionsTest, OutOfRangeValuesShowAtTheEndsAndAreWrittenBackUnchanged) {
  WriteSettings(
      "[Settings]\nPairs4=1\nRound Size=75\n"
      "[Player0]\nName=Annie\nGun=120\nSkill=1\nChoke=15\nVoiceGender=3\nVoiceCommand=-2\nTracking=5\n");
  Start();
  // Each starting value differs from the value expected, so a step that never ran cannot pass by
  // accident.
  int roundShown = 0, skillShown = -1, chokeScroll = -1, gunScroll = -1, genderShown = -1, wordShown = -1, trails = -1;
  int circleWidth = 0;
  std::string gunLabel;
  AtOptionsDo([&] {
    roundShown = o().roundSizeGroup.SelectedIndex();
    skillShown = o().skillGroup.SelectedIndex();
    chokeScroll = o().scrChoke.Value();
    circleWidth = o().shpChoke.rect.w;
    gunScroll = o().hscGunSens.Value();
    gunLabel = o().lblGunSens.Caption();
    genderShown = o().genderGroup.SelectedIndex();
    wordShown = o().wordGroup.SelectedIndex();
    trails = o().chkTracking.Value();
    Done();
  });
  BackAtMenuExit();
  // False means some step's condition never held; Waiting names the step the script stopped at.
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(roundShown, -1);  // neither size is selected anew
  EXPECT_EQ(skillShown, 1);
  EXPECT_EQ(chokeScroll, 5);
  // The circle's width is twice the choke, as the next test's 8 to 16 and 9 to 18 also show.
  EXPECT_EQ(circleWidth, 30);  // radius 15: the stored choke, not its skill's preset
  EXPECT_EQ(gunScroll, 80);
  EXPECT_EQ(gunLabel, "120");
  EXPECT_EQ(genderShown, 1);
  EXPECT_EQ(wordShown, 0);
  EXPECT_EQ(trails, 1);
  EXPECT_EQ(Stored("Settings", "Round Size"), "75");
  EXPECT_EQ(Stored("Player0", "Gun"), "120");
  EXPECT_EQ(Stored("Player0", "Choke"), "15");
  EXPECT_EQ(Stored("Player0", "Skill"), "1");
  EXPECT_EQ(Stored("Player0", "VoiceGender"), "3");
  EXPECT_EQ(Stored("Player0", "VoiceCommand"), "-2");
  EXPECT_EQ(Stored("Player0", "Tracking"), "5");
}

// Choosing skill 2 presets the choke to 8. Moving the choke afterwards to 9 leaves the skill at 2,
// and both values are written by Done.
TEST_F(OptionsTest, SkillPresetsTheChokeAndTheChokeLeavesTheSkill) {
  WriteReadyPlayer();
  Start();
  int chokeAfterSkill = 0, circleAfterSkill = 0;
  AtOptionsDo([this] { On(o().optSkill[2]); });
  // The step waits on the play state, not the control, so it runs only once the skill click has
  // been handled.
  script_.Add("expert", [this] { return frm_->ps().Shooter().skill == 2; }, [&] {
    chokeAfterSkill = frm_->ps().Shooter().choke;
    circleAfterSkill = o().shpChoke.rect.w;
    // The upper arrow of the choke bar: one step more open.
    const plat::ScrollBar& bar = o().scrChoke;
    // Control rects are relative to their layer, so the layer's left and top are added; 8 across
    // and 3 down from the bar's corner lands in its upper arrow.
    platform_->QueueClick(plat::kLeftButton, frm_->picOptions.left + bar.rect.x + 8, frm_->picOptions.top + bar.rect.y + 3);
  });
  // The choke reaching 9, one step past the preset 8, shows that the arrow click was taken.
  script_.Add("opened", [this] { return frm_->ps().Shooter().choke == 9; }, [this] { Done(); });
  BackAtMenuExit();
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(chokeAfterSkill, 8);
  EXPECT_EQ(circleAfterSkill, 16);
  EXPECT_EQ(frm_->ps().Shooter().skill, 2);
  EXPECT_EQ(o().shpChoke.rect.w, 18);
  EXPECT_EQ(Stored("Player0", "Skill"), "2");
  EXPECT_EQ(Stored("Player0", "Choke"), "9");
}

// A left click on gender 1 and a right click on word 2 each start a sound once, and each stays
// selected and is written.
TEST_F(OptionsTest, VoiceButtonsPlayTheCallAndAnyButtonChoosesThem) {
  WriteReadyPlayer();
  Start();
  AtOptionsDo([this] {
    On(o().optGender[1]);
    On(o().optWord[2], plat::kRightButton);
  });
  // The second sound only starts after the first click has been handled, so waiting for it covers
  // both clicks.
  script_.Add("heard", [this] { return Started("c012.wav") == 1; }, [this] {
    Shot("options", frm_->picOptions);
    Done();
  });
  BackAtMenuExit();
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(Started("c010.wav"), 1);
  EXPECT_EQ(o().genderGroup.SelectedIndex(), 1);
  EXPECT_EQ(o().wordGroup.SelectedIndex(), 2);  // what shows is what is stored
  EXPECT_EQ(Stored("Player0", "VoiceGender"), "1");
  EXPECT_EQ(Stored("Player0", "VoiceCommand"), "2");
}

// Unticking the only allowed kind makes Done show an error box and stay put without writing.
// Ticking another kind, choosing round size 1 (stored as 100) and season entry 1 then lets Done
// write all of them. The menu background must then match that season's picture.
TEST_F(OptionsTest, DoneRefusesWithoutAKindThenWritesEverythingAndShowsTheChosenSeason) {
  WriteReadyPlayer();
  Start();
  bool stayed = false;
  AtOptionsDo([this] {
    On(o().chkPairs[4]);  // the only kind, unticked
    Done();
  });
  script_.Add("refused", [this] { return BoxShown("You must select at least one 'Clays Allowed' Option."); }, [&] {
    stayed = frm_->picOptions.visible;
    // Checked inside the step, while the refusal box is up: Pairs4 still holds its loaded 1.
    EXPECT_EQ(Stored("Settings", "Pairs4"), "1");  // nothing written
    On(o().chkPairs[2]);
    On(o().optRoundSize[1]);
    // The season list: open it and take the second entry.
    const plat::ComboBox& c = o().cmbSeason;
    const plat::Layer& l = frm_->picOptions;
    platform_->QueueClick(plat::kLeftButton, l.left + c.rect.x + 20, l.top + c.rect.y + 10);
    // The list opens below the box: its height plus 1, then 16 per entry plus 8 to reach the
    // middle of one. For entry 1 that is h + 1 + 16 + 8 below the box's top.
    platform_->QueueClick(plat::kLeftButton, l.left + c.rect.x + 20, l.top + c.rect.y + c.rect.h + 1 + 16 + 8);
  });
  script_.Add("winter", [this] { return frm_->ps().seasonNumber == 1; }, [this] { Done(); });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] {
    Shot("menu_season1", frm_->picSelect);
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(stayed);
  // Box 0 is the refusal shown by the first Done.
  EXPECT_EQ(platform_->MessageBoxes()[0].box.icon, plat::MsgIcon::Error);
  EXPECT_EQ(Stored("Settings", "Pairs2"), "1");
  EXPECT_EQ(Stored("Settings", "Pairs4"), "0");
  EXPECT_EQ(Stored("Settings", "Round Size"), "100");
  EXPECT_EQ(Stored("Settings", "Season"), "1");
  plat::Surface winter;
  // The menu picture after Done must equal 1m.bmp, loaded at full screen size from the program
  // folder.
  ASSERT_TRUE(plat::LoadBmp(folder_ + "1m.bmp", winter, layout::kScreenWidth, layout::kScreenHeight));
  EXPECT_TRUE(frm_->picSelect.Picture() == winter);
}

// The first step starts the editor through lblOptions[1], and opens the help page through
// lblOptions[2] and again through F1. After program starting is made to fail, the same two labels
// must each show a box that names what to look for.
TEST_F(OptionsTest, EditorAndHelpStartFromTheProgramFolderOrSayWhyNot) {
  WriteReadyPlayer();
  Start();
  AtOptionsDo([this] {
    On(o().lblOptions[1]);
    On(o().lblOptions[2]);
    platform_->QueueKeyDown(plat::key::kF1);
  });
  // Two opened documents means both the help label and F1 were handled.
  script_.Add("started", [this] { return platform_->OpenedDocuments().size() == 2; }, [this] {
    // From here every start fails, so StartedPrograms keeps the single start from the first step.
    platform_->SetProgramsStartable(false);
    On(o().lblOptions[1]);
    On(o().lblOptions[2]);
  });
  // One box for the editor and one for the help page.
  script_.Add("failed", [this] { return platform_->MessageBoxes().size() == 2; }, [this] { Done(); });
  BackAtMenuExit();
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(platform_->StartedPrograms(), std::vector<std::string>{folder_ + "fieldsmith"});
  EXPECT_EQ(platform_->OpenedDocuments(),
            (std::vector<std::string>{folder_ + "pellory.html", folder_ + "pellory.html"}));
  ASSERT_EQ(BoxTexts().size(), 2u);
  EXPECT_EQ(BoxTexts()[0], "The field editor could not be started.\r\nLook for \"fieldsmith\" in the game's folder.");
  // The page is named by its path, for opening it by hand.
  EXPECT_EQ(BoxTexts()[1],
            "The help pages could not be opened.\r\nOpen \"" + folder_ + "pellory.html\" in a web browser.");
}

// Keys pressed while the options screen is up still change the aim speed, and the screen's label
// and scroll bar must follow it.
TEST_F(OptionsTest, PlayKeysThatChangeTheAimSpeedShowOnTheScreen) {
  WriteReadyPlayer();
  Start();
  AtOptionsDo([this] {
    platform_->QueueKeyPress(',');
    platform_->QueueKeyPress(',');
  });
  // Two presses of ',' bring gunSens to 10; the step waits for that before Done.
  script_.Add("slower", [this] { return frm_->ps().Shooter().gunSens == 10; }, [this] { Done(); });
  BackAtMenuExit();
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(o().lblGunSens.Caption(), "10");
  EXPECT_EQ(o().hscGunSens.Value(), 10);
  EXPECT_EQ(Stored("Player0", "Gun"), "10");
}

}  // namespace
}  // namespace shell::testing
