// The main menu: hover highlights and their sound, the press and release
// rules, the seasons' highlight strips, and a missing menu picture.
#include "shell/shell_fixture.h"

namespace shell::testing {
namespace {

class MenuTest : public ShellTest {
 protected:
  // The rectangle `r` of the menu's canvas equals `src` of the sprite sheet.
  bool Shows(plat::Rect r, plat::Point src) {
    const plat::Surface& art = frm_->engine.picArt();
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x)
        if (frm_->picSelect.canvas.Get(r.x + x, r.y + y) != art.Get(src.x + x, src.y + y)) return false;
    return true;
  }
  bool Bare() { return frm_->picSelect.canvas == frm_->picSelect.Picture(); }
  void Over(int area) { MoveOver(frm_->picSelect, frm_->menu.lblMain[static_cast<std::size_t>(area)]); }
  void OverBareMenu() { platform_->QueueMouseMove(frm_->picSelect.left + 600, frm_->picSelect.top + 200); }
};

TEST_F(MenuTest, HoverDrawsOneHighlightAtATimeWithItsSound) {
  WriteReadyPlayer();
  Start();
  bool plate0 = false, plate3 = false, bare = false;
  int oversAfterTwo = 0;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Over(0); });
  script_.Add("area 0", [this] { return frm_->hoverIndex == 0; }, [&] {
    plate0 = Shows({284, 266, 82, 35}, {80, 368});
    Over(3);
  });
  script_.Add("area 3", [this] { return frm_->hoverIndex == 3; }, [&] {
    plate3 = Shows({284, 266, 82, 35}, {80 + 82 * 3, 368});
    // Moving within the same area changes nothing.
    const plat::Rect r = frm_->menu.lblMain[3].rect;
    platform_->QueueMouseMove(frm_->picSelect.left + r.x + 5, frm_->picSelect.top + r.y + 5);
  });
  script_.Add("still 3", [this] { return platform_->Yields() > 0; }, [&] {
    oversAfterTwo = Started("over.wav");
    OverBareMenu();
  });
  script_.Add("bare", [this] { return frm_->hoverIndex == 100; }, [&] {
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
    platform_->QueueMouseUp(plat::kLeftButton, p.x, p.y);  // a release on Options with no press before it
  });
  script_.Add("nothing", [this] { return platform_->Yields() > 0; }, [&] {
    optionsAfterBareRelease = frm_->picOptions.visible;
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
  EXPECT_EQ(frm_->menuPressed, 0);
}

TEST_F(MenuTest, WordHighlightsComeFromTheSeasonsStrip) {
  WriteSettings("[Settings]\nSeason=1\nPairs4=1\n[Player0]\nName=Annie\nGun=8\n");
  Start();
  bool options = false, tournament = false;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Over(8); });
  script_.Add("options word", [this] { return frm_->hoverIndex == 8; }, [&] {
    options = Shows({10, 370, 104, 50}, {228, 1050});
    Over(5);
  });
  script_.Add("tournament word", [this] { return frm_->hoverIndex == 5; }, [&] {
    tournament = Shows({377, 420, 254, 50}, {458, 1050});
    Shot("menu_season1_tournament", frm_->picSelect);
    Over(1);
  });
  script_.Add("field 2", [this] { return frm_->hoverIndex == 1; }, [this] {
    Shot("menu_season1_field2", frm_->picSelect);
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(options);
  EXPECT_TRUE(tournament);
}

TEST_F(MenuTest, SeasonZeroHighlightsPicture) {
  WriteReadyPlayer();
  Start();
  bool word = false;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Over(10); });
  script_.Add("editor word", [this] { return frm_->hoverIndex == 10; }, [&] {
    word = Shows({10, 320, 146, 50}, {82, 1000});
    Shot("menu_season0_editor", frm_->picSelect);
    Over(4);
  });
  script_.Add("field 5", [this] { return frm_->hoverIndex == 4; }, [this] {
    Shot("menu_season0_field5", frm_->picSelect);
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_TRUE(word);
}

TEST_F(MenuTest, ALaterSeasonWithoutAStripOutlinesTheWord) {
  WriteSettings("[Settings]\nSeason=2\nPairs4=1\n[Player0]\nName=Annie\nGun=8\n");
  fs::copy_file(folder_ + "1m.bmp", folder_ + "2m.bmp");
  Start();
  plat::Pixel corner = 0;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { Over(7); });
  script_.Add("help word", [this] { return frm_->hoverIndex == 7; }, [&] {
    corner = frm_->picSelect.canvas.Get(10, 420);
    Exit();
  });
  ASSERT_TRUE(RunProgram()) << "stuck at " << script_.Waiting();
  EXPECT_EQ(corner, plat::Rgb(244, 232, 196));
}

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
    painted = frm_->picSelect.canvas.Get(20, 300) != plat::kBlack;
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

TEST_F(MenuTest, AMissingSheetAndOptionsPictureAreNamedAndThePlainScreensWork) {
  WriteReadyPlayer();
  fs::remove(folder_ + "sprites.bmp");
  fs::remove(folder_ + "options.bmp");
  Start();
  plat::Pixel paper = 0;
  script_.Add("menu", [this] { return AtMenu(); }, [this] { MenuClick(8); });
  script_.Add("options", [this] { return AtOptions(); }, [&] {
    paper = frm_->picOptions.canvas.Get(600, 20);
    ClickOn(frm_->picOptions, frm_->options.lblOptions[0]);
  });
  script_.Add("menu again", [this] { return AtMenu(); }, [this] { MenuClick(0); });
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
  EXPECT_EQ(platform_->StartedPrograms(), std::vector<std::string>{folder_ + "fieldsmith"});
  EXPECT_TRUE(BoxTexts().empty());
}

}  // namespace
}  // namespace shell::testing
