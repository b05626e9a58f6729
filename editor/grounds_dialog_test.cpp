// The "New Season..." and "Replace Field Picture..." handlers on the
// headless platform: what the designer's choices write, and that a bad
// picture is a message and writes nothing.
#include "editor/grounds_dialog.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "editor/test_folder.h"
#include "platform/picture_decode.h"

namespace editor {
namespace {

using testing::OpenRig;

// Builds a w × h surface of colour `left` and repaints its right part with `right`; for an odd
// width the right part gets the extra column, and for 600 px columns 300 to 599 are `right`.
plat::Surface Halves(int w, int h, plat::Pixel left, plat::Pixel right) {
  plat::Surface s(w, h, left);
  plat::FillRect(s, plat::Rect{w / 2, 0, w - w / 2, h}, right);
  return s;
}

TEST(ReplaceFieldPicture, WritesTheFittedPictureWhereTheFieldIsReadAndShowsIt) {
  OpenRig rig;
  const plat::Pixel red = plat::Rgb(230, 20, 20), blue = plat::Rgb(20, 20, 230);
  // The 600 × 200 picture is 3:1, wider than the 2:1 field, so only 400 of its columns fit the
  // crop and the horizontal drag decides which 400.
  ASSERT_TRUE(plat::SaveJpeg(rig.folder.Path("photo.jpg"), Halves(600, 200, red, blue), 95));
  const std::string fieldBefore = rig.folder.Read("0f1.fld");
  rig.editor.mnuReplacePicture_Click();
  ASSERT_EQ(rig.editor.grounds.mode, GroundsDialog::Mode::ReplacePicture);
  rig.editor.grounds.pathText = rig.folder.Path("photo.jpg");
  rig.editor.cmdGroundsChoose_Click(0);
  ASSERT_TRUE(rig.editor.grounds.pictures[0].Loaded());
  // Dragging the preview far right shows the picture's left end: 300 of its 400 px red.
  rig.editor.grounds.DragShown(1000, 0);
  rig.editor.cmdGroundsOk_Click();
  EXPECT_FALSE(rig.editor.grounds.Open());
  EXPECT_TRUE(rig.platform.MessageBoxes().empty());
  plat::Surface written;
  // In the 1600 × 800 result the 300 red source columns become columns 0 to 1199, so 1100 and 1300
  // sit 100 px either side of the border at 1200; the tolerance of 12 allows for JPEG loss.
  ASSERT_TRUE(plat::LoadBmp(rig.folder.Path("0f1.bmp"), written, 1600, 800));
  EXPECT_LT(std::abs(plat::RedOf(written.Get(1100, 400)) - 230), 12);
  EXPECT_LT(std::abs(plat::BlueOf(written.Get(1300, 400)) - 230), 12);
  EXPECT_TRUE(rig.editor.display.HasPicture());
  EXPECT_EQ(rig.folder.Read("0f1.fld"), fieldBefore);  // the traps are untouched
  // Writing the picture leaves the editor's unsaved-changes flag off.
  EXPECT_FALSE(rig.editor.dirty);
}

TEST(ReplaceFieldPicture, ABadPictureIsAMessageAndWritesNothing) {
  OpenRig rig;
  // A folder with a picture's name, a text file with a picture's extension and a missing file must
  // each give exactly its own message, leave slot 0 empty and keep the window open.
  std::filesystem::create_directory(rig.folder.Path("holiday.png"));
  rig.folder.Write("notes.jpg", "Shopping list");
  const struct {
    const char* file;
    const char* says;
  } cases[] = {
      {"holiday.png", "holiday.png is a folder or a device, not a picture file."},
      {"notes.jpg", "notes.jpg is not a PNG, JPEG or BMP picture."},
      {"gone.bmp", "The picture gone.bmp is not there or cannot be opened."},
  };
  rig.editor.mnuReplacePicture_Click();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Cleared for each case so that the single expected message belongs to this choice alone.
    rig.platform.ClearLogs();
    rig.editor.grounds.pathText = rig.folder.Path(c.file);
    rig.editor.cmdGroundsChoose_Click(0);
    ASSERT_EQ(rig.platform.MessageBoxes().size(), 1u);
    EXPECT_EQ(rig.platform.MessageBoxes()[0].box.text, c.says);
    EXPECT_FALSE(rig.editor.grounds.pictures[0].Loaded());
    EXPECT_TRUE(rig.editor.grounds.Open());
  }
  rig.platform.ClearLogs();
  // The handler is called directly, past the window's disabled button, so the refusal must come
  // from the handler itself.
  rig.editor.cmdGroundsOk_Click();  // with no picture chosen
  ASSERT_EQ(rig.platform.MessageBoxes().size(), 1u);
  EXPECT_EQ(rig.platform.MessageBoxes()[0].box.text, "Choose a picture first.");
  EXPECT_FALSE(rig.folder.Exists("0f1.bmp"));
}

TEST(NewSeasonWindow, MakesTheSeasonAndListsItInTheEditor) {
  testing::TempFolder dir;
  dir.Write("0s.txt", "Summer\r\n");
  plat::HeadlessPlatform platform;
  // 0s.txt already names one season, so the new season takes index 1, and its files are expected
  // under the third folder, user/.
  TestFieldEditor editor(platform, plat::Folders(dir.Dir(), dir.Dir(), dir.Path("user/")));
  editor.Form_Load();
  ASSERT_TRUE(plat::SavePng(dir.Path("p.png"), Halves(320, 160, plat::kWhite, plat::kBlack)));
  editor.mnuNewSeason_Click();
  editor.grounds.name = "Garden";
  editor.grounds.pathText = dir.Path("p.png");
  // The 320 × 160 picture is already 2:1; choosing it for all five slots loads every slot, which
  // Make Season needs.
  for (int i = 0; i < 5; ++i) editor.cmdGroundsChoose_Click(i);
  editor.cmdGroundsOk_Click();
  EXPECT_FALSE(editor.grounds.Open());
  ASSERT_EQ(editor.seasons.names.size(), 2u);
  EXPECT_EQ(editor.seasons.names[1], "Garden");
  ASSERT_EQ(platform.MessageBoxes().size(), 1u);
  EXPECT_EQ(platform.MessageBoxes()[0].box.text,
            "The new season \"Garden\" is written to " + plat::DisplayPath(dir.Path("user/")) +
                ". Choose it in the season list to place its traps.");
  EXPECT_TRUE(dir.Exists("user/1f5.bmp"));
  EXPECT_TRUE(dir.Exists("user/1m.bmp"));
}

}  // namespace
}  // namespace editor
