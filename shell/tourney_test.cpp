// The tournament setup screen: what it shows for the stored players and
// kinds, its two refusals, Start's hand-over and Cancel.
#include "scoring/score_sheet.h"
#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

// Tournament-screen tests: each one writes the settings, starts the game, opens the setup screen
// from the menu and then queues clicks on it from script steps.
class TourneyTest : public ShellTest {
 protected:
  TourneyControls& t() { return frm_->tourney; }
  // Clicks the centre of `c` placed on the tournament layer, so `c` must be one of that layer's
  // controls for the click to land on it.
  void On(const plat::Control& c) { ClickOn(frm_->picTourney, c); }
  void OpenTourney() {
    // Menu area 5 opens the setup screen, and the steps added after this one wait for AtTourney.
    script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(5); });
  }
  // Two named positions, 1 and 3; the menu's shooter is position 1.
  void WriteTwoPlayers(const std::string& pairs) {
    // Only Player0 and Player2 are named, so slots 0 and 2 are enabled and 1 and 3 stay empty.
    // Round Size 100 shows 100 per shooter and 100 / 5 = 20 per field. Each PairsN key sets
    // allowedTypes[N + 1], which chkAllowed[N] shows.
    WriteSettings("[Settings]\n" + pairs + "Round Size=100\n[Player0]\nName=Annie\nGun=8\n[Player2]\nName=Carla\nGun=8\n");
  }
};

