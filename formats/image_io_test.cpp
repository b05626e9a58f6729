/*
 * Tests the bitmap decoder on hand-built files and checks the bitmap and PNG writers on disk.
 * MakeBmp lays out a 14-byte file header and a 40-byte info header over the given palette and row
 * bytes, and the failure cases patch single header bytes by offset to break one field at a time.
 * The writer tests save surfaces into a temporary folder, then either load them back or inspect
 * the exact bytes. Pixels compare as 0xRRGGBB values.
 */
#include "formats/image_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "testing/test_files.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

// Appends `v` little-endian, using only its low `bytes` bytes.
void Le(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 255));
}

// A BMP with a 40-byte info header; `pixels` are the rows exactly as stored.
std::string MakeBmp(int w, int h, int bpp, int compression, const std::string& palette, const std::string& pixels) {
  std::string s = "BM";
  // The pixel data begins after the 54 header bytes and the palette.
  const std::uint32_t off = 54 + static_cast<std::uint32_t>(palette.size());
  Le(s, off + static_cast<std::uint32_t>(pixels.size()), 4);
  Le(s, 0, 4);
  Le(s, off, 4);
  Le(s, 40, 4);
  Le(s, static_cast<std::uint32_t>(w), 4);
  Le(s, static_cast<std::uint32_t>(h), 4);
  Le(s, 1, 2);
  Le(s, static_cast<std::uint32_t>(bpp), 2);
  Le(s, static_cast<std::uint32_t>(compression), 4);
  Le(s, static_cast<std::uint32_t>(pixels.size()), 4);
  Le(s, 2835, 4);
  Le(s, 2835, 4);
  // The colours-used field counts four-byte palette entries.
  Le(s, static_cast<std::uint32_t>(palette.size() / 4), 4);
  Le(s, 0, 4);
  return s + palette + pixels;
}

std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

// Palette entries are blue, green, red, 0.
const std::string kPalette = Bytes({0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0});  // red green blue white

// Copies the pixels in Data() order, which the expected lists follow.
std::vector<Pixel> PixelsOf(const Surface& s) { return std::vector<Pixel>(s.Data(), s.Data() + s.Width() * s.Height()); }

bool Load(const std::string& bytes, Surface& out, int w = 0, int h = 0) {
  return LoadBmpFromMemory(bytes.data(), bytes.size(), out, w, h);
}

// In the 8-bit case each 3-pixel row pads to four bytes and the bottom row is stored first:
// indices 2,3,0 give blue, white, red on the bottom, and 0,1,2 give red, green, blue on top.
TEST(LoadBmp, ReadsEveryDepthIntoOurPixels) {
  struct Case {
    const char* name;
    std::string file;
    int w, h;
    std::vector<Pixel> want;  // top row first
  } cases[] = {
      {"8-bit, bottom-up", MakeBmp(3, 2, 8, 0, kPalette, Bytes({2, 3, 0, 0, 0, 1, 2, 0})), 3, 2,
       {0xFF0000, 0x00FF00, 0x0000FF, 0x0000FF, 0xFFFFFF, 0xFF0000}},
      {"4-bit", MakeBmp(3, 1, 4, 0, kPalette, Bytes({0x13, 0x20, 0, 0})), 3, 1, {0x00FF00, 0xFFFFFF, 0x0000FF}},
      {"1-bit across a byte", MakeBmp(9, 1, 1, 0, Bytes({0, 0, 0, 0, 255, 255, 255, 0}), Bytes({0xA0, 0x80, 0, 0})),
       9, 1, {0xFFFFFF, 0, 0xFFFFFF, 0, 0, 0, 0, 0, 0xFFFFFF}},
      {"16-bit 5-5-5", MakeBmp(2, 1, 16, 0, "", Bytes({0x00, 0x7C, 0x1F, 0x00})), 2, 1, {0xFF0000, 0x0000FF}},
      {"24-bit", MakeBmp(1, 2, 24, 0, "", Bytes({0x56, 0x34, 0x12, 0, 1, 2, 3, 0})), 1, 2, {0x030201, 0x123456}},
      {"32-bit, top-down", MakeBmp(2, -1, 32, 0, "", Bytes({0x56, 0x34, 0x12, 0xFF, 3, 2, 1, 0})), 2, 1,
       {0x123456, 0x010203}},
      {"8-bit run-length", MakeBmp(2, 2, 8, 1, kPalette, Bytes({2, 1, 0, 0, 1, 2, 1, 3, 0, 1})), 2, 2,
       {0x0000FF, 0xFFFFFF, 0x00FF00, 0x00FF00}},
  };
  // The run-length case: (2,1) paints two green pixels on the bottom row, (0,0) ends the line,
  // (1,2) and (1,3) give one blue and one white pixel on the top row, and (0,1) closes the bitmap.
  for (const auto& c : cases) {
    Surface s;
    ASSERT_TRUE(Load(c.file, s)) << c.name;
    // In the 1-bit case the highest bit is the leftmost pixel: 0xA0 and then 0x80 give white,
    // black, white, five blacks, and white for the ninth pixel.
    EXPECT_EQ(s.Width(), c.w) << c.name;
    EXPECT_EQ(s.Height(), c.h) << c.name;
    // The 16-bit words are little-endian: 0x7C00 sets all five red bits and 0x001F all five blue,
    // each widening to 255. The 32-bit case's fourth byte does not show up in its pixel.
    EXPECT_EQ(PixelsOf(s), c.want) << c.name;
  }
  // The 12-byte header of the oldest bitmaps.
  std::string os2 = "BM";
  // 14 file-header bytes plus the 12-byte header put the pixels at 26, followed by one row of 3
  // bytes padded to 4.
  Le(os2, 26 + 4, 4);
  Le(os2, 0, 4);
  Le(os2, 26, 4);
  for (std::uint32_t v : {12u}) Le(os2, v, 4);
  // This header stores width, height, planes and depth in two bytes each.
  for (std::uint32_t v : {1u, 1u, 1u, 24u}) Le(os2, v, 2);
  os2 += Bytes({0x33, 0x22, 0x11, 0});
  Surface s;
  ASSERT_TRUE(Load(os2, s));
  EXPECT_EQ(PixelsOf(s), std::vector<Pixel>{0x112233});
}

