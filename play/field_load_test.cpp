// Loading the field to play, and the blinds wipe.
#include <filesystem>

#include "play/test_fixture.h"
#include "layout/picture_sizes.h"

namespace play::testing {
namespace {

// The message every field-file failure produces, whether the file is empty, missing, claims too
// many traps or is cut off; the whole text is compared.
constexpr const char* kFailure =
    "There is no valid Data File for Field 1  The Field may not be installed. Try rebuilding the field "
    "file using the Editor.  Please consult the help file.";

class FieldLoadTest : public EngineTest {};

// A good load hides and empties the menu layer, fills four traps from the test field, puts the
// view at 500,300, clears stopRequested and shows picMain without any message box.
TEST_F(FieldLoadTest, LoadsTrapsAndPictureAndLeavesTheMenu) {
  ps().fieldNumber = 1;
  ps().stopRequested = kTrue;
  menu_.SetPicture(plat::Surface(640, 480, plat::kWhite));
  EXPECT_TRUE(engine_.LoadField());
  EXPECT_EQ(ps().trapCount, 4);
  EXPECT_EQ(ps().traps[2], TestField().traps[2]);
  EXPECT_EQ(ps().scrollX, 500);
  EXPECT_EQ(ps().scrollY, 300);
  EXPECT_EQ(ps().stopRequested, 0);
  EXPECT_FALSE(menu_.visible);
  EXPECT_FALSE(menu_.HasPicture());
  EXPECT_TRUE(engine_.picMain().visible);
  EXPECT_EQ(engine_.picMask().Canvas().Get(123, 456), SyntheticField().Get(123, 456));
  EXPECT_TRUE(platform_.MessageBoxes().empty());
}

// Unlike kFailure, this text names the picture file rather than the field number.
constexpr const char* kPictureFailure = "Field picture 0f1.bmp is missing or unreadable.";

// A field picture whose header claims 60000 x 60000 pixels.
std::string AbsurdPicture(const std::string& path) {
  std::string bytes = plat::testing::ReadFile(path);
  // The eight bytes at offset 18 are the BMP header's width and height, each a little-endian
  // 32-bit value; 0xEA60 is 60000.
  bytes.replace(18, 8, std::string("\x60\xEA\x00\x00\x60\xEA\x00\x00", 8));
  return bytes;
}

// Each case first loads the good field, then sets marker values, damages one file and checks that
// the failed load changed none of the markers.
TEST_F(FieldLoadTest, EveryFailureNamesWhatFailedAndPlayKeepsWhatItHad) {
  const struct {
    const char* name;
    std::function<void()> damage;
    const char* says;
  } cases[] = {
      {"empty field file", [this] { WriteFile(folder_ + "0f1.fld", ""); }, kFailure},
      {"no field file", [this] { std::filesystem::remove(folder_ + "0f1.fld"); }, kFailure},
      {"five traps", [this] { WriteFile(folder_ + "0f1.fld", "Field 1\r\n5\r\n"); }, kFailure},
      {"cut-off trap", [this] { WriteFile(folder_ + "0f1.fld", "Field 1\r\n2\r\n---> Trap #0\r\n1\r\n2\r\n"); },
       kFailure},
      {"no picture", [this] { std::filesystem::remove(folder_ + "0f1.bmp"); }, kPictureFailure},
      {"picture of the wrong size", [this] { plat::SaveBmp(folder_ + "0f1.bmp", plat::Surface(layout::kScreenWidth, layout::kScreenHeight)); },
       kPictureFailure},
      {"picture claiming 60000 x 60000",
       [this] { WriteFile(folder_ + "0f1.bmp", AbsurdPicture(folder_ + "0f1.bmp")); }, kPictureFailure},
      {"picture cut off",
       [this] { WriteFile(folder_ + "0f1.bmp", plat::testing::ReadFile(folder_ + "0f1.bmp").substr(0, 20)); },
       kPictureFailure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ps().fieldNumber = 1;
    fld::WriteFieldFile(folder_ + "0f1.fld", TestField());
    plat::SaveBmp(folder_ + "0f1.bmp", SyntheticField());
    // The good load puts the synthetic picture into picMask, so the check at the end of the loop
    // can show that the failure kept it.
    ASSERT_TRUE(engine_.LoadField());
    ps().stopRequested = kTrue;
    // A successful load would reset these to 0 and 500, so 77 and kTrue show that nothing past the
    // failure ran.
    ps().scrollX = 77;
    c.damage();
    platform_.ClearLogs();
    EXPECT_FALSE(engine_.LoadField());
    ASSERT_EQ(platform_.MessageBoxes().size(), 1u);
    EXPECT_EQ(platform_.MessageBoxes()[0].box.text, c.says);
    EXPECT_EQ(platform_.MessageBoxes()[0].box.title, "Pellory");
    // Only an upper bound is checked, since trap records read before the failure may stay in
    // memory.
    EXPECT_LE(ps().trapCount, 4);
    EXPECT_EQ(ps().scrollX, 77);
    EXPECT_EQ(ps().stopRequested, kTrue);
    // LoadField clears the busy cursor before the message on both failure paths.
    EXPECT_FALSE(platform_.Cursor().busy);
    EXPECT_EQ(engine_.picMask().Canvas().Get(123, 456), SyntheticField().Get(123, 456));
  }
}

// A practice whose field does not load has nothing to be played over: it
// ends after the message, before the calibration takes the mouse.
TEST_F(FieldLoadTest, APracticeOnAFieldThatDoesNotLoadEndsAfterItsMessage) {
  const struct {
    const char* name;
    std::function<void()> damage;
    const char* says;
  } cases[] = {
      {"picture claiming 60000 x 60000",
       [this] { WriteFile(folder_ + "0f1.bmp", AbsurdPicture(folder_ + "0f1.bmp")); }, kPictureFailure},
      {"no field file", [this] { std::filesystem::remove(folder_ + "0f1.fld"); }, kFailure},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fld::WriteFieldFile(folder_ + "0f1.fld", TestField());
    plat::SaveBmp(folder_ + "0f1.bmp", SyntheticField());
    c.damage();
    // With no picture in picMask, nothing from an earlier load could be played over.
    engine_.picMask().RemovePicture();  // as a play view leaves it
    platform_.ClearLogs();
    platform_.SetYieldLimit(5000);
    EXPECT_FALSE(engine_.PlayPractice(1));
    ASSERT_EQ(platform_.MessageBoxes().size(), 1u);
    EXPECT_EQ(platform_.MessageBoxes()[0].box.text, c.says);
    // The cursor is not confined, its counter is non-negative and play is inactive, so the
    // calibration never took the mouse.
    EXPECT_FALSE(platform_.Cursor().confined);
    EXPECT_GE(platform_.Cursor().counter, 0);
    EXPECT_EQ(ps().playActive, 0);
  }
}

// The field file and the field picture are each the user's copy when there
// is one; a damaged user's copy is reported, never passed over.
TEST_F(FieldLoadTest, TheUsersCopiesComeFirst) {
  enum Where { kInstalled, kUser, kBoth, kNeither };
  fld::FieldData mine = TestField();
  // The user's field differs in traps[0].x and the user's picture is a flat colour, so the result
  // shows which copy was read.
  mine.traps[0].x = 400;
  const plat::Surface userPicture(1600, 800, plat::Rgb(200, 10, 10));
  std::filesystem::create_directories(UserFolder());
  for (const bool picture : {false, true}) {
    for (const Where where : {kInstalled, kUser, kBoth, kNeither}) {
      SCOPED_TRACE(std::string(picture ? "picture " : "field file ") + std::to_string(where));
      const std::string name = picture ? "0f1.bmp" : "0f1.fld";
      fld::WriteFieldFile(folder_ + "0f1.fld", TestField());
      plat::SaveBmp(folder_ + "0f1.bmp", SyntheticField());
      // Each pass begins with no user copies and fresh installed copies of both files.
      for (const char* n : {"0f1.fld", "0f1.bmp"}) std::filesystem::remove(UserFolder() + n);
      if (where == kUser || where == kNeither) std::filesystem::remove(folder_ + name);
      if (where == kUser || where == kBoth) {
        if (picture) plat::SaveBmp(UserFolder() + name, userPicture); else fld::WriteFieldFile(UserFolder() + name, mine);
      }
      platform_.ClearLogs();
      ps().fieldNumber = 1;
      // With either copy present the load succeeds; with neither there is one message.
      EXPECT_EQ(engine_.LoadField(), where != kNeither);
      EXPECT_EQ(platform_.MessageBoxes().size(), where == kNeither ? 1u : 0u);
      if (where == kNeither) continue;
      const bool users = where == kUser || where == kBoth;
      if (picture)
        EXPECT_EQ(engine_.picMask().Canvas().Get(123, 456), (users ? userPicture : SyntheticField()).Get(123, 456));
      else
        EXPECT_EQ(ps().traps[0].x, users ? 400 : TestField().traps[0].x);
    }
  }
  // A count of seven with no trap records is a damaged user copy. The installed field file still
  // exists but must not be used instead. The last pass removed the installed picture, but the
  // field file is checked first, so kFailure is still the expected text.
  WriteFile(UserFolder() + "0f1.fld", "Field 1\r\n7\r\n");
  platform_.ClearLogs();
  EXPECT_FALSE(engine_.LoadField());
  ASSERT_EQ(platform_.MessageBoxes().size(), 1u);
  EXPECT_EQ(platform_.MessageBoxes()[0].box.text, kFailure);
}

TEST_F(FieldLoadTest, BlindsWipeClosesRowByRowWithTheTargetDisabled) {
  menu_.SetPicture(plat::Surface(640, 480, plat::kWhite));
  bool enabledDuring = false;
  // Records whether the menu was ever enabled during any event pass of the wipe.
  platform_.SetYieldHook([&] { enabledDuring = enabledDuring || menu_.enabled; });
  // Counts are taken before the wipe, so only the wipe's yields and clock time are measured.
  const long yields = platform_.Yields();
  const double start = platform_.Clock();
  engine_.BlindsWipe(menu_);
  EXPECT_EQ(platform_.Yields() - yields, 481);  // one event pass per row, rows 0..480
  EXPECT_FALSE(enabledDuring);
  EXPECT_TRUE(menu_.enabled);
  // 481 rows at 45 per second come to about 10.69 s.
  EXPECT_NEAR(platform_.Clock() - start, 481 / 45.0 + 0.04, 1e-6);  // four pauses of 0.01 s
  // After the wipe, every row holds the wipe colour at both its left and right edge.
  for (int y = 0; y < 480; ++y) {
    ASSERT_EQ(menu_.Pixels().Get(0, y), plat::Rgb(10, 20, 30)) << y;
    ASSERT_EQ(menu_.Pixels().Get(639, y), plat::Rgb(10, 20, 30)) << y;
  }
}

}  // namespace
}  // namespace play::testing
