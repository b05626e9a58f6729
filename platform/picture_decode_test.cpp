// Reading the pictures people bring: PNG, JPEG and BMP of any size, and
// every kind of bad file refused with its own sentence before decoding.
#include "platform/picture_decode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "formats/image_io.h"
#include "testing/hostile_files.h"
#include "testing/test_files.h"

namespace plat {
namespace {

// A picture whose colour tells where a pixel is: red across, green down.
Surface Ramp(int w, int h) {
  // x is divided by w - 1 so red reaches 255 at the last column, which needs w and h of at least
  // 2; at 301 wide, x = 150 gives 127.
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, Rgb(x * 255 / (w - 1), y * 255 / (h - 1), 90));
  return s;
}

std::string BytesOf(const std::string& path) { return testing::ReadFile(path); }

// Overwrites bytes in place, keeping the length; a patch holding zero bytes must come as a
// std::string with an explicit length, since a string_view built from a literal stops at its first
// zero.
std::string Patched(std::string bytes, std::size_t at, std::string_view with) {
  bytes.replace(at, with.size(), with);
  return bytes;
}

bool Near(Pixel a, Pixel b, int tolerance) {
  return std::abs(RedOf(a) - RedOf(b)) <= tolerance && std::abs(GreenOf(a) - GreenOf(b)) <= tolerance &&
         std::abs(BlueOf(a) - BlueOf(b)) <= tolerance;
}

TEST(PictureDecode, ReadsPngJpegAndBmpOfAnySize) {
  testing::TestFolder dir("picture-");
  const Surface ramp = Ramp(301, 97);
  ASSERT_TRUE(SavePng(dir.Path("a.png"), ramp));
  ASSERT_TRUE(SaveJpeg(dir.Path("a.jpg"), ramp, 95));
  ASSERT_TRUE(SaveBmp(dir.Path("a.bmp"), ramp));
  const struct {
    const char* name;
    int tolerance;  // JPEG is lossy
  } cases[] = {{"a.png", 0}, {"a.bmp", 0}, {"a.jpg", 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Surface got;
    ASSERT_EQ(DecodePicture(dir.Path(c.name), got), PictureStatus::Ok);
    ASSERT_EQ(got.Width(), 301);
    ASSERT_EQ(got.Height(), 97);
    // Opposite corners and the middle check both ramps from end to end.
    for (auto [x, y] : {std::pair{0, 0}, {150, 48}, {300, 96}, {20, 90}})
      EXPECT_TRUE(Near(got.Get(x, y), ramp.Get(x, y), c.tolerance)) << x << "," << y;
  }
}

TEST(PictureDecode, TransparencyLiesOverWhite) {
  testing::TestFolder dir("picture-");
  const Surface s(4, 1, Rgb(0, 0, 200));
  const std::uint8_t alpha[4] = {255, 0, 128, 255};
  // Alpha 0 must come out exactly white, and 128 within 1 of the rounded blend over white.
  ASSERT_TRUE(SavePng(dir.Path("a.png"), s, alpha));
  Surface got;
  ASSERT_EQ(DecodePicture(dir.Path("a.png"), got), PictureStatus::Ok);
  EXPECT_EQ(got.Get(0, 0), Rgb(0, 0, 200));
  EXPECT_EQ(got.Get(1, 0), kWhite);
  EXPECT_TRUE(Near(got.Get(2, 0), Rgb(127, 127, 227), 1));
}

// Every bad file is a status and a sentence naming it, decoded in a child
// killed after 20 s, and the surface keeps what it held.
TEST(PictureDecode, BadPicturesAreRefusedWithTheirReason) {
  testing::TestFolder dir("picture-");
  const Surface ramp = Ramp(64, 32);
  ASSERT_TRUE(SavePng(dir.Path("good.png"), ramp));
  ASSERT_TRUE(SaveJpeg(dir.Path("good.jpg"), ramp));
  ASSERT_TRUE(SaveBmp(dir.Path("good.bmp"), ramp));
  const std::string png = BytesOf(dir.Path("good.png")), jpg = BytesOf(dir.Path("good.jpg")),
                    bmp = BytesOf(dir.Path("good.bmp"));
  // The JPEG's frame header: its size follows the marker by 5 bytes.
  const std::size_t sof = jpg.find("\xFF\xC0");
  ASSERT_NE(sof, std::string::npos);
  // How the cuts are caught: a PNG cut in half has lost IEND, 20 bytes are too few for the PNG's
  // 33-byte header, and a halved BMP passes the header checks to fail in the bitmap reader; 9000 x
  // 10 is within the general limits but over the BMP's own.
  const struct {
    const char* name;
    std::string bytes;  // empty with `folder`: nothing written
    bool folder;
    PictureStatus status;
    const char* says;
  } cases[] = {
      {"png cut in half", png.substr(0, png.size() / 2), false, PictureStatus::Damaged, "is damaged or cut short."},
      {"png cut in its header", png.substr(0, 20), false, PictureStatus::Damaged, "is damaged or cut short."},
      {"jpeg cut in half", jpg.substr(0, jpg.size() / 2), false, PictureStatus::Damaged, "is damaged or cut short."},
      {"jpeg cut in its header", jpg.substr(0, 20), false, PictureStatus::Damaged, "is damaged or cut short."},
      {"bmp cut in half", bmp.substr(0, bmp.size() / 2), false, PictureStatus::Damaged, "is damaged or cut short."},
      {"png claiming 100000 x 100000", Patched(png, 16, std::string("\x00\x01\x86\xA0\x00\x01\x86\xA0", 8)), false,
       PictureStatus::TooLarge, "is too large"},
      {"jpeg claiming 65000 x 65000", Patched(jpg, sof + 5, "\xFD\xE8\xFD\xE8"), false, PictureStatus::TooLarge,
       "is too large"},
      {"bmp claiming 2147483647 wide", Patched(bmp, 18, "\xFF\xFF\xFF\x7F"), false, PictureStatus::TooLarge,
       "is too large"},
      {"bmp claiming 9000 x 10", Patched(bmp, 18, std::string("\x28\x23\x00\x00\x0A\x00\x00\x00", 8)), false,
       PictureStatus::TooLarge, "is too large"},
      {"text", "Field 1 - Meadow\r\n4\r\n", false, PictureStatus::NotAPicture, "is not a PNG, JPEG or BMP picture."},
      {"empty file", "", false, PictureStatus::NotAPicture, "is not a PNG, JPEG or BMP picture."},
      {"a folder", "", true, PictureStatus::NotAFile, "is a folder or a device, not a picture file."},
  };
  // Every case writes the same path, so remove_all clears whatever the last case left, a folder
  // included; the .jpg name does not matter since the kind comes from the first bytes.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.Path("bad.jpg");
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (c.folder) std::filesystem::create_directory(path);
    else testing::WriteFile(path, c.bytes);
    // The lambda runs in the child and returns an empty string only when status, untouched surface
    // and sentence are all right, otherwise a description of the first mismatch.
    const safety::Outcome out = testing::ReadHostile(testing::Hostile::Truncated, [&]() -> std::string {
      // Pre-filled so that a decode writing into it before failing would show.
      Surface kept(3, 3, kWhite);
      const PictureStatus st = DecodePicture(path, kept);
      if (st != c.status) return "status " + std::to_string(static_cast<int>(st));
      if (kept != Surface(3, 3, kWhite)) return "the surface changed";
      const std::string message = PictureFailureMessage(st, "bad.jpg");
      if (message.find("bad.jpg") == std::string::npos || message.find(c.says) == std::string::npos)
        return "message: " + message;
      return "";
    });
    ASSERT_TRUE(out.ran) << out.report;
    EXPECT_EQ(out.report, "");
  }
  // Missing is checked outside the loop, on a path never written.
  Surface none;
  EXPECT_EQ(DecodePicture(dir.Path("not-there.png"), none), PictureStatus::Missing);
}

}  // namespace
}  // namespace plat