TEST(LoadBmp, RefusesWrongSizesAndBrokenFilesLeavingTheSurface) {
  const std::string good = MakeBmp(3, 2, 8, 0, kPalette, Bytes({2, 3, 0, 0, 0, 1, 2, 0}));
  std::string hugeSize = MakeBmp(3, 2, 24, 0, "", std::string(24, 'x'));
  // Offset 18 is the width field, here set to 65536.
  std::memcpy(&hugeSize[18], "\x00\x00\x01\x00", 4);  // 65536 wide
  std::string badOffset = good;
  // Offset 10 holds the pixel-data offset; 200 lies past the 78-byte file.
  badOffset[10] = static_cast<char>(200);
  std::string badDepth = good;
  // Offset 28 holds the bits per pixel.
  badDepth[28] = 7;
  std::string badCompression = good;
  // Offset 30 holds the compression.
  badCompression[30] = 9;
  std::string manyColours = good;
  // Offset 46 holds the colours used; 65535 is far more than an 8-bit palette allows.
  manyColours[46] = static_cast<char>(0xFF);
  manyColours[47] = static_cast<char>(0xFF);
  std::string zeroWidth = good;
  // Width 3 becomes 0.
  zeroWidth[18] = 0;
  std::string shortPalette = MakeBmp(2, 1, 8, 0, kPalette, Bytes({0, 1, 0, 0}));
  shortPalette[46] = 0;  // all 256 colours, in a file with room for four
  struct Case {
    const char* name;
    std::string file;
    int w = 0, h = 0;
  } cases[] = {
      {"wrong width", good, 4, 2},   {"wrong height", good, 3, 3},      {"cut in the pixels", good.substr(0, 60)},
      {"cut in the header", good.substr(0, 30)}, {"only the magic", "BM"}, {"nothing", ""},
      {"not a bitmap", "GIF89a" + std::string(100, 'x')},                 {"too large", hugeSize},
      {"offset past the end", badOffset}, {"7 bits a pixel", badDepth},   {"unknown compression", badCompression},
      {"palette larger than the depth", manyColours},                    {"zero width", zeroWidth},
      {"palette past the end", shortPalette},
  };
  for (const auto& c : cases) {
    // A surface filled with a marked colour, so the equality check proves a failed load left it
    // unchanged.
    Surface s(1, 1, 0x424242);
    EXPECT_FALSE(Load(c.file, s, c.w, c.h)) << c.name;
    EXPECT_EQ(s, Surface(1, 1, 0x424242)) << c.name;
  }
  Surface s;
  EXPECT_TRUE(Load(good, s, 3, 2));
  // Null data with a nonzero size must fail.
  EXPECT_FALSE(LoadBmpFromMemory(nullptr, 10, s));
}

