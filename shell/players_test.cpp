// The settings file at start-up and the player positions: names, the name
// entry window, adding and renaming, and the options screen's player list.
#include <algorithm>

#include "formats/utf8.h"
#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

// Drives the menu's name buttons, the options screen's player list and the name entry window.
class PlayersTest : public ShellTest {
 protected:
  play::ShooterSlot& Slot(int p) { return frm_->ps().shooters[static_cast<std::size_t>(p)]; }
  // Left by default; the other tests give the right and middle buttons their own meanings.
  void ClickName(int p, int button = plat::kLeftButton) {
    ClickOn(frm_->picSelect, frm_->menu.optName[static_cast<std::size_t>(p)], button);
  }
  // Picks entry `index` of the options screen's player list with the mouse.
  void PickPlayer(int index) {
    const plat::ComboBox& c = frm_->options.cmbPlayer;
    const plat::Layer& l = frm_->picOptions;
    platform_->QueueClick(plat::kLeftButton, l.left + c.rect.x + 20, l.top + c.rect.y + 10);
    platform_->QueueClick(plat::kLeftButton, l.left + c.rect.x + 20, l.top + c.rect.y + c.rect.h + 1 + 16 * index + 8);
  }
  void Done() { ClickOn(frm_->picOptions, frm_->options.lblOptions[0]); }
};

// FitName trims outer blanks and keeps at most 25 characters, and only whole characters within the
// 50-byte field. For 30 three-byte characters, 17 would need 51 bytes, so 16 remain in 48.
TEST(NameTest, FitNameKeepsWholeCharactersWithinTheField) {
  EXPECT_EQ(FitName("  Annie Oakley  "), "Annie Oakley");
  EXPECT_EQ(FitName(std::string(30, 'x')), std::string(25, 'x'));
  // 25 three-byte characters would overflow the 50-byte field: 16 whole ones fit.
  std::string kanji;
  for (int i = 0; i < 30; ++i) kanji += "名";
  const std::string fitted = FitName(kanji);
  EXPECT_EQ(fitted.size(), 48u);
  EXPECT_EQ(plat::Utf8Length(fitted), 16);
  EXPECT_TRUE(IsEmptyPosition("No Shooter"));
  EXPECT_TRUE(IsEmptyPosition("   "));
  // A caption that only begins with "No Shooter" is a real name.
  EXPECT_FALSE(IsEmptyPosition("No Shooters Here"));
  // ToInt16 clamps to the 16-bit range instead of wrapping.
  EXPECT_EQ(ToInt16(70000), 32767);
  EXPECT_EQ(ToInt16(-70000), -32768);
}

