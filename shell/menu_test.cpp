// The main menu: hover highlights and their sound, the press and release
// rules, the seasons' highlight strips, and a missing menu picture.
#include "layout/screen_layout.h"
#include "layout/sheet_layout.h"
#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

// Helpers for the menu tests: compare part of the menu canvas with the sprite sheet, test for an
// undecorated menu, and move the mouse over a numbered area.
class MenuTest : public ShellTest {
 protected:
  // The rectangle `r` of the menu's canvas equals `src` of the sprite sheet.
  bool Shows(plat::Rect r, plat::Point src) {
    // r gives both the canvas origin and the size compared, and src the sheet origin. The
    // comparison is pixel by pixel and stops at the first difference, so an offset or partial copy
    // fails.
    const plat::Surface& art = frm_->engine.picArt();
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x)
        if (frm_->picSelect.Pixels().Get(r.x + x, r.y + y) != art.Get(src.x + x, src.y + y)) return false;
    return true;
  }
  // True when the displayed pixels equal the loaded menu picture, i.e. no highlight is drawn over
  // it.
  bool Bare() { return frm_->picSelect.Pixels() == frm_->picSelect.Picture(); }
  void Over(int area) { MoveOver(frm_->picSelect, frm_->menu.lblMain[static_cast<std::size_t>(area)]); }
  // A point 600,200 from the menu's corner, which these tests rely on lying in no area. The move
  // then reaches picSelect_MouseMove, which clears the highlight.
  void OverBareMenu() { platform_->QueueMouseMove(frm_->picSelect.left + 600, frm_->picSelect.top + 200); }
};

// Script steps run in order; each acts once its condition holds. The test checks the plate for
// area 0, then area 3, then the bare menu, counting hover sounds on the way.
TEST_F(MenuTest, HoverDrawsOneHighlightAtATimeWithItsSound) {
  WriteReadyPlayer();
  Start();
  bool plate0 = false, plate3 = false, bare = false;
  int oversAfterTwo = 0;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Over(0); });
  script_.Add("area 0", [this] { return frm_->hoverIndex == 0; }, [&] {
    plate0 = Shows(layout::screen::kPlateSpot, {layout::sheet::NamePlate(0).x, layout::sheet::NamePlate(0).y});
    Over(3);
  });
  script_.Add("area 3", [this] { return frm_->hoverIndex == 3; }, [&] {
    plate3 = Shows(layout::screen::kPlateSpot, {layout::sheet::NamePlate(3).x, layout::sheet::NamePlate(3).y});
    // Moving within the same area changes nothing.
    const plat::Rect r = frm_->menu.lblMain[3].rect;
    // A move 5 px inside area 3 again: lblMain_MouseMove returns at once when the index equals
    // hoverIndex, so no sound or redraw follows.
    platform_->QueueMouseMove(frm_->picSelect.left + r.x + 5, frm_->picSelect.top + r.y + 5);
  });
  script_.Add("still 3", [this] { return platform_->Yields() > 0; }, [&] {
    // Two hover sounds are expected, one for entering area 0 and one for area 3. The move within
    // area 3 adds none.
    oversAfterTwo = Started("over.wav");
    OverBareMenu();
  });
  // 100 is the menu's value for hoverIndex when no highlight is drawn.
  script_.Add("bare", [this] { return frm_->hoverIndex == 100; }, [&] {
    // hoverCleared == -1 marks the bare state, in which further moves over the bare menu return at
    // once.
    bare = Bare() && frm_->hoverCleared == -1;
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(plate0);
  EXPECT_TRUE(plate3);
  EXPECT_TRUE(bare);
  EXPECT_EQ(oversAfterTwo, 2);
}

TEST_F(MenuTest, AReleaseWithoutAPressDoesNothingAndAPressClicksFirst) {
  WriteReadyPlayer();
  Start();
  bool optionsAfterBareRelease = true;
  std::string firstSound;
  script_.Add("menu", [this] { return AtMenu(); }, [this] {
    const plat::Point p = At(frm_->picSelect, frm_->menu.lblMain[8]);
    // lblMain_MouseUp acts only when menuPressed is -1, which only a press sets. So this lone
    // release must not open the options screen.
    platform_->QueueMouseUp(plat::kLeftButton, p.x, p.y);  // a release on Options with no press before it
  });
  script_.Add("nothing", [this] { return platform_->Yields() > 0; }, [&] {
    optionsAfterBareRelease = frm_->picOptions.visible;
    // The logs are cleared so the sound check below sees only what the click on the statistics
    // area plays.
    platform_->ClearLogs();
    MenuClick(9);
  });
  script_.Add("statistics", [this] { return frm_->sheet.picStats().visible; }, [&] {
    for (const auto& r : platform_->Sounds())  // the hover's tick aside
      if (firstSound.empty() && r.name != "over.wav") firstSound = r.name;
    ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone());
  });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_FALSE(optionsAfterBareRelease);
  EXPECT_EQ(firstSound, "k001.wav");
  // The release resets menuPressed to 0, so the next release needs a new press.
  EXPECT_EQ(frm_->menuPressed, 0);
}