TEST(LoadBmp, SurvivesRandomDamage) {
  // The palette pads to 256 entries so every index is in range, and three 5-pixel rows pad to 8
  // bytes each, 24 bytes in all.
  const std::string good = MakeBmp(5, 3, 8, 0, kPalette + std::string(1008, '\0'), std::string(24, '\2'));
  // A fixed seed damages the file the same way on every run.
  std::mt19937 rng(11);
  for (int i = 0; i < 3000; ++i) {
    std::string bad = good;
    // One to four bytes are overwritten, then the file is cut to a random length from 0 to its
    // full size.
    for (int k = 0; k < 1 + i % 4; ++k) bad[rng() % bad.size()] = static_cast<char>(rng());
    bad.resize(rng() % (bad.size() + 1));
    Surface s;
    if (Load(bad, s)) {
      // 16 << 20 equals kMaxBmpPixels, and the top byte of a pixel must stay zero.
      EXPECT_LE(s.Width() * s.Height(), 16 << 20);
      for (Pixel p : PixelsOf(s)) ASSERT_EQ(p >> 24, 0u);
    }
  }
}

class PictureFolder : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder_.Path(name); }
  std::string Slurp(const std::string& name) const { return plat::testing::ReadFile(Path(name)); }
  // folder_ is declared before dir_ so it is constructed first; dir_ reads its path.
  plat::testing::TestFolder folder_{"pellory_image_"};
  const fs::path dir_ = folder_.path();
};

TEST_F(PictureFolder, SavedBitmapsLoadBackAsTheyWere) {
  // Widths 1, 2, 3, 5 and 640 need 3, 6, 9, 15 and 1920 bytes a row, which covers padding of 1, 2,
  // 3, 1 and 0 bytes.
  for (auto [w, h] : {std::pair{1, 1}, {2, 3}, {3, 2}, {5, 4}, {640, 480}}) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) s.Set(x, y, Rgb(x * 7 + y, y * 13 + x, x ^ y));
    ASSERT_TRUE(SaveBmp(Path("p.bmp"), s));
    Surface back;
    ASSERT_TRUE(LoadBmp(Path("p.bmp"), back, w, h)) << w << "x" << h;
    EXPECT_EQ(back, s) << w << "x" << h;
  }
  Surface two(2, 2);
  two.Set(0, 0, 0x112233);  // top-left
  ASSERT_TRUE(SaveBmp(Path("two.bmp"), two));
  const std::string file = Slurp("two.bmp");
  // Two pixels of 3 bytes pad to 8 bytes a row: 54 + 2 × 8 = 70.
  ASSERT_EQ(file.size(), 54u + 2 * 8);
  EXPECT_EQ(file.substr(0, 2), "BM");
  EXPECT_EQ(file[28], 24);                            // bits a pixel
  // The bottom row fills bytes 54 to 61 and the top row starts at 62, each pixel stored blue,
  // green, red.
  EXPECT_EQ(file.substr(62, 3), Bytes({0x33, 0x22, 0x11}));  // the top row is stored last
  EXPECT_FALSE(SaveBmp(Path("empty.bmp"), Surface()));
  // A refused save leaves no file behind.
  EXPECT_FALSE(fs::exists(Path("empty.bmp")));
}

TEST_F(PictureFolder, LoadBmpRefusesMissingFoldersAndWrongSizes) {
  Surface s(1, 1, 7);
  EXPECT_FALSE(LoadBmp(Path("missing.bmp"), s));
  // A folder reads as NotAFile, so the load fails.
  EXPECT_FALSE(LoadBmp(dir_.string(), s));
  ASSERT_TRUE(SaveBmp(Path("small.bmp"), Surface(16, 8, 0xFFFFFF)));
  // A size mismatch fails and leaves `s` as it was.
  EXPECT_FALSE(LoadBmp(Path("small.bmp"), s, 1600, 800));
  EXPECT_EQ(s, Surface(1, 1, 7));
}

TEST_F(PictureFolder, PngIsExactlyAStoredDeflateStream) {
  Surface s(2, 2);
  s.Set(0, 0, 0xFF0000);
  s.Set(1, 0, 0x00FF00);
  s.Set(0, 1, 0x0000FF);
  s.Set(1, 1, 0x123456);
  ASSERT_TRUE(SavePng(Path("s.png"), s));
  // Pins the whole file, checksums included, so any change in chunk layout, block framing or
  // checksums fails the test.
  const std::string want = Bytes(
      {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00,
       0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xfd, 0xd4, 0x9a, 0x73, 0x00,
       0x00, 0x00, 0x19, 0x49, 0x44, 0x41, 0x54, 0x78, 0x01, 0x01, 0x0e, 0x00, 0xf1, 0xff, 0x00, 0xff, 0x00,
       0x00, 0x00, 0xff, 0x00, 0x00, 0x00, 0x00, 0xff, 0x12, 0x34, 0x56, 0x1a, 0xe8, 0x03, 0x9a, 0xe5, 0x0e,
       0x42, 0xa4, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82});
  EXPECT_EQ(Slurp("s.png"), want);
}

