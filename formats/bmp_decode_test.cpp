// The bitmap decoder over a file of each kind it reads, and over files that
// are damaged in each way it checks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "formats/bmp_samples.h"
#include "formats/image_io.h"
#include "testing/counting_new.h"

namespace plat {
namespace {

using namespace bmp_samples;

// Reads Width × Height pixels from Data() in one run, top row first, which is the order each
// sample's `want` lists them.
std::vector<Pixel> PixelsOf(const Surface& s) { return std::vector<Pixel>(s.Data(), s.Data() + s.Width() * s.Height()); }

// A width or height of 0 asks for no size, since the decoder checks a required side only when it
// is above 0.
bool Load(const std::string& bytes, Surface& out, int w = 0, int h = 0) {
  return LoadBmpFromMemory(bytes.data(), bytes.size(), out, w, h);
}

TEST(BmpDecode, EveryKindGivesItsPixels) {
  for (const BmpSample& c : Samples()) {
    // The 1 × 1 grey start shows that a load replaces a surface of another size and keeps none of
    // its old pixels.
    Surface s(1, 1, 0x424242);
    ASSERT_TRUE(Load(c.file, s)) << c.name;
    EXPECT_EQ(s.Width(), c.width) << c.name;
    EXPECT_EQ(s.Height(), c.height) << c.name;
    EXPECT_EQ(PixelsOf(s), c.want) << c.name;
    Surface again;
    // Asking for the size the file already has must load the very same picture; a required size
    // can only refuse a file.
    EXPECT_TRUE(Load(c.file, again, c.width, c.height)) << c.name;
    EXPECT_EQ(again, s) << c.name;
  }
}

// Bit fields of any widths: a channel of more than 8 bits gives its top 8,
// a narrower one widens as v * 255 / (2^n - 1).
TEST(BmpDecode, BitFieldsOfOtherWidths) {
  struct Case {
    const char* name;
    int bpp;
    std::vector<std::uint32_t> masks;
    std::string pixel;
    Pixel want;
  } cases[] = {
      {"10-10-10", 32, {0x3FF00000, 0x000FFC00, 0x000003FF}, Bytes({0xFF, 0x57, 0xA9, 0x3F}), 0xFE95FF},
      {"4-4-4", 16, {0x0F00, 0x00F0, 0x000F}, Bytes({0x5A, 0x03, 0, 0}), 0x3355AA},
      {"2-3-3 in the top bits of 24", 24, {0xC00000, 0x380000, 0x070000}, Bytes({0, 0, 0x8B, 0}), 0xAA246D},
  };
  for (const auto& c : cases) {
    Surface s;
    // A 1 × 1 picture with a 124-byte header, compression 3 and the masks inside the header. For
    // 4-4-4, the bytes 5A 03 give the pixel 0x035A, so red is 3 * 255 / 15 = 0x33, green 5 → 0x55
    // and blue 10 → 0xAA.
    ASSERT_TRUE(Load(BmpParts{124, 1, 1, c.bpp, 3, 0, c.masks, {}, c.pixel}.File(), s)) << c.name;
    EXPECT_EQ(s.Get(0, 0), c.want) << c.name;
  }
}

// Each case breaks one rule of a file that otherwise loads.
TEST(BmpDecode, DamagedFilesFailLeavingTheSurface) {
  // A 2 × 1 picture at 8 bits whose palette holds only the first `used` colours, so any index at
  // or past `used` is a colour the file lacks.
  const auto eightBits = [](int used, const std::string& pixels) {
    return BmpParts{40, 2, 1, 8, 0, static_cast<std::uint32_t>(used), {}, kFourColours.substr(0, 4 * used), pixels}
        .File();
  };
  // A 4 × 2 run-length picture with two colours, compression 1 at 8 bits and 2 at 4 bits; `data`
  // is the run bytes.
  const auto rle = [](int bpp, const std::string& data) {
    return BmpParts{40, 4, 2, bpp, bpp == 8 ? 1u : 2u, 2, {}, kFourColours.substr(0, 8), data}.File();
  };
  const auto fields = [](int bpp, std::initializer_list<std::uint32_t> masks) {
    return BmpParts{40, 1, 1, bpp, 3, 0, {}, Masks(masks), std::string(4, '\x7F')}.File();
  };
  std::string masksCut = fields(16, {0xF800, 0x07E0, 0x001F});
  // The file now ends after the first two masks, before the third mask and the pixels.
  masksCut.resize(14 + 40 + 8);
  std::string farOffset = eightBits(2, Bytes({0, 1, 0, 0}));
  std::memcpy(&farOffset[10], "\xFF\xFF\xFF\xFF", 4);
  std::string offsetInHeader = farOffset;
  // An offset of 32 points inside the 14 + 40 bytes of headers.
  std::memcpy(&offsetInHeader[10], "\x20\x00\x00\x00", 4);
  std::string tallest = BmpParts{40, 1, 1, 24, 0, 0, {}, {}, std::string(4, '\0')}.File();
  // The decoder negates this in long long, so 2^31 rows stay positive and fail the side limit
  // rather than wrapping.
  std::memcpy(&tallest[22], "\x00\x00\x00\x80", 4);  // -2^31 rows
  // An OS/2 header at 8 bits takes all 256 three-byte entries, but only 16 palette bytes and 4
  // pixel bytes follow.
  std::string os2ShortPalette = BmpParts{12, 1, 1, 8, 0, 0, {}, kFourColours, std::string(4, '\0')}.File();
  struct Case {
    const char* name;
    std::string file;
  } cases[] = {
      {"8-bit index past a short palette", eightBits(2, Bytes({0, 2, 0, 0}))},
      {"4-bit index past a short palette", BmpParts{40, 2, 1, 4, 0, 3, {}, kFourColours.substr(0, 12), Bytes({0x03, 0, 0, 0})}.File()},
      {"1-bit index past a one-colour palette", BmpParts{40, 2, 1, 1, 0, 1, {}, kFourColours.substr(0, 4), Bytes({0x40, 0, 0, 0})}.File()},
      {"RLE8 index past the palette", rle(8, Bytes({2, 3, 0, 1}))},
      {"RLE4 index past the palette", rle(4, Bytes({2, 0x13, 0, 1}))},
      {"RLE8 absolute index past the palette", rle(8, Bytes({0, 3, 0, 1, 2, 0, 0, 1}))},
      {"RLE8 without its end mark", rle(8, Bytes({2, 1, 0, 0, 2, 1, 0, 0}))},
      {"RLE8 with no data", rle(8, "")},
      {"RLE8 cut in an absolute run", rle(8, Bytes({0, 4, 1, 1}))},
      {"RLE8 absolute run without its pad byte", rle(8, Bytes({0, 3, 1, 1, 1}))},
      {"RLE4 cut in an absolute run", rle(4, Bytes({0, 6, 0x11, 0x11}))},
      {"RLE cut in a delta", rle(8, Bytes({0, 2, 1}))},
      {"RLE8 at 24 bits", BmpParts{40, 1, 1, 24, 1, 0, {}, {}, Bytes({1, 1, 0, 1})}.File()},
      {"RLE4 at 8 bits", BmpParts{40, 1, 1, 8, 2, 2, {}, kFourColours.substr(0, 8), Bytes({1, 1, 0, 1})}.File()},
      {"bit fields at 8 bits", BmpParts{40, 1, 1, 8, 3, 2, {}, kFourColours.substr(0, 8), std::string(4, '\0')}.File()},
      {"all masks zero", fields(32, {0, 0, 0})},
      {"one mask zero", fields(16, {0xF800, 0, 0x001F})},
      {"a mask in two runs", fields(32, {0xF00F00, 0x00F000, 0x0000FF})},
      {"a mask past 16 bits", fields(16, {0x1F0000, 0x07E0, 0x001F})},
      {"masks cut short", masksCut},
      {"offset past the end", farOffset},
      {"offset inside the header", offsetInHeader},
      {"2^31 rows top-down", tallest},
      {"OS/2 palette past the end", os2ShortPalette},
      {"header of 64 KiB", [] {
         std::string f = BmpParts{}.File();
         // Byte 16 is the third byte of the header size, so the size becomes 40 + 65536, past the
         // 124 the decoder takes.
         f[16] = 1;
         return f;
       }()},
  };
  for (const auto& c : cases) {
    Surface s(1, 1, 0x424242);
    // On any refusal `out` must be untouched, because the decoder writes to it only after every
    // check has passed.
    EXPECT_FALSE(Load(c.file, s)) << c.name;
    EXPECT_EQ(s, Surface(1, 1, 0x424242)) << c.name;
  }
}

// A header promising the largest picture over a file without its rows is
// refused before the picture is made: no allocation of what it claims.
TEST(BmpDecode, ClaimsPastTheFileAllocateNothing) {
  // 8192 × 2048 rows of 32 bits would fill 64 MiB, but only 64 bytes follow the headers.
  const std::string claims[] = {
      BmpParts{40, 8192, 2048, 32, 0, 0, {}, {}, std::string(64, '\0')}.File(),
      BmpParts{40, 8192, -2048, 16, 3, 0, {}, Masks({0, 0, 0}), std::string(64, '\0')}.File(),
      BmpParts{40, 4096, 4096, 8, 0, 4, {}, kFourColours, std::string(64, '\0')}.File(),
  };
  for (const std::string& file : claims) {
    Surface s;
    // Counting runs only around the load, so the test's own strings are left out of the count.
    testing::allocations = 0;
    testing::counting = true;
    const bool loaded = Load(file, s);
    testing::counting = false;
    EXPECT_FALSE(loaded);
    EXPECT_EQ(testing::allocations, 0);
  }
}

}  // namespace
}  // namespace plat