// Loading replaces a missing or zero Gun or Choke by 8 and a missing round size by 50, and turns
// an all-blank name into "No Shooter". A name that is too long is cut without a message, because
// LoadPlayer calls FitName directly. The Thrown and Hit totals give a class caption and are then
// cleared for the run.
TEST_F(PlayersTest, StoredProfilesLoadWithTheirDefaultsRatingsAndLimits) {
  WriteSettings(
      "[Settings]\nPairs0=2\nPairs1=-1\nPairs2=0\nPairs4=1\n"
      "[Player0]\nName=" + std::string(30, 'N') + "\nGun=12\nThrown=40000\nHit=30000\nInvertY=-1\nChoke=0\n"
      "[Player1]\nName=Bob\nThrown=10\nHit=0\n"
      "[Player3]\nName=   \n");
  Start();
  int invertTicked = -1;
  script_.Add("menu", [this] { return AtMenu(); }, [&] {
    invertTicked = frm_->options.chkInvertY.Value();
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(Slot(0).TrimmedName(), std::string(25, 'N'));  // cut without a message
  EXPECT_TRUE(BoxTexts().empty());
  // 30000 of 40000 fit in the 32-bit totals that ToInt32 clamps to.
  EXPECT_EQ(frm_->menu.lblScores[0].Caption(), "Class A");  // 75 % of 32-bit totals
  EXPECT_EQ(frm_->menu.lblScores[1].Caption(), "Class D");
  EXPECT_EQ(Slot(0).thrown, 0);  // the run counters start empty
  EXPECT_EQ(Slot(0).gunSens, 12);
  EXPECT_EQ(Slot(0).choke, 8);
  EXPECT_EQ(Slot(0).invertY, -1);
  EXPECT_EQ(invertTicked, 1);
  EXPECT_EQ(Slot(1).gunSens, 8);
  // InvertY is missing for Player1, so it takes its profile fallback of 1.
  EXPECT_EQ(Slot(1).invertY, 1);
  EXPECT_EQ(frm_->menu.optName[1].Caption(), "Bob");
  EXPECT_EQ(frm_->menu.optName[2].Caption(), "No Shooter");
  EXPECT_EQ(frm_->menu.optName[3].Caption(), "No Shooter");
  EXPECT_EQ(frm_->ps().roundSize, 50);
  EXPECT_EQ(frm_->engine.Labels().lblShooting[0].Caption(), std::string(25, 'N'));
  // A hand-edited non-zero "Pairs" value allows its kind and shows ticked.
  const int pairs[5] = {1, 1, 0, 0, 1};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(frm_->ps().allowedTypes[static_cast<std::size_t>(i + 1)], pairs[i]);
    EXPECT_EQ(frm_->options.chkPairs[static_cast<std::size_t>(i)].Value(), pairs[i]);
  }
}

// Player0 has a name but no Gun, so LoadPlayer flags a first run. That shows the first-run message
// (box 0) and then asks for a name (box 1). An Enter on the empty box, or one after blanks, leaves
// the window open, because lblNameDone_Click returns on an empty trimmed text.
TEST_F(PlayersTest, ANameWithoutGunIsAFirstRunAgainAndAnEmptyEnterKeepsTheWindowOpen) {
  WriteSettings("[Settings]\nPairs4=1\n[Player0]\nName=Annie\nThrown=12\nHit=9\n");
  Start();
  bool stillOpen = false;
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [this] {
    platform_->QueueKeyPress(plat::key::kReturn);
    platform_->QueueText("   \n");  // blanks are no name either
  });
  // The typed newline does not reach the text, so exactly the three blanks remain.
  script_.Add("still open", [this] { return NameEntryOpen() && frm_->nameEntry.txtPlayerName.Text() == "   "; }, [&] {
    stillOpen = true;
    // Three backspaces clear the blanks before the real name.
    for (int i = 0; i < 3; ++i) platform_->QueueKeyPress(plat::key::kBack);
    platform_->QueueText("Calamity Jane\n");
  });
  script_.Add("options", [this] { return AtOptions(); }, [this] { Done(); });
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(stillOpen);
  ASSERT_GE(BoxTexts().size(), 2u);
  EXPECT_EQ(BoxTexts()[1], "Please add a Player Name for Shooter Position 1");
  EXPECT_EQ(Stored("Player0", "Name"), "Calamity Jane");
  EXPECT_EQ(Stored("Player0", "Thrown"), "12");  // a new player keeps the position's totals
  EXPECT_EQ(Stored("Player0", "Gun"), "8");
}

// The typed name holds the settings file's own marks, [ ] = ;, and 38 characters. It is cut to 25
// with the message, written, and must read back unchanged in a second run. NameNewPlayer presets
// skill 0, which stores choke 20.
TEST_F(PlayersTest, AnyNameTypedKeepsTheFileWellFormedAndLoadsBack) {
  WriteReadyPlayer();
  const std::string typed = "Zoë [x]=;y \xE5\x90\x8D\xE5\x89\x8D - O'Neil the Fortieth";  // 38 characters
  Start();
  script_.Add("menu", [this] { return AtMenu(); }, [this] { ClickName(1); });
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [&] { platform_->QueueText(typed + "\n"); });
  script_.Add("options", [this] { return AtOptions(); }, [this] { Done(); });
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  const std::string expected(plat::Utf8Prefix(typed, 25));
  EXPECT_TRUE(BoxShown("Player names can be up to 25 characters... truncating."));
  EXPECT_EQ(frm_->menu.optName[1].Caption(), expected);
  EXPECT_EQ(Stored("Player1", "Name"), expected);
  EXPECT_EQ(Stored("Player0", "Name"), "Annie");  // the neighbours are untouched
  EXPECT_EQ(Stored("Player1", "Skill"), "0");
  EXPECT_EQ(Stored("Player1", "Choke"), "20");

  // A second run reads the same name back.
  frm_.reset();
  platform_.reset();
  script_ = Script{};
  Start();
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram());
  EXPECT_EQ(frm_->menu.optName[1].Caption(), expected);
}

