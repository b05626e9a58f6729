// The DejaVu faces found among the system's fonts by family and style, and
// nothing but them: a font configuration that lacks a face gives no near
// match in its place.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "testing/failing_disk.h"
#include "testing/test_files.h"
#include "platform/text.h"

namespace plat {
namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

struct FaceCase {
  FontFace face;
  const char* file;
};
constexpr FaceCase kFaces[] = {
    {FontFace::Sans, "DejaVuSans.ttf"},           {FontFace::SansBold, "DejaVuSans-Bold.ttf"},
    {FontFace::Serif, "DejaVuSerif.ttf"},         {FontFace::SerifBold, "DejaVuSerif-Bold.ttf"},
    {FontFace::SerifItalic, "DejaVuSerif-Italic.ttf"}, {FontFace::SansMono, "DejaVuSansMono.ttf"},
};

TEST(SystemFonts, EachFaceIsItsOwnDejaVuFile) {
  for (const FaceCase& c : kFaces) {
    const std::string path = SystemFontFile(c.face);
    EXPECT_EQ(FileName(path), c.file) << path;
    EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;
  }
  EXPECT_TRUE(TextRenderer().Ok());
}

// With a font configuration that holds the plain sans face alone, that face
// is found, every other face is missing rather than matched to it, and text
// in any face still draws (in the plain face).
TEST(SystemFonts, AMissingFaceIsNoMatch) {
  const std::string sans = SystemFontFile(FontFace::Sans);
  ASSERT_FALSE(sans.empty());
  const testing::TestFolder folder("pellory-fonts");
  std::filesystem::create_directories(folder.Path("fonts"));
  std::filesystem::copy_file(sans, folder.Path("fonts/DejaVuSans.ttf"));
  testing::WriteFile(folder.Path("fonts.conf"),
                     "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
                     "<dir>" + folder.Path("fonts") + "</dir>\n<cachedir>" + folder.Path("cache") +
                         "</cachedir>\n</fontconfig>\n");
  const safety::Outcome out = safety::InWatchedChild(20, false, [&]() -> std::string {
    setenv("FONTCONFIG_FILE", folder.Path("fonts.conf").c_str(), 1);
    if (!FcInitReinitialize()) return "the font configuration did not load";
    for (const FaceCase& c : kFaces) {
      const std::string found = SystemFontFile(c.face);
      const std::string want = c.face == FontFace::Sans ? folder.Path("fonts/DejaVuSans.ttf") : "";
      if (found != want) return std::string(c.file) + " gave \"" + found + "\"";
    }
    TextRenderer system;
    if (system.MeasureWidth("Pull!", TextStyle{FontFace::SerifBold, 20}) <= 0) return "no width in the plain face";
    return "";
  });
  ASSERT_TRUE(out.ran) << out.report;
  EXPECT_EQ(out.report, "");
}

}  // namespace
}  // namespace plat