// Hovering a word of the menu copies its highlight from the season's strip
// on the sprite sheet; each season its own row of the strip. A field area
// hovered after it gets its plate (pictures written for looking at).
struct StripCase {
  int season;
  int word;        // 0..5: lblMain(5 + word)
  int fieldArea;   // hovered next, or -1
  const char* shot;
};

class SeasonStripTest : public MenuTest, public ::testing::WithParamInterface<StripCase> {};

TEST_P(SeasonStripTest, WordHighlightComesFromTheSeasonsStrip) {
  namespace sheet = layout::sheet;
  const StripCase c = GetParam();
  // The season under test comes from the settings; the other keys make a ready player.
  WriteSettings("[Settings]\nSeason=" + std::to_string(c.season) +
                "\nPairs4=1\nRound Size=50\n[Player0]\nName=Annie\nGun=8\nSkill=0\nChoke=20\n");
  Start();
  const layout::screen::MenuWord& word = layout::screen::kMenuWords[c.word];
  const int area = 5 + c.word;
  bool lit = false;
  script_.Add("menu", [this] { return AtMenu(); }, [&] { Over(area); });
  script_.Add("word", [&] { return frm_->hoverIndex == area; }, [&] {
    // The strip row is kStripY + kStripH * season, so season 1's row lies kStripH below season
    // 0's. The word's column is its stripX.
    lit = Shows(word.area, {word.stripX, sheet::kStripY + sheet::kStripH * c.season});
    Shot(std::string("menu_season") + std::to_string(c.season) + "_" + c.shot, frm_->picSelect);
    // Cases with no field area end after the word.
    if (c.fieldArea < 0) return Exit();
    Over(c.fieldArea);
  });
  if (c.fieldArea >= 0)
    script_.Add("field", [&] { return frm_->hoverIndex == c.fieldArea; }, [&] {
      Shot("menu_season" + std::to_string(c.season) + "_field" + std::to_string(c.fieldArea + 1), frm_->picSelect);
      Exit();
    });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(lit);
}

// Seasons 0 and 1 are the two whose strips the sheet holds. Case {1, 0, 1} also hovers field area
// 1 after the tournament word.
INSTANTIATE_TEST_SUITE_P(BothSeasons, SeasonStripTest,
                         ::testing::Values(StripCase{0, 0, -1, "tournament"}, StripCase{0, 3, -1, "options"},
                                           StripCase{0, 5, 4, "editor"}, StripCase{1, 0, 1, "tournament"},
                                           StripCase{1, 1, -1, "exit"}, StripCase{1, 2, -1, "help"},
                                           StripCase{1, 3, -1, "options"}, StripCase{1, 4, -1, "scores"},
                                           StripCase{1, 5, -1, "editor"}));

