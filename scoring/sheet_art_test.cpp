// The sheets over the real artwork (when the build has generated it): the
// figures land on plain paper of the same colour as the font's cells, so
// no glyph shows a box, and each sheet writes its figures there. Also writes
// the sheets to PNG in the build's shots folder for looking at.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "field/asset_names.h"
#include "layout/screen_layout.h"
#include "formats/image_io.h"
#include "scoring/sheet_fixture.h"
#include "layout/picture_sizes.h"

namespace scoring {
namespace {

class RealArt : public testing::SheetTest {
 protected:
  void SetUp() override {
    const std::string bin = std::string(PEL_BIN_DIR) + "/";
    if (!plat::LoadBmp(bin + fld::kSpriteSheet, font_, layout::kSheetWidth, layout::kSheetHeight) ||
        !plat::LoadBmp(bin + fld::kStatsPicture, picture_, layout::kSheetScreenWidth, layout::kSheetScreenHeight))
      GTEST_SKIP() << "the artwork has not been generated into " << bin;
    engine_.SetArt(font_, plat::Surface(layout::kScreenWidth, layout::kScreenHeight));
    sheet_.picStats().SetPicture(picture_);
    const char* names[4] = {"Anna Smith", "Bob Wright", "", "Quentin Xavier-Jones"};
    for (int r = 0; r < 4; ++r) {
      const std::string section = "Player" + std::to_string(r);
      if (*names[r]) plat::WriteSetting(ini_, section, "Name", names[r]);
      plat::WriteSetting(ini_, section, "Thrown", 1250L * (r + 1));
      plat::WriteSetting(ini_, section, "Hit", 700L * (r + 1) + 111 * r);
      Slot(r).SetName(*names[r] ? names[r] : "No Shooter");
    }
  }

  // Every pixel of the rectangle is the font's paper.
  void ExpectPaper(const plat::Rect& r, const char* what) {
    const plat::Pixel paper = font_.Get(80, 958);  // the corner of the "A" cell
    int off = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) off += picture_.Get(x, y) != paper;
    EXPECT_EQ(off, 0) << what << ": pixels that are not the font's paper";
  }

  // Pixels of the rectangle on the sheet as drawn that are not the font's
  // paper: a figure or name written there.
  int InkIn(const plat::Rect& r) {
    const plat::Pixel paper = font_.Get(80, 958);
    int ink = 0;
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) ink += Canvas().Get(x, y) != paper;
    return ink;
  }

  // Writes the sheet as drawn into the build's shots folder for looking at.
  void Shot(const char* name) {
    const std::filesystem::path dir = std::filesystem::path(PEL_BIN_DIR).parent_path() / "tests" / "shots";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(plat::SavePng((dir / name).string(), Canvas()));
  }

  plat::Surface font_, picture_;
};

TEST_F(RealArt, FiguresSitOnPlainPaperAndTheSheetsArePainted) {
  // Where each row's figures go, as wide as the widest figure that fits.
  ExpectPaper({320, 40, 10 * 14, 14}, "title");
  for (int r = 0; r < 4; ++r) {
    const int dy = 70 * r;
    ExpectPaper({166, 63 + dy, 25 * 14, 14}, "name");
    ExpectPaper({190, 87 + dy, 3 * 14, 14}, "percentage");
    ExpectPaper({446, 90 + dy, 5 * 14, 14}, "thrown");
    ExpectPaper({446, 113 + dy, 5 * 14, 14}, "hit");
    ExpectPaper({206, 113 + dy, 8 * 12, 14}, "class");
  }
  ExpectPaper(layout::screen::kStatsStatus, "printing status");
  // Each sheet writes its figures onto that paper.
  engine_.State().currentShooter = 1;
  Slot(1).thrown = 25;
  Slot(1).hit = 17;
  sheet_.StatsPractice();
  EXPECT_GT(InkIn({446, 90 + 70, 5 * 14, 14}), 0) << "practice: thrown";
  EXPECT_GT(InkIn({446, 113 + 70, 5 * 14, 14}), 0) << "practice: hit";
  Shot("scoring-practice.png");
  sheet_.picStats().Cls();
  sheet_.ShowLifetimeSheet();
  for (int r : {0, 1, 3}) EXPECT_GT(InkIn({166, 63 + 70 * r, 25 * 14, 14}), 0) << "lifetime: name " << r;
  EXPECT_GT(InkIn({446, 90 + 70 * 3, 5 * 14, 14}), 0) << "lifetime: thrown";
  Shot("scoring-lifetime.png");
  sheet_.picStats().Cls();
  ticked_ = {true, false, true, true};
  for (int r = 0; r < 4; ++r) {
    Slot(r).thrown = 50;
    Slot(r).hit = static_cast<std::int32_t>(30 + 6 * r);
  }
  sheet_.ShowTournamentSheet();
  EXPECT_GT(InkIn({446, 90, 5 * 14, 14}), 0) << "tournament: thrown";
  Shot("scoring-tournament.png");
}

}  // namespace
}  // namespace scoring