// Enter on the name window's Done, reached with Tab, finishes once: the
// key's press and its typed Enter do not both take the name.
TEST_F(PlayersTest, EnterOnTheFocusedDoneFinishesTheNameOnce) {
  // Tab moves focus to Done, and its key-down finishes the entry and closes the window. The key
  // press that follows finds nameEntry.open false, so frmPlayer_KeyPress takes the name no second
  // time. No newline is typed, so the Return keys alone finish.
  WriteReadyPlayer();
  Start();
  script_.Add("menu", [this] { return AtMenu(); }, [this] { ClickName(1); });
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [this] {
    platform_->QueueText("Calamity Jane of Deadwood, Dakota");  // too long: the window says so
    platform_->QueueKeyDown(plat::key::kTab);
    platform_->QueueKeyDown(plat::key::kReturn);
    platform_->QueueKeyPress(plat::key::kReturn);
  });
  script_.Add("options", [this] { return AtOptions(); }, [this] { Done(); });
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  const auto texts = BoxTexts();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Player names can be up to 25 characters... truncating."), 1);
  // The first 25 characters, blanks included, end exactly at "Deadwood".
  EXPECT_EQ(Stored("Player1", "Name"), "Calamity Jane of Deadwood");
}

// A right click on a named position goes straight to the name window and NamePosition. The
// add-player prompt, the skill preset and the options screen are all skipped.
TEST_F(PlayersTest, RightButtonRenamesAndKeepsOptionsAndTotals) {
  WriteReadyPlayer("Thrown=20\nHit=15\nTracking=1\n");
  Start();
  script_.Add("menu", [this] { return AtMenu(); }, [this] { ClickName(0, plat::kRightButton); });
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [this] { platform_->QueueText("Annie Two\n"); });
  script_.Add("renamed", [this] { return AtMenu() && frm_->menu.optName[0].Caption() == "Annie Two"; },
              [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(BoxTexts().empty());  // no "add a player" question for a rename
  EXPECT_EQ(Stored("Player0", "Name"), "Annie Two");
  EXPECT_EQ(Stored("Player0", "Thrown"), "20");
  EXPECT_EQ(Stored("Player0", "Tracking"), "1");
  EXPECT_EQ(frm_->engine.Labels().lblShooting[0].Caption(), "Annie Two");
}

// optName_MouseUp sets the current shooter before it checks the button, then returns for the
// middle button.
TEST_F(PlayersTest, MiddleButtonOnlyMakesThePositionTheCurrentShooter) {
  WriteReadyPlayer();
  Start();
  script_.Add("menu", [this] { return AtMenu(); }, [this] { ClickName(2, plat::kMiddleButton); });
  script_.Add("current", [this] { return AtMenu() && frm_->ps().currentShooter == 2; }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(BoxTexts().empty());  // an empty position asks for no name
  EXPECT_EQ(frm_->menu.optName[2].Caption(), "No Shooter");
  EXPECT_EQ(frm_->engine.Labels().lblShooting[2].Caption(), "Player 3");  // untouched
}

// A left click on an empty position calls AddNewPlayer. It asks for a name, presets skill 0, hides
// the menu and shows the options screen. Done then writes every profile key.
TEST_F(PlayersTest, LeftButtonOnAnEmptyPositionAddsAPlayerWithAllElevenKeys) {
  WriteReadyPlayer();
  Start();
  bool menuHidden = false;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { ClickName(2); });
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [this] { platform_->QueueText("Carla\n"); });
  script_.Add("options", [this] { return AtOptions(); }, [&] {
    menuHidden = !frm_->picSelect.visible;
    Done();
  });
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(menuHidden);
  EXPECT_EQ(BoxTexts()[0], "Please add a Player Name for Shooter Position 3");
  EXPECT_EQ(frm_->ps().currentShooter, 2);
  EXPECT_EQ(frm_->menu.nameGroup.SelectedIndex(), 2);
  for (const char* key : {"Gun", "Skill", "Choke", "Patterning", "Tracking", "HintLine", "TrapHint", "InvertY",
                          "Autoclear", "VoiceCommand", "VoiceGender"})
    EXPECT_NE(Stored("Player2", key), "(absent)") << key;
  EXPECT_EQ(Stored("Player2", "Choke"), "20");
}