// With an opacity plane the file is RGBA, each pixel's byte after its colour;
// a plane of the wrong size writes nothing.
TEST_F(PictureFolder, PngWithAlphaCarriesOpacityAfterEachPixel) {
  Surface s(2, 1);
  s.Set(0, 0, 0x102030);
  s.Set(1, 0, 0x405060);
  const std::uint8_t alpha[] = {0x00, 0xC8};
  ASSERT_TRUE(SavePng(Path("a.png"), s, alpha));
  const std::string png = Slurp("a.png");
  // The type follows the 8-byte signature and the 4-byte length; the colour type sits at 16 + 4 +
  // 4 + 1 = 25.
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(png[25], 6);  // colour type RGBA
  // IDAT data: zlib header (2), stored block header (5), then the row.
  EXPECT_EQ(png.substr(37, 4), "IDAT");
  // The IDAT data starts at 41; after 7 bytes come the filter byte and then red, green, blue and
  // alpha for each pixel.
  EXPECT_EQ(png.substr(41 + 7, 9), Bytes({0x00, 0x10, 0x20, 0x30, 0x00, 0x40, 0x50, 0x60, 0xC8}));

  const std::uint8_t tooShort[] = {0xFF};
  // One alpha byte for two pixels.
  EXPECT_FALSE(SavePng(Path("b.png"), s, tooShort));
  EXPECT_FALSE(std::filesystem::exists(Path("b.png")));
}

// A picture bigger than one stored block splits into blocks of 65535 bytes
// that together hold every row.
TEST_F(PictureFolder, LargePngSplitsIntoBlocks) {
  Surface s(300, 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x) s.Set(x, y, Rgb(x, y, x + y));
  ASSERT_TRUE(SavePng(Path("big.png"), s));
  const std::string png = Slurp("big.png");
  const auto be32 = [&](std::size_t at) {
    return (std::uint32_t{static_cast<std::uint8_t>(png[at])} << 24) |
           (std::uint32_t{static_cast<std::uint8_t>(png[at + 1])} << 16) |
           (std::uint32_t{static_cast<std::uint8_t>(png[at + 2])} << 8) | static_cast<std::uint8_t>(png[at + 3]);
  };
  // IHDR ends at 33: an 8-byte signature, 4-byte length, 4-byte type, 13 data bytes and a 4-byte
  // CRC.
  const std::size_t idat = 33;
  ASSERT_EQ(png.substr(idat + 4, 4), "IDAT");
  const std::string z = png.substr(idat + 8, be32(idat));
  std::string raw;
  // Skips the 2-byte zlib header.
  std::size_t at = 2;
  int blocks = 0;
  for (bool last = false; !last; ++blocks) {
    last = z[at] & 1;
    const std::size_t len = static_cast<std::uint8_t>(z[at + 1]) | (static_cast<std::uint8_t>(z[at + 2]) << 8);
    const std::size_t nlen = static_cast<std::uint8_t>(z[at + 3]) | (static_cast<std::uint8_t>(z[at + 4]) << 8);
    // NLEN must be the ones' complement of LEN.
    ASSERT_EQ(len ^ nlen, 0xFFFFu);
    raw += z.substr(at + 5, len);
    at += 5 + len;
  }
  // 200 rows × 901 bytes = 180200 bytes, split as 65535 + 65535 + 49130.
  EXPECT_EQ(blocks, 3);  // 200 rows of 901 bytes
  ASSERT_EQ(raw.size(), 200u * 901);
  // Exactly the 4-byte checksum follows the last block.
  EXPECT_EQ(at + 4, z.size());
  EXPECT_EQ(raw[901 * 150], 0);  // row filter byte
  // Pixel (70, 150) was set to Rgb(70, 150, 220); its blue byte lies after the row's filter byte
  // and 70 three-byte pixels, plus 2.
  EXPECT_EQ(static_cast<std::uint8_t>(raw[901 * 150 + 1 + 3 * 70 + 2]), 220);  // blue of (70, 150)
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
}

}  // namespace
}  // namespace plat
