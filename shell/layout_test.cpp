// Every control of the menu, the options screen, the tournament setup and
// the name entry sits where its picture is painted (the shared layout
// table) and carries its tool tip.
#include "layout/screen_layout.h"
#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

namespace screen = layout::screen;

// One expected placement per control: the name shown when a check fails, the live control to
// inspect, the rectangle where the shared layout table paints it, and the tool tip it must carry,
// with "" meaning none.
struct Placed {
  const char* name;
  const plat::Control* control;
  plat::Rect rect;
  const char* tip;
};

// Each coordinate is compared on its own, so a failure names the exact field that is off.
// SCOPED_TRACE tags every failure with the case's name, and EXPECT (not ASSERT) lets all cases
// report, not only the first mismatch.
void ExpectPlaced(const std::vector<Placed>& cases) {
  for (const Placed& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.control->rect.x, c.rect.x);
    EXPECT_EQ(c.control->rect.y, c.rect.y);
    EXPECT_EQ(c.control->rect.w, c.rect.w);
    EXPECT_EQ(c.control->rect.h, c.rect.h);
    EXPECT_EQ(c.control->toolTip, c.tip);
  }
}

class LayoutTest : public ShellTest {
 protected:
  // Start() comes after the fixture's own setup, so the form exists and its controls are placed
  // before any test reads frm_.
  void SetUp() override {
    ShellTest::SetUp();
    Start();
  }
};

TEST_F(LayoutTest, MenuControlsLieOnTheirPaintedPlaces) {
  const MenuControls& m = frm_->menu;
  std::vector<Placed> cases;
  // lblMain 0 to 4 are the five field areas, all sharing one tip. For example, i = 2 checks
  // lblMain[2] against kFieldAreas[2].
  for (int i = 0; i < 5; ++i) cases.push_back({"field area", &m.lblMain[i], screen::kFieldAreas[i], "Practice this Field"});
  // The six menu words follow at lblMain 5 to 10 in kMenuWords order, so word i is lblMain[5 + i].
  // For example, word 3 is lblMain[8], the Options area that main_menu.cpp's case 8 opens.
  for (int i = 0; i < 6; ++i) cases.push_back({screen::kMenuWords[i].word, &m.lblMain[5 + i], screen::kMenuWords[i].area, ""});
  // Each of the four shooter positions has a name button and a score label, placed by rectangles
  // computed from the position's index.
  for (int i = 0; i < 4; ++i) {
    cases.push_back({"optName", &m.optName[i], screen::ShooterButton(i), ""});
    cases.push_back({"lblScores", &m.lblScores[i], screen::ClassLabel(i), ""});
  }
  ExpectPlaced(cases);
}