TEST_F(TourneyTest, BoxesFollowTheNamedPositionsAndStartHandsOverTheShooters) {
  WriteTwoPlayers("Pairs0=1\nPairs2=1\n");
  Start();
  std::array<bool, 4> enabled{}, ticked{}, allowed{};
  std::array<std::string, 4> shooting;
  bool tourneyHidden = false;
  // Stands in for the tournament. It records the shooters' labels and whether the setup screen was
  // already hidden, then returns to the menu so the script can exit.
  frm_->runTournament = [&] {
    for (int i = 0; i < 4; ++i) shooting[i] = frm_->engine.Labels().lblShooting[i].Caption();
    tourneyHidden = !frm_->picTourney.visible;
    frm_->ShowMenu();
  };
  OpenTourney();
  // The boxes are read as SetupTourney left them, before any click: only slot 0, the menu's
  // shooter, starts ticked.
  script_.Add("setup", [this] { return AtTourney(); }, [&] {
    for (int i = 0; i < 4; ++i) {
      enabled[i] = t().chkTourney[i].enabled;
      ticked[i] = t().chkTourney[i].Value() == 1;
      allowed[i] = t().chkAllowed[i].Value() == 1;
    }
    Shot("tourney", frm_->picTourney);
    On(t().chkTourney[2]);
    On(t().chkTourney[1]);  // disabled: nothing
    On(t().lblDoTourney);
  });
  // Waiting for the mode label as well as the menu makes the exit follow the hand-over.
  script_.Add("handed over", [this] { return AtMenu() && frm_->engine.Labels().lblMode.Caption() == "Tournament"; },
              [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(enabled, (std::array<bool, 4>{true, false, true, false}));
  EXPECT_EQ(ticked, (std::array<bool, 4>{true, false, false, false}));
  EXPECT_EQ(allowed, (std::array<bool, 4>{true, false, true, false}));
  // The label takes the slot's whole fixed-width name, 5 letters and 45 spaces, not the trimmed
  // name.
  EXPECT_EQ(shooting[0], "Annie" + std::string(45, ' '));
  EXPECT_EQ(shooting[1], "No Shooter");
  EXPECT_EQ(shooting[2], "Carla" + std::string(45, ' '));
  EXPECT_EQ(shooting[3], "No Shooter");
  EXPECT_TRUE(tourneyHidden);
  EXPECT_EQ(frm_->tourney.chkTourney[1].Value(), 0);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(TourneyTest, SingleAloneIsRefusedThenNoShooterIsRefused) {
  // Only Singles (Pairs4, allowedTypes[5]) is allowed, and Start checks only kinds 1 to 4, so the
  // first Start is refused for the kinds.
  WriteTwoPlayers("Pairs4=1\n");
  Start();
  bool ran = false;
  frm_->runTournament = [&] { ran = true; };
  OpenTourney();
  script_.Add("setup", [this] { return AtTourney(); }, [this] { On(t().lblDoTourney); });
  script_.Add("no kind", [this] { return BoxShown("You must select at least one 'Clays Allowed' option."); }, [this] {
    On(t().chkAllowed[2]);     // Report
    On(t().chkTourney[0]);     // the menu's shooter, unticked
    // Report now lets the kinds pass, but no shooter box is ticked, so Start is refused a second
    // time.
    On(t().lblDoTourney);
  });
  script_.Add("no shooter", [this] { return BoxShown("You must select at least one Shooter."); },
              [this] { On(t().lblCancelTourney); });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_FALSE(ran);
  ASSERT_EQ(platform_->MessageBoxes().size(), 2u);
  EXPECT_EQ(platform_->MessageBoxes()[0].box.icon, plat::MsgIcon::Error);
  EXPECT_EQ(platform_->MessageBoxes()[1].box.icon, plat::MsgIcon::Error);
  // Report ticked here holds for the run and shows on the options screen, unsaved.
  EXPECT_EQ(frm_->ps().allowedTypes[3], 1);
  EXPECT_EQ(frm_->options.chkPairs[2].Value(), 1);
  // Stored reads the file, which never gets the tick because only the options screen's Done writes
  // it.
  EXPECT_EQ(Stored("Settings", "Pairs2"), "(absent)");
}

TEST_F(TourneyTest, UntickingEveryPairAndCancellingCarriesToTheOptionsScreen) {
  WriteTwoPlayers("Pairs0=1\nPairs1=1\nPairs2=1\nPairs3=1\n");
  Start();
  OpenTourney();
  script_.Add("setup", [this] { return AtTourney(); }, [this] {
    // Each box starts ticked, so each click unticks it, and chkAllowed_Click copies the new state
    // to allowedTypes and the options screen.
    for (auto& box : t().chkAllowed) On(box);
    On(t().lblCancelTourney);
  });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { MenuClick(0); });
  // Practice with no kind allowed shows a message, so any box text is enough to move on.
  script_.Add("practice refused", [this] { return !BoxTexts().empty(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(frm_->ps().allowedTypes[static_cast<std::size_t>(i + 1)], 0) << i;
    EXPECT_EQ(frm_->options.chkPairs[static_cast<std::size_t>(i)].Value(), 0) << i;
  }
  EXPECT_EQ(BoxTexts()[0], "No kind of target is allowed. Tick at least one 'Clays Allowed' box on the Options screen.");
  EXPECT_FALSE(frm_->picTourney.persistent);
}

TEST_F(TourneyTest, TheScreenIsTheBitmapFontOverThePicture) {
  WriteTwoPlayers("Pairs0=1\n");
  Start();
  plat::Surface drawn;
  OpenTourney();
  script_.Add("setup", [this] { return AtTourney(); }, [&] {
    drawn = frm_->picTourney.Pixels();
    On(t().lblCancelTourney);
  });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();

  // The same texts drawn by the sheet's font writer onto the bare picture.
  plat::Surface expected = frm_->picTourney.Picture();
  // These are the layout's places: the size lines at x 40, the names and kinds at x 60, 20 px
  // apart from y 154 and from y 262.
  const plat::Surface& art = frm_->engine.picArt();
  scoring::DrawBitmapText(expected, art, "100 Targets per Shooter", 40, 80);
  scoring::DrawBitmapText(expected, art, "20 Targets per Field", 40, 98);
  const char* names[4] = {"Annie", "No Shooter", "Carla", "No Shooter"};
  // The names are drawn here without padding, so equal pixels mean the padding's spaces put down
  // no ink.
  for (int i = 0; i < 4; ++i) scoring::DrawBitmapText(expected, art, names[i], 60, 154 + 20 * i);
  const char* kinds[4] = {"Simultaneous", "Trailing", "Report", "Fur and Feather"};
  for (int i = 0; i < 4; ++i) scoring::DrawBitmapText(expected, art, kinds[i], 60, 262 + 20 * i);
  EXPECT_TRUE(drawn == expected);
  EXPECT_TRUE(frm_->picTourney.Pixels() == frm_->picTourney.Picture());  // Cancel cleared it
}

TEST_F(TourneyTest, TheFontSkipsWhatItHasNoGlyphFor) {
  WriteTwoPlayers("Pairs0=1\n");
  Start();
  std::array<int, 4> ends{};
  script_.Add("menu", [this] { return AtMenu(); }, [&] {
    // Drawn while the menu shows, straight through DrawTourneyInfo from x 60. Each end x is where
    // the next glyph would start.
    const std::string texts[4] = {"Bob" + std::string(47, ' '), "O'Neil-Smith", "Zo\xC3\xAB", "Jo%"};
    for (int i = 0; i < 4; ++i) {
      int x = 60;
      frm_->DrawTourneyInfo(texts[i], x, 154);
      ends[i] = x;
    }
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  // The widths shown here are 14 for capitals, 12 for lower case and 16 for a space: 60 + 38 + 752
  // = 850.
  EXPECT_EQ(ends[0], 60 + 14 + 12 + 12 + 47 * 16);
  EXPECT_EQ(ends[1], 60 + 14 + 14 + 12 * 3 + 14 + 12 * 4);  // O Neil Smith: no gaps
  EXPECT_EQ(ends[2], 60 + 14 + 12);                        // the two bytes of ë draw nothing
  // The % has no glyph either, so only J and o count: 60 + 26 = 86.
  EXPECT_EQ(ends[3], 60 + 14 + 12);
}

// Wherever the pointer rests on Cancel, its tool tip leaves Start whole.
TEST_F(TourneyTest, CancelsTipLeavesStartInView) {
  WriteTwoPlayers("Pairs0=1\n");
  Start();
  const plat::Layer& sheet = frm_->picTourney;
  const plat::Rect cancel = t().lblCancelTourney.rect, start = t().lblDoTourney.rect;
  plat::Rect startOnScreen;  // once the sheet shows at its place
  // Four rests inside Cancel, each 2 px in from its edges: near the top-left and top-right
  // corners, at the centre and near the bottom-right corner.
  const plat::Point rests[] = {{cancel.x + 2, cancel.y + 2},
                               {cancel.x + cancel.w - 3, cancel.y + 2},
                               {cancel.x + cancel.w / 2, cancel.y + cancel.h / 2},
                               {cancel.x + cancel.w - 3, cancel.y + cancel.h - 3}};
  std::size_t next = 0;
  plat::Surface without;
  std::vector<plat::Rect> boxes;
  std::vector<bool> startWhole;
  OpenTourney();
  // Moves the pointer to the rest that `next` names, turned into window coordinates through the
  // sheet's place.
  const auto restOnCancel = [&] {
    platform_->QueueMouseMove(sheet.left + rests[next].x, sheet.top + rests[next].y);
  };
  script_.Add("setup", [this] { return AtTourney(); }, [&] {
    // Taken in the first step, once the layer is placed and before any tip shows. `without` is the
    // frame that Start's area is compared against.
    startOnScreen = {sheet.left + start.x, sheet.top + start.y, start.w, start.h};
    without = platform_->Compose();
    restOnCancel();
  });
  for (std::size_t i = 0; i < std::size(rests); ++i) {
    // `i` is copied because the loop ends before the steps run. The other captures refer to locals
    // that live until RunProgram returns.
    const auto tipAtRest = [&, i] {
      const plat::Point p = platform_->Cursor().position;
      return p.x == sheet.left + rests[i].x && p.y == sheet.top + rests[i].y &&
             frm_->screen.ToolTipShowing() == t().lblCancelTourney.toolTip;
    };
    script_.Add("tip", tipAtRest, [&] {
      const plat::Surface& frame = platform_->Compose();
      boxes.push_back(frm_->screen.ToolTipBox());
      // Start counts as whole when no pixel of its area differs from the frame without a tip.
      startWhole.push_back(plat::DifferingPart(frame, without, startOnScreen, {0, 0}).Empty());
      // Moving to (2, 2) takes the pointer off Cancel so its tip goes, and the next rest must
      // raise a new tip.
      platform_->QueueMouseMove(2, 2);
      if (++next < std::size(rests)) restOnCancel();
    });
  }
  // `next` reaches four only after the last tip step, which queues no further rest.
  script_.Add("done", [&] { return next == std::size(rests); }, [this] { On(t().lblCancelTourney); });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  ASSERT_EQ(boxes.size(), std::size(rests));
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    EXPECT_FALSE(boxes[i].Empty()) << i;
    EXPECT_TRUE(plat::Intersection(boxes[i], startOnScreen).Empty())
        << "rest " << i << ": the tip at " << boxes[i].x << "," << boxes[i].y << " " << boxes[i].w << " x " << boxes[i].h;
    EXPECT_TRUE(startWhole[i]) << "rest " << i;
  }
}

}  // namespace
}  // namespace shell::testing
