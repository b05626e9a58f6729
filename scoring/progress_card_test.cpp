// The Progress card drawn from a fixture record: where its marks land, what
// its buttons choose, the empty card, a record that cannot be read, and
// the Progress button of the lifetime sheet. The cards are written to PNG
// in the build's shots folder for looking at (over the real artwork when
// the build has generated it).
#include "scoring/progress_card.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "field/asset_names.h"
#include "formats/image_io.h"
#include "platform/paths.h"
#include "scoring/sheet_fixture.h"
#include "layout/picture_sizes.h"

namespace scoring {
namespace {

constexpr plat::Pixel kInk = plat::Rgb(44, 40, 36);

std::string Line(const char* player, int field, int round, const char* kind, const char* targets,
                 const char* cols) {
  return "2026-03-07 09:05:03," + std::string(player) + ",1," + std::to_string(field) + ",practice," +
         std::to_string(round) + ",1," + kind + "," + targets + cols + ",0,0\n";
}

// Ann: a round on field 1 with a miss behind and low, then rounds on field
// 2 broken clean; Bob: one round.
std::string FixtureRecord(int cleanRounds) {
  std::string f(kHistoryHeader);
  f += "\n";
  f += Line("Ann", 1, 1, "Report", "1 2,clay clay", ",1,1,0.00,0.00,1,0,-2.00,-1.00");
  f += Line("Bob", 1, 2, "Single", "1,clay", ",1,0,3.00,3.00,,,,");
  for (int r = 0; r < cleanRounds; ++r) f += Line("Ann", 2, 3 + r, "Single", "3,clay", ",1,1,0.10,0.00,,,,");
  return f;
}

class ProgressCardTest : public ::testing::Test {
 protected:
  ProgressCardTest() : screen_(platform_), card_(platform_, screen_, font_, Hooks()) {
    platform_.OpenWindow({plat::WindowKind::Game, "Pellory", 0, 0});
    platform_.SetClient(&screen_);
    const std::string bin = std::string(PEL_BIN_DIR) + "/";
    realArt_ = plat::LoadBmp(bin + fld::kSpriteSheet, font_, layout::kSheetWidth, layout::kSheetHeight);
    if (!realArt_) font_ = testing::FontSheet();
  }
  ~ProgressCardTest() override {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  ProgressHooks Hooks() {
    ProgressHooks h;
    h.playerName = [this](int slot) { return names_[static_cast<std::size_t>(slot & 3)]; };
    h.done = [this] { ++done_; };
    return h;
  }
  void Shoot(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(PEL_BIN_DIR).parent_path() / "tests" / "shots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(plat::SavePng((dir / name).string(), card_.picProgress().Pixels()));
  }
  const plat::Surface& Pixels() { return card_.picProgress().Pixels(); }

  plat::HeadlessPlatform platform_;
  plat::Screen screen_;
  plat::Surface font_{712, 1100};
  ProgressCard card_;
  bool realArt_ = false;
  std::array<std::string, 4> names_{"Ann", "", "Bob", ""};
  int done_ = 0;
  std::string folder_ = plat::testing::MakeTempFolder("progress_card_");
  std::string path_ = folder_ + "history.csv";
};

TEST_F(ProgressCardTest, TheMissMapPlacesEachMissAroundTheClay) {
  plat::testing::WriteFile(path_, FixtureRecord(3) + Line("Ann", 1, 9, "Single", "2,clay", ",1,0,-1.00,-1.00,,,,"));
  card_.Open(path_, 0);
  EXPECT_EQ(card_.Player(), "Ann");
  EXPECT_EQ(card_.Summary().total.thrown, 6);
  EXPECT_EQ(card_.Summary().words, "Mostly behind, a little low");
  // The map is 212 px square at (404, 80): 25.5 px a width from its centre
  // (510, 186). Behind is left, under is down: (-2, -1) lands at (459, 212)
  // and (-1, -1) at (484, 212); their average (-1.5, -1) is a red cross.
  EXPECT_EQ(Pixels().Get(459, 212), kInk);
  EXPECT_EQ(Pixels().Get(484, 212), kInk);
  EXPECT_EQ(Pixels().Get(472, 212), plat::Rgb(168, 36, 28));
  // Bob's miss, far in front and over, is not Ann's.
  EXPECT_NE(Pixels().Get(510 + 77, 186 - 77), kInk);
  if (!realArt_) {
    // The title in the sheet's font: its "P" cell at (24, 14).
    EXPECT_EQ(Pixels().Get(24, 14), testing::GlyphPixel(0, 'P' - 'A', 0, 0));
  }
  Shoot("progress_ann.png");
}

TEST_F(ProgressCardTest, TheButtonsChooseRoundsFieldAndShooter) {
  plat::testing::WriteFile(path_, FixtureRecord(12));
  card_.Open(path_, 0);
  ASSERT_EQ(card_.Summary().roundRates.size(), 13u);
  struct Click {
    plat::Label* button;
    std::size_t rounds;
    int thrown;
    const char* words;
  };
  const std::vector<Click> clicks = {
      {&card_.lblRounds()[0], 10, 10, "No misses to read"},
      {&card_.lblRounds()[2], 13, 14, "Mostly behind, a little low"},
      {&card_.lblField()[1], 1, 2, "Mostly behind, a little low"},
      {&card_.lblField()[3], 0, 0, "No misses to read"},
      {&card_.lblField()[0], 13, 14, "Mostly behind, a little low"},
  };
  for (const Click& c : clicks) {
    SCOPED_TRACE(c.words);
    ASSERT_TRUE(c.button->visible);
    c.button->onClick();
    EXPECT_EQ(card_.Summary().roundRates.size(), c.rounds);
    EXPECT_EQ(card_.Summary().total.thrown, c.thrown);
    EXPECT_EQ(card_.Summary().words, c.words);
  }
  card_.lblNextShooter().onClick();  // position 1 has no one: on to Bob
  EXPECT_EQ(card_.Player(), "Bob");
  EXPECT_EQ(card_.Summary().words, "Mostly in front, high");
  card_.lblNextShooter().onClick();
  EXPECT_EQ(card_.Player(), "Ann");
  card_.lblDone().onClick();
  EXPECT_EQ(done_, 1);
}

TEST_F(ProgressCardTest, APlayerWithNoRecordSeesHowToFillIt) {
  card_.Open(path_, 0);  // no file at all
  EXPECT_TRUE(card_.Summary().roundRates.empty());
  EXPECT_FALSE(card_.lblRounds()[0].visible) << "no filters on an empty card";
  EXPECT_TRUE(card_.lblDone().visible);
  EXPECT_EQ(card_.Notice(), "");
  int ink = 0;
  for (int y = 190; y < 250; ++y)
    for (int x = 40; x < 600; ++x) ink += plat::RedOf(Pixels().Get(x, y)) < 100 ? 1 : 0;
  EXPECT_GT(ink, 50) << "the card says how to fill it";
  Shoot("progress_empty.png");
}

TEST_F(ProgressCardTest, SkippedLinesAndAnUnreadableRecordAreSaidOnTheCard) {
  plat::testing::WriteFile(path_, FixtureRecord(2) + "2026-03-07 09:05:03,Ann,1,2,prac\n" + std::string(5000, 'x') + "\n");
  card_.Open(path_, 0);
  EXPECT_EQ(card_.Notice(), "2 lines of the record could not be read and were left out.");
  EXPECT_EQ(card_.Summary().roundRates.size(), 3u);

  std::filesystem::remove(path_);
  std::filesystem::create_directory(path_);
  card_.Open(path_, 0);
  EXPECT_EQ(card_.Notice(), "Your shooting record could not be read: " + plat::DisplayPath(path_) + " is a folder.");
  EXPECT_TRUE(card_.Summary().roundRates.empty());
  Shoot("progress_unreadable.png");
}

// The lifetime sheet carries the Progress button; the practice and
// tournament sheets do not.
class ProgressButtonTest : public testing::SheetTest {};

TEST_F(ProgressButtonTest, OnlyTheLifetimeSheetOpensTheCard) {
  int opened = 0;
  SheetHooks hooks = Hooks();
  hooks.showProgress = [&] { ++opened; };
  ScoreSheet sheet(platform_, screen_, ini_, engine_.State(), engine_.picArt(), plat::Folders(folder_), hooks);
  sheet.picStats().SetPicture(testing::SheetPicture());
  sheet.ShowLifetimeSheet();
  ASSERT_TRUE(sheet.lblProgress().visible);
  EXPECT_EQ(sheet.lblProgress().rect, kProgressButton);
  // Printed in ink, as Print and Done are.
  EXPECT_EQ(sheet.picStats().Pixels().Get(kProgressButton.x + 2, kProgressButton.y + 10), kInk);
  sheet.lblProgress().onClick();
  EXPECT_EQ(opened, 1);
  sheet.StatsPractice();
  EXPECT_FALSE(sheet.lblProgress().visible);
  sheet.ShowLifetimeSheet();
  sheet.ShowTournamentSheet();
  EXPECT_FALSE(sheet.lblProgress().visible);
  // Without a card to show (no hook), the lifetime sheet has no button.
  sheet_.ShowLifetimeSheet();
  EXPECT_FALSE(sheet_.lblProgress().visible);
}

}  // namespace
}  // namespace scoring