// Every profile key read at start-up is written back unchanged by Done: the
// loader and the saver share one list of keys.
TEST_F(PlayersTest, DoneWritesBackEveryProfileKeyAsLoaded) {
  const std::pair<const char*, const char*> profile[] = {
      {"Gun", "17"},      {"Skill", "1"},    {"Choke", "11"},     {"Patterning", "1"},
      {"Tracking", "1"},  {"HintLine", "1"}, {"TrapHint", "1"},   {"InvertY", "-1"},
      {"Autoclear", "1"}, {"VoiceCommand", "2"}, {"VoiceGender", "1"},
  };
  std::string keys;
  for (const auto& [key, value] : profile) keys += std::string(key) + "=" + value + "\n";
  WriteSettings("[Settings]\nPairs4=1\n[Player0]\nName=Annie\n" + keys);
  Start();
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });
  script_.Add("options", [this] { return AtOptions(); }, [this] { Done(); });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  for (const auto& [key, value] : profile) EXPECT_EQ(Stored("Player0", key), value) << key;
}

// cmbPlayer_Click saves the current player's options before it switches. Annie's changed Gun 11 is
// therefore in the file at the moment Bob is shown, before any Done. Switching back shows her
// value again.
TEST_F(PlayersTest, ThePlayerListSavesEachPlayerWhenItSwitchesAndShowsTheNext) {
  WriteSettings("[Settings]\nPairs4=1\n[Player0]\nName=Annie\nGun=10\n[Player1]\nName=Bob\nGun=40\nSkill=2\nChoke=8\n");
  Start();
  int bobGunShown = 0, annieGunShown = 0, bobSkillShown = -1;
  std::string annieGunStoredAtSwitch;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });
  script_.Add("options", [this] { return AtOptions(); }, [this] {
    // Annie's aim one step slower: the right arrow of the gun scroll bar.
    const plat::ScrollBar& bar = frm_->options.hscGunSens;
    // The bar's right arrow: 3 pixels in from its right edge and 8 down, which moves Gun from 10
    // to 11.
    platform_->QueueClick(plat::kLeftButton, frm_->picOptions.left + bar.rect.x + bar.rect.w - 3,
                          frm_->picOptions.top + bar.rect.y + 8);
    PickPlayer(1);
  });
  script_.Add("bob", [this] { return frm_->ps().currentShooter == 1; }, [&] {
    annieGunStoredAtSwitch = Stored("Player0", "Gun");
    bobGunShown = frm_->options.hscGunSens.Value();
    bobSkillShown = frm_->options.skillGroup.SelectedIndex();
    PickPlayer(0);
  });
  script_.Add("annie", [this] { return frm_->ps().currentShooter == 0; }, [&] {
    annieGunShown = frm_->options.hscGunSens.Value();
    Done();
  });
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(annieGunStoredAtSwitch, "11");
  EXPECT_EQ(bobGunShown, 40);
  EXPECT_EQ(bobSkillShown, 2);
  EXPECT_EQ(annieGunShown, 11);
  EXPECT_EQ(Stored("Player1", "Gun"), "40");
  EXPECT_EQ(Stored("Player1", "Skill"), "2");
  // cmbPlayer_Click also selects the chosen position's menu button.
  EXPECT_EQ(frm_->menu.nameGroup.SelectedIndex(), 0);
}

// Picking an empty entry saves Annie, makes position 3 current and asks for a name. It then
// refills the list. Setting the list index runs the handler again, now for a named entry.
TEST_F(PlayersTest, PickingAnEmptyPositionInTheListAddsAPlayerThere) {
  WriteReadyPlayer();
  Start();
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });
  script_.Add("options", [this] { return AtOptions(); }, [this] { PickPlayer(3); });
  script_.Add("name entry", [this] { return NameEntryOpen(); }, [this] { platform_->QueueText("Dora\n"); });
  // The list text is checked too, since the refill happens after the name is taken.
  script_.Add("named", [this] { return AtOptions() && frm_->options.cmbPlayer.Text() == "Dora"; },
              [this] { Done(); });
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(BoxTexts()[0], "Please add a Player Name for Shooter Position 4");
  EXPECT_EQ(frm_->ps().currentShooter, 3);
  EXPECT_EQ(frm_->menu.nameGroup.SelectedIndex(), 3);
  EXPECT_EQ(frm_->options.cmbPlayer.ListIndex(), 3);
  EXPECT_EQ(Stored("Player3", "Name"), "Dora");
  EXPECT_EQ(Stored("Player3", "Choke"), "20");
  EXPECT_EQ(Stored("Player3", "VoiceGender"), "0");
  EXPECT_EQ(Stored("Player0", "Gun"), "8");  // Annie's options saved on the switch
}

}  // namespace
}  // namespace shell::testing
