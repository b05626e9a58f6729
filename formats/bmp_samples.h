// Windows bitmaps of every kind LoadBmpFromMemory reads, made byte by byte,
// each with the pixels it must give. For tests and benchmarks: the
// decoder's own table test and the comparison with SDL's loader in
// platform/ read the same files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raster/surface.h"

namespace plat::bmp_samples {

inline void Le(std::string& s, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 255));
}

inline std::string Bytes(std::initializer_list<int> b) {
  std::string s;
  for (int v : b) s.push_back(static_cast<char>(v));
  return s;
}

// A bitmap file from its parts; the file header's sizes and offsets follow
// from them.
struct BmpParts {
  std::uint32_t infoSize = 40;  // 12 (OS/2), 40, 52, 56, 108, 124
  int width = 1, height = 1;    // a negative height stores rows top-down
  int bpp = 24;
  std::uint32_t compression = 0;  // 0 plain, 1 RLE8, 2 RLE4, 3 bit fields
  std::uint32_t coloursUsed = 0;  // 0: all 2^bpp
  std::vector<std::uint32_t> headerMasks;  // red, green, blue[, alpha] inside headers of 52 bytes or more
  std::string afterHeader;  // a 40-byte header's bit fields, or the palette
  std::string pixels;       // rows exactly as stored

  std::string File() const {
    std::string info;
    Le(info, infoSize, 4);
    if (infoSize == 12) {
      for (int v : {width, height, 1, bpp}) Le(info, static_cast<std::uint32_t>(v), 2);
    } else {
      for (int v : {width, height}) Le(info, static_cast<std::uint32_t>(v), 4);
      Le(info, 1, 2);
      Le(info, static_cast<std::uint32_t>(bpp), 2);
      for (std::uint32_t v : {compression, static_cast<std::uint32_t>(pixels.size()), 2835u, 2835u, coloursUsed, 0u})
        Le(info, v, 4);
      for (std::uint32_t m : headerMasks) Le(info, m, 4);
      info.resize(infoSize, '\0');
    }
    const auto offBits = static_cast<std::uint32_t>(14 + info.size() + afterHeader.size());
    std::string file = "BM";
    Le(file, offBits + static_cast<std::uint32_t>(pixels.size()), 4);
    Le(file, 0, 4);
    Le(file, offBits, 4);
    return file + info + afterHeader + pixels;
  }
};

// Four palette entries (blue, green, red, unused): red, green, blue, white.
inline const std::string kFourColours = Bytes({0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0});
constexpr Pixel R = 0xFF0000, G = 0x00FF00, B = 0x0000FF, W = 0xFFFFFF, K = 0x000000;

struct BmpSample {
  const char* name;
  std::string file;
  int width, height;
  std::vector<Pixel> want;  // top row first
  // SDL 2's loader lets a run past an upper row's end spill onto the row
  // below; pixels outside their row are not the file's, so there is
  // nothing to compare with.
  bool sdlAgrees = true;
};

inline std::string Masks(std::initializer_list<std::uint32_t> masks) {
  std::string s;
  for (std::uint32_t m : masks) Le(s, m, 4);
  return s;
}

