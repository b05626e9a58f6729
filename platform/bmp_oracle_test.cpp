// Our bitmap decoder against SDL's loader, which read the programs' bitmaps
// before it: the same bytes through both give the same pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "formats/bmp_samples.h"
#include "formats/image_io.h"
#include "platform/testing/sdl_bmp.h"

namespace plat {
namespace {

using namespace bmp_samples;

// "" for equal pictures, else where and how they first differ.
std::string Difference(const Surface& ours, const Surface& sdl) {
  char text[96];
  if (ours.Width() != sdl.Width() || ours.Height() != sdl.Height()) {
    std::snprintf(text, sizeof text, "ours %dx%d, SDL's %dx%d", ours.Width(), ours.Height(), sdl.Width(), sdl.Height());
    return text;
  }
  for (int y = 0; y < ours.Height(); ++y)
    for (int x = 0; x < ours.Width(); ++x)
      if (ours.Get(x, y) != sdl.Get(x, y)) {
        std::snprintf(text, sizeof text, "at (%d, %d) ours %06X, SDL's %06X", x, y, ours.Get(x, y), sdl.Get(x, y));
        return text;
      }
  return {};
}

bool OursDecode(const std::string& file, Surface& out) { return LoadBmpFromMemory(file.data(), file.size(), out); }

TEST(BmpOracle, EveryKindDecodesAsSdlDecodesIt) {
  for (const BmpSample& c : Samples()) {
    if (!c.sdlAgrees) continue;
    Surface ours, sdl;
    ASSERT_TRUE(OursDecode(c.file, ours)) << c.name;
    ASSERT_TRUE(testing::SdlDecodeBmp(c.file, sdl)) << c.name << ": " << SDL_GetError();
    EXPECT_EQ(Difference(ours, sdl), "") << c.name;
  }
  // Every 16-bit value of each layout SDL reads, in a 256 x 256 picture.
  for (const auto& masks : {std::vector<std::uint32_t>{0xF800, 0x07E0, 0x001F}, {0x001F, 0x07E0, 0xF800},
                            {0x7C00, 0x03E0, 0x001F, 0x8000}, {0x001F, 0x03E0, 0x7C00}}) {
    std::string rows;
    for (int v = 0; v < 65536; ++v) Le(rows, static_cast<std::uint32_t>(v), 2);
    const std::string file = BmpParts{124, 256, 256, 16, 3, 0, masks, {}, rows}.File();
    Surface ours, sdl;
    ASSERT_TRUE(OursDecode(file, ours));
    ASSERT_TRUE(testing::SdlDecodeBmp(file, sdl));
    EXPECT_EQ(Difference(ours, sdl), "") << std::hex << masks[0];
  }
  // A big picture the way the programs write them.
  const Surface big = Gradient(1600, 1100);
  Surface ours, sdl;
  ASSERT_TRUE(OursDecode(EncodeBmp(big), ours));
  ASSERT_TRUE(testing::SdlDecodeBmp(EncodeBmp(big), sdl));
  EXPECT_EQ(Difference(ours, sdl), "");
  EXPECT_EQ(ours, big);
}

// Damaged copies of the samples: whatever both decoders take, they take
// alike. (Run-length files are left out: where a run or a move leaves the
// picture SDL's reading is its own.)
TEST(BmpOracle, DamagedFilesBothTakeDecodeAlike) {
  std::mt19937 rng(5);
  int both = 0;
  for (const BmpSample& c : Samples()) {
    if (c.file[30] == 1 || c.file[30] == 2) continue;  // the compression byte of 40-byte and later headers
    for (int i = 0; i < 400; ++i) {
      std::string bad = c.file;
      for (int k = 0; k < 1 + i % 3; ++k) bad[rng() % bad.size()] = static_cast<char>(rng());
      if (bad.size() > 30 && (bad[30] == 1 || bad[30] == 2)) continue;
      Surface ours, sdl;
      if (OursDecode(bad, ours) && testing::SdlDecodeBmp(bad, sdl)) {
        ++both;
        EXPECT_EQ(Difference(ours, sdl), "") << c.name << " damage " << i;
      }
    }
  }
  EXPECT_GT(both, 1000);
}

}  // namespace
}  // namespace plat