// Season 2 is past the sheet's strips, so DrawWordHighlight draws a two-pixel cream outline
// instead. The season 1 menu picture is copied to serve as season 2's.
TEST_F(MenuTest, ALaterSeasonWithoutAStripOutlinesTheWord) {
  WriteSettings("[Settings]\nSeason=2\nPairs4=1\n[Player0]\nName=Annie\nGun=8\n");
  fs::copy_file(folder_ + "1m.bmp", folder_ + "2m.bmp");
  Start();
  plat::Pixel corner = 0;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Over(7); });
  script_.Add("help word", [this] { return frm_->hoverIndex == 7; }, [&] {
    // Area 7 is word 7 - 5 = 2, help; its top-left pixel lies on the outer outline rectangle.
    const plat::Rect help = layout::screen::kMenuWords[2].area;
    corner = frm_->picSelect.Pixels().Get(help.x, help.y);
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(corner, plat::Rgb(244, 232, 196));
}

// A menu picture in the user folder is shown in place of the game's, and no message box appears.
TEST_F(MenuTest, TheUsersMenuPictureComesFirst) {
  WriteReadyPlayer();
  fs::create_directories(UserFolder());
  const plat::Surface mine(640, 480, plat::Rgb(10, 200, 30));
  ASSERT_TRUE(plat::SaveBmp(UserFolder() + "0m.bmp", mine));
  Start();
  bool shown = false;
  script_.Add("menu", [this] { return AtMenu(); }, [&] {
    shown = frm_->picSelect.Picture() == mine;
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(shown);
  EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(MenuTest, AMissingMenuPictureIsNamedOnceAndThePlainMenuStillWorks) {
  WriteReadyPlayer();
  fs::remove(folder_ + "0m.bmp");
  Start();
  bool painted = false;
  script_.Add("menu", [this] { return AtMenu(); }, [&] {
    // A non-black pixel shows a plain screen was painted where the missing picture would be.
    painted = frm_->picSelect.Pixels().Get(20, 300) != plat::kBlack;
    Shot("menu_plain", frm_->picSelect);
    MenuClick(9);
  });
  script_.Add("statistics", [this] { return frm_->sheet.picStats().visible; },
              [this] { ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone()); });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(painted);
  ASSERT_EQ(BoxTexts().size(), 1u);  // once, though the menu was loaded twice
  EXPECT_EQ(BoxTexts()[0],
            "Some of the game's pictures are missing or damaged:\r\n    0m.bmp\r\n"
            "The game goes on with plain screens in their place.");
}

// Both missing pictures are named together in one box.
TEST_F(MenuTest, AMissingSheetAndOptionsPictureAreNamedAndThePlainScreensWork) {
  WriteReadyPlayer();
  fs::remove(folder_ + "sprites.bmp");
  fs::remove(folder_ + "options.bmp");
  Start();
  plat::Pixel paper = 0;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });
  script_.Add("options", [this] { return AtOptions(); }, [&] {
    // The plain paper colour shown in place of the missing options picture.
    paper = frm_->picOptions.Pixels().Get(600, 20);
    ClickOn(frm_->picOptions, frm_->options.lblOptions[0]);
  });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { MenuClick(0); });
  // Practice runs without the sprite sheet; Escape leaves it, and the statistics sheet follows.
  script_.Add("practice", [this] { return frm_->ps().playActive == play::kTrue; }, [this] { Escape(); });
  script_.Add("sheet", [this] { return frm_->sheet.picStats().visible; },
              [this] { ClickOn(frm_->sheet.picStats(), frm_->sheet.lblStatsDone()); });
  script_.Add("menu at last", [this] { return AtMenu(); }, [this] { Exit(); });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  ASSERT_EQ(BoxTexts().size(), 1u);
  EXPECT_EQ(BoxTexts()[0],
            "Some of the game's pictures are missing or damaged:\r\n    options.bmp\r\n    sprites.bmp\r\n"
            "The game goes on with plain screens in their place.");
  EXPECT_EQ(paper, plat::Rgb(236, 226, 200));
}

// Help and the editor do not call LeaveMenu in lblMain_MouseUp, so the menu stays visible and
// idle. F1 opens help as a second document.
TEST_F(MenuTest, HelpAndEditorAreasLeaveTheMenuShown) {
  WriteReadyPlayer();
  Start();
  // Whether the menu was still idle and showing after help, the editor and F1.
  std::vector<bool> shown;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(7); });
  script_.Add("help", [this] { return platform_->OpenedDocuments().size() == 1; }, [&, this] {
    shown.push_back(AtMenu());
    MenuClick(10);
  });
  script_.Add("editor", [this] { return platform_->StartedPrograms().size() == 1; }, [&, this] {
    shown.push_back(AtMenu());
    platform_->QueueKeyDown(plat::key::kF1);
  });
  script_.Add("F1", [this] { return platform_->OpenedDocuments().size() == 2; }, [&, this] {
    shown.push_back(AtMenu());
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(shown, (std::vector<bool>{true, true, true}));
  // The editor is started from the game folder under the name fieldsmith, exactly once.
  EXPECT_EQ(platform_->StartedPrograms(), std::vector<std::string>{folder_ + "fieldsmith"});
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
}  // namespace shell::testing