inline std::vector<BmpSample> Samples() {
  std::string os2Palette = Bytes({0, 0, 255, 0, 255, 0, 255, 0, 0});  // red, green, blue
  os2Palette.resize(3 * 256, '\0');
  std::vector<BmpSample> s = {
      {"OS/2 header, 24 bits", BmpParts{12, 2, 1, 24, 0, 0, {}, {}, Bytes({0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0, 0})}.File(),
       2, 1, {0x112233, 0x445566}},
      {"OS/2 header, 8 bits, 3-byte palette", BmpParts{12, 3, 1, 8, 0, 0, {}, os2Palette, Bytes({2, 1, 0, 0})}.File(), 3,
       1, {B, G, R}},
      {"1 bit across a byte, bottom-up",
       BmpParts{40, 9, 2, 1, 0, 2, {}, Bytes({0, 0, 0, 0, 255, 255, 255, 0}),
                Bytes({0x80, 0x80, 0, 0, 0x01, 0x00, 0, 0})}.File(),
       9, 2, {K, K, K, K, K, K, K, W, K, W, K, K, K, K, K, K, K, W}},
      {"4 bits, short palette, odd width",
       BmpParts{40, 3, 2, 4, 0, 4, {}, kFourColours, Bytes({0x13, 0x20, 0, 0, 0x02, 0x10, 0, 0})}.File(), 3, 2,
       {R, B, G, G, W, B}},
      {"8 bits, short palette, top-down",
       BmpParts{40, 3, -2, 8, 0, 4, {}, kFourColours, Bytes({3, 2, 1, 0, 0, 0, 3, 0})}.File(), 3, 2,
       {W, B, G, R, R, W}},
      {"16 bits 5-5-5, top bit ignored",
       BmpParts{40, 4, 1, 16, 0, 0, {}, {}, Bytes({0xFF, 0x7F, 0x21, 0x04, 0xAD, 0x35, 0x1F, 0x80})}.File(), 4, 1,
       {W, 0x080808, 0x6A6A6A, B}},
      {"16 bits 5-6-5, bit fields after a 40-byte header",
       BmpParts{40, 3, 1, 16, 3, 0, {}, Masks({0xF800, 0x07E0, 0x001F}),
                Bytes({0xFF, 0xFF, 0xA0, 0x02, 0x00, 0x68, 0, 0})}.File(),
       3, 1, {0xFFFEFF, 0x005400, 0x6A0000}},
      {"16 bits 5-6-5, bit fields inside a 124-byte header",
       BmpParts{124, 1, 1, 16, 3, 0, {0xF800, 0x07E0, 0x001F, 0}, {}, Bytes({0x20, 0x08, 0, 0})}.File(), 1, 1,
       {0x080400}},
      {"16 bits 1-5-5-5 with alpha, 108-byte header",
       BmpParts{108, 1, 1, 16, 3, 0, {0x7C00, 0x03E0, 0x001F, 0x8000}, {}, Bytes({0x21, 0x84, 0, 0})}.File(), 1, 1,
       {0x080808}},
      {"16 bits 5-6-5, blue in the top bits",
       BmpParts{40, 2, 1, 16, 3, 0, {}, Masks({0x001F, 0x07E0, 0xF800}), Bytes({0x20, 0x08, 0xFF, 0xFF})}.File(), 2,
       1, {0x000408, W}},
      {"24 bits, padded rows, bottom-up",
       BmpParts{40, 3, 2, 24, 0, 0, {}, {},
                Bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70, 0x80, 0x90, 0xAA,
                       0xAA, 0xAA})}.File(),
       3, 2, {0x302010, 0x605040, 0x908070, 0x030201, 0x060504, 0x090807}},
      {"24 bits, top-down", BmpParts{40, 1, -2, 24, 0, 0, {}, {}, Bytes({1, 2, 3, 0, 4, 5, 6, 0})}.File(), 1, 2,
       {0x030201, 0x060504}},
      {"24 bits, bit fields red in the low byte",
       BmpParts{40, 1, 1, 24, 3, 0, {}, Masks({0x0000FF, 0x00FF00, 0xFF0000}), Bytes({1, 2, 3, 0})}.File(), 1, 1,
       {0x010203}},
      {"24 bits, 108-byte header", BmpParts{108, 1, 1, 24, 0, 0, {}, {}, Bytes({9, 8, 7, 0})}.File(), 1, 1,
       {0x070809}},
      {"32 bits, the fourth byte ignored",
       BmpParts{40, 2, 1, 32, 0, 0, {}, {}, Bytes({1, 2, 3, 0x80, 4, 5, 6, 0xFF})}.File(), 2, 1,
       {0x030201, 0x060504}},
      {"32 bits, bit fields red in the low byte, 52-byte header",
       BmpParts{52, 1, 1, 32, 3, 0, {0x0000FF, 0x00FF00, 0xFF0000}, {}, Bytes({1, 2, 3, 4})}.File(), 1, 1,
       {0x010203}},
      {"32 bits, A-R-G-B bit fields, 124-byte header",
       BmpParts{124, 1, 1, 32, 3, 0, {0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000}, {}, Bytes({1, 2, 3, 4})}.File(), 1,
       1, {0x030201}},
      {"32 bits, R-G-B-A bit fields, 56-byte header",
       BmpParts{56, 1, 1, 32, 3, 0, {0xFF000000, 0xFF0000, 0x00FF00, 0x0000FF}, {}, Bytes({1, 2, 3, 4})}.File(), 1,
       1, {0x040302}},
      // Bottom row: a run, an absolute run cut at the edge, a run past it,
      // end of line; then a move past the middle row and a run to the edge.
      {"RLE8 runs, absolute, delta, clipped",
       BmpParts{40, 4, 3, 8, 1, 4, {}, kFourColours,
                Bytes({2, 1, 0, 3, 2, 3, 0, 0, 2, 3, 0, 0, 0, 2, 1, 1, 3, 2, 0, 1})}.File(),
       4, 3, {R, B, B, B, R, R, R, R, G, G, B, W}},
      {"RLE8 run past the edge of an upper row: the rest is dropped",
       BmpParts{40, 4, 3, 8, 1, 4, {}, kFourColours, Bytes({2, 1, 0, 0, 0, 2, 1, 1, 5, 2, 0, 1})}.File(), 4, 3,
       {R, B, B, B, R, R, R, R, G, G, R, R}, false},
      {"RLE8 with a negative height, still bottom-up",
       BmpParts{40, 2, -2, 8, 1, 4, {}, kFourColours, Bytes({2, 1, 0, 0, 1, 2, 1, 3, 0, 1})}.File(), 2, 2,
       {B, W, G, G}},
      {"RLE8 ending early: the rest is colour 0",
       BmpParts{40, 3, 2, 8, 1, 4, {}, kFourColours, Bytes({1, 1, 0, 1})}.File(), 3, 2, {R, R, R, G, R, R}},
      {"RLE4 runs and a padded absolute run",
       BmpParts{40, 5, 2, 4, 2, 4, {}, kFourColours,
                Bytes({3, 0x12, 2, 0x30, 0, 0, 0, 5, 0x12, 0x30, 0x10, 0, 0, 1})}.File(),
       5, 2, {G, B, W, R, G, G, B, G, W, R}},
      {"RLE4 delta and an unpadded absolute run",
       BmpParts{40, 4, 2, 4, 2, 4, {}, kFourColours, Bytes({0, 2, 1, 1, 0, 3, 0x32, 0x10, 0, 1})}.File(), 4, 2,
       {R, W, B, G, R, R, R, R}},
      {"RLE4 run past the edge of an upper row: the rest is dropped",
       BmpParts{40, 3, 2, 4, 2, 4, {}, kFourColours, Bytes({0, 0, 5, 0x23, 0, 1})}.File(), 3, 2, {B, W, B, R, R, R},
       false},
  };
  return s;
}

// A picture whose every pixel differs from its neighbours, for bitmaps of
// the programs' own size (1600 x 1100) written by EncodeBmp.
inline Surface Gradient(int width, int height) {
  Surface s(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) s.Row(y)[x] = Rgb(x, y, x * y);
  return s;
}

}  // namespace plat::bmp_samples
