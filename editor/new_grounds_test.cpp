// New grounds from the designer's own pictures: fitting a picture of any
// size to the world, and a new season made from PNG and JPEG files that the
// game then lists and plays.
#include "editor/new_grounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "field/season_list.h"
#include "formats/image_io.h"
#include "platform/picture_decode.h"
#include "testing/test_files.h"
#include "play/test_fixture.h"

namespace editor {
namespace {

TEST(PictureFit, TheCropCoversTheFrameWherePlaced) {
  const struct {
    int srcW, srcH;
    CropPlace place;
    SourceWindow want;
  } cases[] = {
      {3200, 800, {0.5f, 0.5f}, {800, 0, 1600, 800}},      // wide: the middle
      {3200, 800, {0, 0.5f}, {0, 0, 1600, 800}},           // its left edge
      {3200, 800, {1, 0.5f}, {1600, 0, 1600, 800}},        // its right edge
      {3200, 800, {7, -3}, {1600, 0, 1600, 800}},          // clamped
      {1000, 1000, {0.5f, 0}, {0, 0, 1000, 500}},          // tall: the top
      {1000, 1000, {0.5f, 0.25f}, {0, 125, 1000, 500}},
      {400, 200, {0.2f, 0.8f}, {0, 0, 400, 200}},          // already 2:1, enlarged whole
      {6000, 4000, {0.5f, 0.5f}, {0, 500, 6000, 3000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.srcW) + " x " + std::to_string(c.srcH));
    const SourceWindow w = CoverWindow(c.srcW, c.srcH, 1600, 800, c.place);
    EXPECT_NEAR(w.x, c.want.x, 1e-6);
    EXPECT_NEAR(w.y, c.want.y, 1e-6);
    EXPECT_NEAR(w.w, c.want.w, 1e-6);
    EXPECT_NEAR(w.h, c.want.h, 1e-6);
  }
}

TEST(PictureFit, ShrinkingAveragesEverySourcePixelByItsArea) {
  // Three columns into two: each target px covers one and a half source px.
  plat::Surface stripes(3, 1);
  stripes.Set(1, 0, plat::kWhite);
  plat::Surface two(2, 1);
  ResampleWindow(stripes, SourceWindow{0, 0, 3, 1}, two);
  EXPECT_EQ(two.Get(0, 0), plat::Rgb(85, 85, 85));
  EXPECT_EQ(two.Get(1, 0), plat::Rgb(85, 85, 85));
  // A one-pixel checkerboard halved is an even grey everywhere (dropping rows
  // and columns would leave it all black or all white).
  plat::Surface checker(3200, 1600);
  for (int y = 0; y < 1600; ++y)
    for (int x = 0; x < 3200; ++x) checker.Set(x, y, (x + y) % 2 ? plat::kWhite : plat::kBlack);
  plat::Surface fitted;
  FitPicture(checker, CropPlace{}, 1600, 800, fitted);
  ASSERT_EQ(fitted.Width(), 1600);
  ASSERT_EQ(fitted.Height(), 800);
  for (auto [x, y] : {std::pair{0, 0}, {799, 399}, {1599, 799}, {3, 700}})
    EXPECT_NEAR(plat::RedOf(fitted.Get(x, y)), 128, 1) << x << "," << y;
}

TEST(PictureFit, EnlargingKeepsFlatColoursAndBlendsEdges) {
  plat::Surface halves(2, 1, plat::kBlack);
  halves.Set(1, 0, plat::kWhite);
  plat::Surface wide(8, 1);
  ResampleWindow(halves, SourceWindow{0, 0, 2, 1}, wide);
  EXPECT_EQ(wide.Get(0, 0), plat::kBlack);
  EXPECT_EQ(wide.Get(7, 0), plat::kWhite);
  for (int x = 1; x < 8; ++x) EXPECT_GE(plat::RedOf(wide.Get(x, 0)), plat::RedOf(wide.Get(x - 1, 0)));
  EXPECT_GT(plat::RedOf(wide.Get(4, 0)), 0);
  EXPECT_LT(plat::RedOf(wide.Get(3, 0)), 255);
}

TEST(PictureFit, DraggingMovesThePictureWithThePointerUpToItsEdges) {
  // 3200 x 800 shown in a 320 x 160 frame: 5 source px per frame px, 1600 spare.
  CropPlace p{0.5f, 0.5f};
  p = DragCrop(p, 3200, 800, 320, 160, 16, 50);  // right: more of the left shows
  EXPECT_NEAR(p.x, (800 - 80) / 1600.0, 1e-5);
  EXPECT_EQ(p.y, 0.5f);  // no spare height: unchanged
  p = DragCrop(p, 3200, 800, 320, 160, 1000, 0);
  EXPECT_EQ(p.x, 0.0f);
  p = DragCrop(p, 3200, 800, 320, 160, -1000, 0);
  EXPECT_EQ(p.x, 1.0f);
}

TEST(ChoosePicture, KeepsALargePictureAtTwiceTheFieldsNeedAndFitsItAlike) {
  plat::testing::TestFolder dir("fit-");
  plat::Surface ramp(4000, 3000);
  for (int y = 0; y < 3000; ++y)
    for (int x = 0; x < 4000; ++x) ramp.Set(x, y, plat::Rgb(x * 255 / 3999, y * 255 / 2999, 60));
  ASSERT_TRUE(plat::SavePng(dir.Path("big.png"), ramp));
  ChosenPicture pic;
  ASSERT_EQ(ChoosePicture(dir.Path("big.png"), pic), "");
  EXPECT_EQ(pic.source.Width(), 3200);  // 4000 x 3000 covers 1600 x 800 at 0.4: kept at 0.8
  EXPECT_EQ(pic.source.Height(), 2400);
  EXPECT_EQ(pic.proxy.Width(), kProxyWidth);
  pic.crop = CropPlace{0.5f, 0.3f};
  const plat::Surface kept = FittedField(pic);
  plat::Surface direct;
  FitPicture(ramp, pic.crop, 1600, 800, direct);
  for (auto [x, y] : {std::pair{0, 0}, {800, 400}, {1599, 799}, {37, 512}})
    for (int c = 0; c < 3; ++c) {
      const int shift = 16 - 8 * c;
      EXPECT_NEAR((kept.Get(x, y) >> shift) & 255, (direct.Get(x, y) >> shift) & 255, 1) << x << "," << y;
    }
}

// A picture of two colours, left and right halves, so where a crop fell can
// be read from the fitted field.
plat::Surface Halves(int w, int h, plat::Pixel left, plat::Pixel right) {
  plat::Surface s(w, h, left);
  plat::FillRect(s, plat::Rect{w / 2, 0, w - w / 2, h}, right);
  return s;
}

class NewSeasonTest : public play::testing::EngineTest {
 protected:
  plat::Folders Folders() const { return plat::Folders(folder_, folder_, UserFolder()); }
  std::string Made(const std::string& name) const { return folder_ + "made/" + name; }
};

TEST_F(NewSeasonTest, MadeFromPngAndJpegFilesTheGameListsAndPlaysIt) {
  plat::testing::WriteFile(folder_ + "0s.txt", "High Summer\r\n");
  std::filesystem::create_directories(folder_ + "made");
  // Five pictures of different sizes and shapes, PNG and JPEG.
  const plat::Pixel red = plat::Rgb(220, 30, 30), blue = plat::Rgb(30, 30, 220);
  ASSERT_TRUE(plat::SavePng(Made("1.png"), Halves(400, 100, red, blue)));   // 4:1, cropped at the sides
  ASSERT_TRUE(plat::SaveJpeg(Made("2.jpg"), Halves(300, 300, red, blue)));  // square
  ASSERT_TRUE(plat::SavePng(Made("3.png"), Halves(64, 32, red, blue)));     // enlarged
  ASSERT_TRUE(plat::SaveJpeg(Made("4.jpg"), Halves(2000, 900, red, blue)));
  ASSERT_TRUE(plat::SavePng(Made("5.png"), Halves(90, 200, red, blue)));    // tall
  std::array<ChosenPicture, 5> pics;
  for (int i = 0; i < 5; ++i) {
    const std::string name = std::to_string(i + 1) + (i == 1 || i == 3 ? ".jpg" : ".png");
    ASSERT_EQ(ChoosePicture(Made(name), pics[static_cast<std::size_t>(i)]), "");
  }
  pics[0].crop.x = 0;  // field 1 shows the left (red) end of its wide picture
  NewSeasonPlan plan;
  plan.name = "My Own\r\nGround";
  plan.trapSeason = 0;
  for (std::size_t i = 0; i < 5; ++i) plan.pictures[i] = &pics[i];

  const BuildResult r = BuildSeason(Folders(), plan, platform_.Text());
  ASSERT_EQ(r.error, "");
  ASSERT_EQ(r.season, 1);
  // The game's season list has it at once, under its one-line name.
  const fld::SeasonList list = fld::LoadSeasonList(Folders(), 0);
  ASSERT_EQ(list.names.size(), 2u);
  EXPECT_EQ(list.names[1], "My Own  Ground");
  plat::Surface menu;
  EXPECT_TRUE(plat::LoadBmp(UserFolder() + "1m.bmp", menu, 640, 480));
  // Its fields play: the traps of season 0's field 1, the fitted picture.
  ps().seasonNumber = 1;
  ps().fieldNumber = 1;
  ASSERT_TRUE(engine_.LoadField());
  EXPECT_TRUE(platform_.MessageBoxes().empty());
  EXPECT_EQ(ps().trapCount, play::testing::TestField().trapCount);
  EXPECT_EQ(ps().traps[3], play::testing::TestField().traps[3]);
  plat::Surface field1;
  ASSERT_TRUE(plat::LoadBmp(UserFolder() + "1f1.bmp", field1, 1600, 800));
  EXPECT_EQ(field1.Get(1500, 400), red);  // the crop's left end: all red
  std::string bytes;
  fld::FieldData saved;
  ASSERT_EQ(fld::ReadFileBytes(UserFolder() + "1f1.fld", bytes), fld::ReadStatus::Ok);
  ASSERT_EQ(fld::ParseEditorField(bytes, saved), fld::ReadStatus::Ok);
  EXPECT_EQ(saved.caption, "Field 1 - My Own  Ground");
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE(n);
    plat::Surface pic;
    ASSERT_TRUE(plat::LoadBmp(UserFolder() + fld::FieldPictureName(1, n), pic, 1600, 800));
    // Every other picture is cropped in the middle: red left, blue right.
    if (n > 1) {
      EXPECT_LT(std::abs(plat::RedOf(pic.Get(100, 400)) - 220), 12);
      EXPECT_LT(std::abs(plat::BlueOf(pic.Get(1500, 400)) - 220), 12);
    }
  }
  // The next one takes the next number.
  EXPECT_EQ(NextFreeSeason(Folders()), 2);
}

TEST_F(NewSeasonTest, NothingIsWrittenWithoutANameEveryPictureOrRoom) {
  plat::testing::WriteFile(folder_ + "0s.txt", "High Summer\r\n");
  std::filesystem::create_directories(folder_ + "made");
  ASSERT_TRUE(plat::SavePng(Made("a.png"), plat::Surface(40, 20, plat::kWhite)));
  ChosenPicture good, bad;
  ASSERT_EQ(ChoosePicture(Made("a.png"), good), "");
  plat::testing::WriteFile(Made("b.png"), "not a picture");
  EXPECT_EQ(ChoosePicture(Made("b.png"), bad), "b.png is not a PNG, JPEG or BMP picture.");
  EXPECT_FALSE(bad.Loaded());
  NewSeasonPlan plan;
  plan.name = "Fine";
  plan.pictures = {&good, &good, &bad, &good, &good};
  EXPECT_EQ(BuildSeason(Folders(), plan, platform_.Text()).error, "Choose a picture for field 3.");
  plan.pictures[2] = &good;
  plan.name = " \r\n ";
  EXPECT_EQ(BuildSeason(Folders(), plan, platform_.Text()).error, "Give the new season a name.");
  EXPECT_FALSE(std::filesystem::exists(UserFolder()));
  // Seasons 0..10 all taken.
  for (int s = 1; s <= fld::kMaxSeason; ++s) plat::testing::WriteFile(folder_ + fld::SeasonNameFile(s), "S\r\n");
  plan.name = "Fine";
  EXPECT_EQ(BuildSeason(Folders(), plan, platform_.Text()).error,
            "There is no room for another season: season numbers go up to 10.");
  EXPECT_FALSE(std::filesystem::exists(UserFolder()));
}

}  // namespace
}  // namespace editor