TEST_F(LayoutTest, OptionsControlsLieOnTheirPaintedPlaces) {
  const OptionsControls& o = frm_->options;
  // Every toggle's rectangle comes from its index in one toggle table. Each group starts at a base
  // constant and counts up, so optSkill[2] sits at kSkillToggles + 2. Multi-member groups are
  // checked at their ends (chkPairs 0 and 4, optWord 0 and 2).
  const auto opt = [](int k) { return screen::OptionToggleRect(k); };
  ExpectPlaced({
      {"chkFullScreen", &o.chkFullScreen, opt(screen::kFullScreenToggle), "Toggle Full Screen Mode"},
      {"optRoundSize(0)", &o.optRoundSize[0], opt(screen::kRoundSizeToggles), ""},
      {"optRoundSize(1)", &o.optRoundSize[1], opt(screen::kRoundSizeToggles + 1), ""},
      {"chkPairs(0)", &o.chkPairs[0], opt(screen::kPairsToggles), ""},
      {"chkPairs(4)", &o.chkPairs[4], opt(screen::kPairsToggles + 4), ""},
      {"optSkill(0)", &o.optSkill[0], opt(screen::kSkillToggles), ""},
      {"optSkill(2)", &o.optSkill[2], opt(screen::kSkillToggles + 2), ""},
      {"chkInvertY", &o.chkInvertY, opt(screen::kInvertYToggle), "Invert Y-Axis of Mouse"},
      {"chkPatterning", &o.chkPatterning, opt(screen::kAidToggles), "Display Shotgun Patterns"},
      {"chkTracking", &o.chkTracking, opt(screen::kAidToggles + 1), "Show Clay Trails"},
      {"chkHintLine", &o.chkHintLine, opt(screen::kAidToggles + 2), "Point to Traps"},
      {"chkTrapHint", &o.chkTrapHint, opt(screen::kAidToggles + 3), "Display Trap Locators"},
      {"chkPatternClear", &o.chkPatternClear, opt(screen::kAidToggles + 4), "Clear Patterns after Shooting"},
      {"optWord(0)", &o.optWord[0], opt(screen::kWordToggles), ""},
      {"optWord(2)", &o.optWord[2], opt(screen::kWordToggles + 2), ""},
      {"optGender(0)", &o.optGender[0], opt(screen::kGenderToggles), ""},
      {"optGender(1)", &o.optGender[1], opt(screen::kGenderToggles + 1), ""},
      {"scrChoke", &o.scrChoke, screen::kChokeScroll, ""},
      {"hscGunSens", &o.hscGunSens, screen::kGunSensScroll, ""},
      {"lblGunSens", &o.lblGunSens, screen::kGunSensLabel, ""},
      {"cmbSeason", &o.cmbSeason, screen::kSeasonList, "Change Game Artwork"},
      {"cmbPlayer", &o.cmbPlayer, screen::kPlayerList, "Change Current Player"},
      {"cmbScaling", &o.cmbScaling, screen::kScalingList, "How the Picture Fills the Screen"},
      {"Done", &o.lblOptions[0], screen::kOptionButtons[0], ""},
      {"Field Editor", &o.lblOptions[1], screen::kOptionButtons[1], ""},
      {"Help", &o.lblOptions[2], screen::kOptionButtons[2], ""},
  });
  // The table's captions name the controls placed from it, in its order.
  EXPECT_STREQ(screen::kOptionToggles[screen::kPairsToggles].caption, "Simultaneous");
  // These captions tie the table's order to the controls. The entry at kAidToggles reads "Show
  // Shot Patterns", and that index is where chkPatterning is placed above.
  EXPECT_STREQ(screen::kOptionToggles[screen::kAidToggles].caption, "Show Shot Patterns");
  EXPECT_STREQ(screen::kOptionToggles[screen::kInvertYToggle].caption, "Invert Mouse Y");
  EXPECT_STREQ(screen::kOptionToggles[screen::kGenderToggles + 1].caption, "Female");
}

TEST_F(LayoutTest, TournamentAndNameEntryControlsLieOnTheirPaintedPlaces) {
  const TourneyControls& t = frm_->tourney;
  const NameEntry& n = frm_->nameEntry;
  // The two tournament buttons carry tips. The name-entry box and its Done label carry none.
  std::vector<Placed> cases = {
      {"lblCancelTourney", &t.lblCancelTourney, screen::kTourneyCancel, "Cancel the Tournament"},
      {"lblDoTourney", &t.lblDoTourney, screen::kTourneyStart, "Start the Tournament"},
      {"txtPlayerName", &n.txtPlayerName, screen::kNameBox, ""},
      {"lblNameDone", &n.lblNameDone, screen::kNameDone, ""},
  };
  // Each of the four shooter positions has a tournament box and a clays-allowed box, placed from
  // its index, with one tip shared by each kind.
  for (int i = 0; i < 4; ++i) {
    cases.push_back({"chkTourney", &t.chkTourney[i], screen::TourneyBox(i), "Add or Remove Shooters"});
    cases.push_back({"chkAllowed", &t.chkAllowed[i], screen::AllowedBox(i), "Change Clay Options"});
  }
  ExpectPlaced(cases);
}

}  // namespace
}  // namespace shell::testing
