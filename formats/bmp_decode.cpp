// The Windows bitmap decoder behind LoadBmpFromMemory. Every count and
// offset the file gives is checked against the file's length and our limits
// before it is used. Palette and run-length pictures, where a pixel can
// still be wrong, are decoded into a surface of their own and handed over
// only when the whole of it decoded; 16- to 32-bit rows, which cannot fail
// once they are all there, go straight into the caller's.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>

#include "formats/image_io.h"

namespace plat {

namespace {

constexpr std::uint32_t kPlain = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3;  // the header's compression
// A palette entry past the colours the file has: set top bits mark a pixel
// that used it, checked once a row.
constexpr Pixel kNoColour = 0xFF000000;

std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// One of red, green, blue inside a 16-, 24- or 32-bit pixel: the byte is
// widen[(pixel >> shift) & bits].
struct Channel {
  int shift = 0;
  std::uint32_t bits = 0;  // 1..255, all ones
  std::array<std::uint8_t, 256> widen{};
};

struct Bitmap {
  int width = 0, height = 0;  // px, 1..kMaxBmpSide
  bool topDown = false;
  int bpp = 0;  // bits a pixel: 1, 4, 8, 16, 24, 32
  std::uint32_t compression = kPlain;
  std::size_t offBits = 0;  // where the pixels start, bytes from the file's start
  std::array<Pixel, 256> palette{};  // entries past the file's colours are kNoColour
  std::array<Channel, 3> channels{};  // red, green, blue; for 16, 24 and 32 bits
  bool plainBgr = false;  // 24 or 32 bits stored blue, green, red: the fast rows
};

// An n-bit channel value as a byte: v * 255 / (2^n - 1) rounded down.
std::uint8_t Widen(std::uint32_t v, int n) {
  return static_cast<std::uint8_t>(n >= 8 ? v : v * 255 / ((1u << n) - 1));
}

// A channel from its mask: one run of set bits inside the pixel's `bpp`
// bits. Of a run longer than 8 bits the top 8 count.
bool MakeChannel(std::uint32_t mask, int bpp, Channel& c) {
  if (mask == 0 || (bpp < 32 && (mask >> bpp) != 0)) return false;
  const int low = std::countr_zero(mask), n = std::popcount(mask);
  if (n < 32 && (mask >> low) != (1u << n) - 1) return false;  // not one run
  const int kept = n > 8 ? 8 : n;
  c.shift = low + (n - kept);
  c.bits = (1u << kept) - 1;
  for (std::uint32_t v = 0; v <= c.bits; ++v) c.widen[v] = Widen(v, kept);
  return true;
}

// 1. The headers: sizes, depth and compression, against our limits.
bool ReadHeaders(const std::uint8_t* d, std::size_t n, std::uint32_t& infoSize, Bitmap& b) {
  if (n < 26 || d[0] != 'B' || d[1] != 'M') return false;
  infoSize = Le32(d + 14);
  long long width = 0, height = 0;
  if (infoSize == 12) {  // OS/2: unsigned 16-bit sides, always bottom-up, never compressed
    width = Le16(d + 18);
    height = Le16(d + 20);
    b.bpp = static_cast<int>(Le16(d + 24));
  } else if (infoSize >= 40 && infoSize <= 124 && n >= 14 + 40) {
    width = static_cast<std::int32_t>(Le32(d + 18));
    height = static_cast<std::int32_t>(Le32(d + 22));
    b.bpp = static_cast<int>(Le16(d + 28));
    b.compression = Le32(d + 30);
  } else {
    return false;
  }
  b.topDown = height < 0;
  if (b.topDown) height = -height;
  if (width <= 0 || height <= 0 || width > kMaxBmpSide || height > kMaxBmpSide || width * height > kMaxBmpPixels)
    return false;
  b.width = static_cast<int>(width);
  b.height = static_cast<int>(height);
  const std::uint32_t offBits = Le32(d + 10);
  if (offBits < 14 + infoSize || offBits >= n) return false;
  b.offBits = offBits;
  switch (b.compression) {
    case kPlain: return b.bpp == 1 || b.bpp == 4 || b.bpp == 8 || b.bpp == 16 || b.bpp == 24 || b.bpp == 32;
    case kRle8: return b.bpp == 8;
    case kRle4: return b.bpp == 4;
    case kBitFields: return b.bpp == 16 || b.bpp == 24 || b.bpp == 32;
    default: return false;
  }
}

// 2. The palette after the headers: as many colours as the header says (all
// 2^bpp when it says 0), never more than 2^bpp, all inside the file.
bool ReadPalette(const std::uint8_t* d, std::size_t n, std::uint32_t infoSize, Bitmap& b) {
  const std::uint32_t used = infoSize == 12 ? 0 : Le32(d + 46);
  const std::size_t most = std::size_t{1} << b.bpp, colours = used ? used : most;
  const std::size_t entryBytes = infoSize == 12 ? 3 : 4, at = 14 + infoSize;
  if (colours > most || at + colours * entryBytes > n) return false;
  b.palette.fill(kNoColour);
  for (std::size_t i = 0; i < colours; ++i) {
    const std::uint8_t* e = d + at + i * entryBytes;  // blue, green, red[, unused]
    b.palette[i] = Rgb(e[2], e[1], e[0]);
  }
  return true;
}

// 3. Where red, green and blue lie in a 16-, 24- or 32-bit pixel: the bit
// fields (inside headers of 52 bytes or more, else just after the header)
// or 5-5-5 and blue-green-red by default.
bool ReadChannels(const std::uint8_t* d, std::size_t n, std::uint32_t infoSize, Bitmap& b) {
  std::array<std::uint32_t, 3> masks{0x7C00, 0x03E0, 0x001F};
  if (b.bpp != 16) masks = {0xFF0000, 0x00FF00, 0x0000FF};
  if (b.compression == kBitFields) {
    const std::size_t at = infoSize >= 52 ? 14 + 40 : 14 + std::size_t{infoSize};
    if (at + 12 > n) return false;
    for (int i = 0; i < 3; ++i) masks[i] = Le32(d + at + 4 * i);
  }
  b.plainBgr = b.bpp != 16 && masks == std::array<std::uint32_t, 3>{0xFF0000, 0x00FF00, 0x0000FF};
  for (int i = 0; i < 3; ++i)
    if (!MakeChannel(masks[i], b.bpp, b.channels[i])) return false;
  // The programs have always read red-first 5-6-5 green with its upper and
  // lower three bits widened apart: never more than one below the even
  // spread, and kept so those pictures look as they did.
  if (b.bpp == 16 && masks == std::array<std::uint32_t, 3>{0xF800, 0x07E0, 0x001F})
    for (std::uint32_t v = 0; v < 64; ++v)
      b.channels[1].widen[v] = static_cast<std::uint8_t>((v & 0x38) * 255 / 63 + (v & 7) * 4);
  return true;
}

// 4a. Rows stored whole. Each takes one stored row and its width in pixels.
bool IndexedRow(const std::uint8_t* src, Pixel* dst, int w, int bpp, const std::array<Pixel, 256>& palette) {
  Pixel seen = 0;
  if (bpp == 8) {
    for (int x = 0; x < w; ++x) seen |= dst[x] = palette[src[x]];
  } else if (bpp == 4) {
    for (int x = 0; x < w; ++x) seen |= dst[x] = palette[(src[x >> 1] >> ((~x & 1) * 4)) & 15];
  } else {
    for (int x = 0; x < w; ++x) seen |= dst[x] = palette[(src[x >> 3] >> (7 - (x & 7))) & 1];
  }
  return (seen & kNoColour) == 0;
}

// Blue, green, red in the low three of each pixel's bytes; all but the
// last pixel read as one 32-bit word, which stays inside the row's bytes.
template <int kBytes>
void BgrRow(const std::uint8_t* src, Pixel* dst, int w) {
  int x = 0;
  for (; x < w - 1; ++x, src += kBytes) {
    std::uint32_t p;
    std::memcpy(&p, src, 4);
    dst[x] = std::endian::native == std::endian::little ? p & 0x00FFFFFF
                                                        : src[0] | (src[1] << 8) | (static_cast<Pixel>(src[2]) << 16);
  }
  dst[x] = src[0] | (src[1] << 8) | (static_cast<Pixel>(src[2]) << 16);
}

template <int kBytes>
void MaskedRow(const std::uint8_t* src, Pixel* dst, int w, const std::array<Channel, 3>& c) {
  for (int x = 0; x < w; ++x, src += kBytes) {
    std::uint32_t p = src[0] | (src[1] << 8);
    if constexpr (kBytes >= 3) p |= static_cast<std::uint32_t>(src[2]) << 16;
    if constexpr (kBytes == 4) p |= static_cast<std::uint32_t>(src[3]) << 24;
    dst[x] = Rgb(c[0].widen[(p >> c[0].shift) & c[0].bits], c[1].widen[(p >> c[1].shift) & c[1].bits],
                 c[2].widen[(p >> c[2].shift) & c[2].bits]);
  }
}

// Stored rows are padded to whole 32-bit words.
std::size_t RowBytes(const Bitmap& b) { return (static_cast<std::size_t>(b.width) * b.bpp + 31) / 32 * 4; }

bool DecodeRows(const std::uint8_t* d, const Bitmap& b, Surface& pic) {
  const std::size_t rowBytes = RowBytes(b);
  for (int row = 0; row < b.height; ++row) {
    const std::uint8_t* src = d + b.offBits + rowBytes * row;
    Pixel* dst = pic.Row(b.topDown ? row : b.height - 1 - row);
    switch (b.bpp) {
      case 1:
      case 4:
      case 8:
        if (!IndexedRow(src, dst, b.width, b.bpp, b.palette)) return false;
        break;
      case 16: MaskedRow<2>(src, dst, b.width, b.channels); break;
      case 24: b.plainBgr ? BgrRow<3>(src, dst, b.width) : MaskedRow<3>(src, dst, b.width, b.channels); break;
      default: b.plainBgr ? BgrRow<4>(src, dst, b.width) : MaskedRow<4>(src, dst, b.width, b.channels); break;
    }
  }
  return true;
}

// 4b. Run-length rows, bottom-up whatever the height's sign, up to the
// end-of-bitmap mark. Pairs of bytes: a count and a colour (two alternating
// 4-bit colours in RLE4); or 0 and a code: 0 end of line, 1 end of bitmap,
// 2 a move right and up by the next two bytes, 3..255 that many colours as
// stored, padded to a whole 16-bit word.
bool DecodeRle(const std::uint8_t* d, std::size_t n, const Bitmap& b, Surface& pic) {
  const std::uint8_t *p = d + b.offBits, *end = d + n;
  const bool four = b.bpp == 4;
  long long x = 0, y = 0;  // where the next pixel goes, y from the bottom row
  Pixel seen = 0;
  // Puts `count` pixels from x on, the i-th of colour colourAt(i); those
  // outside the picture are dropped.
  const auto put = [&](auto colourAt, int count) {
    if (y < b.height && x < b.width) {
      Pixel* row = pic.Row(b.height - 1 - static_cast<int>(y));
      const int last = static_cast<int>(std::min<long long>(count, b.width - x));
      for (int i = 0; i < last; ++i) seen |= row[x + i] = b.palette[colourAt(i)];
    }
    x += count;
  };
  while (end - p >= 2) {
    const int count = p[0], code = p[1];
    p += 2;
    if (count > 0) {
      put([&](int i) { return four ? (i & 1 ? code & 15 : code >> 4) : code; }, count);
    } else if (code == 0) {
      x = 0;
      ++y;
    } else if (code == 1) {
      return (seen & kNoColour) == 0;
    } else if (code == 2) {
      if (end - p < 2) return false;
      x += p[0];
      y += p[1];
      p += 2;
    } else {
      const long long bytes = four ? (code + 1) / 2 : code, padded = bytes + (bytes & 1);
      if (end - p < padded) return false;
      put([&](int i) { return four ? (i & 1 ? p[i / 2] & 15 : p[i / 2] >> 4) : p[i]; }, code);
      p += padded;
    }
    if ((seen & kNoColour) != 0) return false;
  }
  return false;  // cut short before the end-of-bitmap mark
}

}  // namespace

bool LoadBmpFromMemory(const void* data, std::size_t size, Surface& out, int requiredWidth,
                       int requiredHeight) {
  if (!data) return false;
  const auto* d = static_cast<const std::uint8_t*>(data);
  Bitmap b;
  std::uint32_t infoSize = 0;
  if (!ReadHeaders(d, size, infoSize, b)) return false;
  if ((requiredWidth > 0 && b.width != requiredWidth) || (requiredHeight > 0 && b.height != requiredHeight))
    return false;
  if (b.bpp <= 8 ? !ReadPalette(d, size, infoSize, b) : !ReadChannels(d, size, infoSize, b)) return false;
  const bool rle = b.compression == kRle8 || b.compression == kRle4;
  if (!rle && b.offBits + RowBytes(b) * b.height > size) return false;  // every stored row is there
  if (b.bpp > 8) {  // nothing left to fail: straight into `out`, in its storage when that is big enough
    out.Reset(b.width, b.height);
    DecodeRows(d, b, out);
    return true;
  }
  // Pixels no run sets take colour 0.
  Surface picture(b.width, b.height, rle ? b.palette[0] : kBlack);
  if (!(rle ? DecodeRle(d, size, b, picture) : DecodeRows(d, b, picture))) return false;
  out = std::move(picture);
  return true;
}

}  // namespace plat
