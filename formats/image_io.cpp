/*
 * Loads bitmaps by reading the file through ReadWholeFile, capped at the largest size a bitmap
 * within the limits can take, and handing the bytes to the in-memory decoder. Writes 24-bit
 * bitmaps and PNGs by building the whole file in a string and passing it to AtomicWriteFile. The
 * PNG path builds raw rows, wraps them in a zlib stream of stored deflate blocks with an Adler-32
 * trailer, and frames that in CRC-32-checked chunks. Little-endian helpers serve the bitmap,
 * big-endian ones the PNG.
 */
#include "formats/image_io.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "formats/file_reader.h"
#include "formats/ini_store.h"

namespace plat {

namespace {

// The largest file a bitmap within our limits can need: headers, masks and
// palette, and 32-bit rows each padded by up to four bytes.
constexpr std::size_t kMaxBmpFileBytes = std::size_t{14} + 124 + 1024 + (kMaxBmpPixels * 4) + 4LL * kMaxBmpSide;

// Low byte first: Put32(0x12345678) appends 78 56 34 12.
void Put16(std::string& s, std::uint32_t v) {
  s.push_back(static_cast<char>(v & 255));
  s.push_back(static_cast<char>((v >> 8) & 255));
}
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}
// PNG lengths, dimensions and checksums are big-endian.
void PutBe32(std::string& s, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) s.push_back(static_cast<char>((v >> shift) & 255));
}

// Built at compile time; each entry is its index after eight shift-and-xor rounds.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
  std::array<std::uint32_t, 256> t{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[n] = c;
  }
  return t;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

// Each input byte costs one table lookup.
std::uint32_t Crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (char b : bytes) c = kCrcTable[(c ^ static_cast<std::uint8_t>(b)) & 255] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// One PNG chunk: length, type, data, CRC over type and data.
void PutChunk(std::string& png, const char* type, std::string_view data) {
  PutBe32(png, static_cast<std::uint32_t>(data.size()));
  // The CRC covers the type and the data but not the length, so the type's offset is kept before
  // appending.
  const std::size_t typeAt = png.size();
  png.append(type, 4).append(data);
  PutBe32(png, Crc32(std::string_view(png).substr(typeAt)));
}

// A zlib stream of stored (uncompressed) deflate blocks.
std::string StoredZlib(std::string_view raw) {
  std::string z = "\x78\x01";
  // Adler-32 sums, which a zlib stream carries after its data.
  std::uint32_t a = 1, b = 0;
  for (char c : raw) {
    a = (a + static_cast<std::uint8_t>(c)) % 65521;
    b = (b + a) % 65521;
  }
  std::size_t at = 0;
  // A do-while, so even empty input gives one final block of length 0.
  do {
    // A stored block's length field is 16 bits, so a block holds at most 65535 bytes.
    const std::size_t len = std::min<std::size_t>(raw.size() - at, 65535);
    z.push_back(at + len == raw.size() ? 1 : 0);  // BFINAL on the last block, type 00
    Put16(z, static_cast<std::uint32_t>(len));
    Put16(z, static_cast<std::uint32_t>(~len & 0xFFFF));
    z.append(raw.substr(at, len));
    at += len;
  } while (at < raw.size());
  // The checksum is written big-endian, the second sum in the high half.
  PutBe32(z, (b << 16) | a);
  return z;
}

}  // namespace

// The decoder runs only after a successful read, so a failed read leaves `out` as it was.
bool LoadBmp(const std::string& path, Surface& out, int requiredWidth, int requiredHeight) {
  std::string bytes;
  return ReadWholeFile(path, bytes, kMaxBmpFileBytes).Ok() &&
         LoadBmpFromMemory(bytes.data(), bytes.size(), out, requiredWidth, requiredHeight);
}

std::string EncodeBmp(const Surface& s) {
  if (s.Empty()) return {};
  const std::uint32_t w = static_cast<std::uint32_t>(s.Width()), h = static_cast<std::uint32_t>(s.Height());
  // Rows pad to a multiple of four bytes: width 5 needs 15 bytes and is stored in 16.
  const std::uint32_t rowBytes = (w * 3 + 3) & ~3u, imageBytes = rowBytes * h;
  std::string bmp = "BM";
  bmp.reserve(54 + imageBytes);
  // The pixels follow straight after the 54 header bytes, since no palette is written.
  Put32(bmp, 54 + imageBytes);
  Put32(bmp, 0);
  Put32(bmp, 54);
  // A positive height marks the rows as bottom-up.
  for (std::uint32_t v : {40u, w, h}) Put32(bmp, v);
  Put16(bmp, 1);
  Put16(bmp, 24);
  for (std::uint32_t v : {0u, imageBytes, 2835u, 2835u, 0u, 0u}) Put32(bmp, v);
  for (int y = s.Height() - 1; y >= 0; --y) {  // bottom-up, blue-green-red
    const Pixel* row = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) {
      bmp.push_back(static_cast<char>(BlueOf(row[x])));
      bmp.push_back(static_cast<char>(GreenOf(row[x])));
      bmp.push_back(static_cast<char>(RedOf(row[x])));
    }
    bmp.append(rowBytes - w * 3, '\0');
  }
  return bmp;
}

// An empty surface fails before any write, so no file appears.
bool SaveBmp(const std::string& path, const Surface& s) { return !s.Empty() && AtomicWriteFile(path, EncodeBmp(s)); }

bool SavePng(const std::string& path, const Surface& s, std::span<const std::uint8_t> alpha) {
  if (s.Empty()) return false;
  const std::size_t w = static_cast<std::size_t>(s.Width());
  const bool rgba = !alpha.empty();
  // The alpha plane must hold exactly one byte per pixel; otherwise nothing is written.
  if (rgba && alpha.size() != w * static_cast<std::size_t>(s.Height())) return false;
  std::string raw;
  raw.reserve(static_cast<std::size_t>(s.Height()) * (1 + (rgba ? 4 : 3) * w));
  for (int y = 0; y < s.Height(); ++y) {
    // Every row opens with its own filter-type byte.
    raw.push_back('\0');  // filter: none
    const Pixel* row = s.Row(y);
    for (std::size_t x = 0; x < w; ++x) {
      raw.push_back(static_cast<char>(RedOf(row[x])));
      raw.push_back(static_cast<char>(GreenOf(row[x])));
      raw.push_back(static_cast<char>(BlueOf(row[x])));
      if (rgba) raw.push_back(static_cast<char>(alpha[static_cast<std::size_t>(y) * w + x]));
    }
  }
  std::string ihdr;
  PutBe32(ihdr, static_cast<std::uint32_t>(s.Width()));
  PutBe32(ihdr, static_cast<std::uint32_t>(s.Height()));
  // 8 bits, RGB (2) or RGBA (6), deflate, no filter set, no interlace
  ihdr.append(rgba ? "\x08\x06\x00\x00\x00" : "\x08\x02\x00\x00\x00", 5);
  std::string png = "\x89PNG\r\n\x1a\n";
  PutChunk(png, "IHDR", ihdr);
  PutChunk(png, "IDAT", StoredZlib(raw));
  PutChunk(png, "IEND", {});
  return AtomicWriteFile(path, png);
}

}  // namespace plat
