/*
 * Turns the bytes of a PNG, JPEG or BMP file into an opaque Surface, refusing bad input with a
 * PictureStatus before any decoder runs. ReadHeader picks the kind from the leading signature and
 * records the claimed size and whether the file's end is present. DecodeBytes weighs that Header
 * against the limits, then hands BMP to LoadBmpFromMemory and PNG or JPEG to SDL_image, whose
 * result ToOpaqueSurface flattens over white. Both public decoders end in DecodeBytes, which
 * assigns `out` only on the Ok path.
 */
#include "platform/picture_decode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <string_view>

#include "formats/file_reader.h"
#include "formats/image_io.h"

namespace plat {

namespace {

enum class Kind { Unknown, Png, Jpeg, Bmp };

struct Header {
  Kind kind = Kind::Unknown;
  // Left at 0 when the header is cut short or not found, which DecodeBytes reports as Damaged;
  // long long holds a PNG's unsigned 32-bit side and a BMP's negated height without wrapping.
  long long width = 0, height = 0;
  bool whole = false;  // the file's end marker is there
};

std::uint32_t Be16(const std::uint8_t* p) { return (p[0] << 8) | p[1]; }
std::uint32_t Be32(const std::uint8_t* p) { return (Be16(p) << 16) | Be16(p + 2); }
std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) { return Le16(p) | (Le16(p + 2) << 16); }

void ReadPng(std::string_view b, Header& h) {
  const auto* d = reinterpret_cast<const std::uint8_t*>(b.data());
  // The signature (8 bytes), IHDR length and type (8), its 13 data bytes and CRC (4) make the 33
  // needed before the sides are read at offsets 16 and 20.
  if (b.size() < 33 || b.substr(12, 4) != "IHDR") return;
  h.width = Be32(d + 16);
  h.height = Be32(d + 20);
  // IEND closes every PNG; a file cut short has lost it.
  h.whole = b.find("IEND", b.size() > 64 ? b.size() - 64 : 0) != std::string_view::npos;
}

// Walks the JPEG's marker segments up to the start of the scan for the frame
// size; the end-of-image marker after the scan shows the file is whole (0xFF
// inside the entropy-coded data is always followed by 0x00 or a restart).
void ReadJpeg(std::string_view b, Header& h) {
  const auto* d = reinterpret_cast<const std::uint8_t*>(b.data());
  std::size_t at = 2;
  while (at + 4 <= b.size()) {
    if (d[at] != 0xFF) return;
    const std::uint8_t m = d[at + 1];
    if (m == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // The length counts its own two bytes but not the marker, so the next segment starts at at + 2
    // + len.
    const std::size_t len = Be16(d + at + 2);
    if (len < 2 || at + 2 + len > b.size()) return;
    // Markers C0 to CF are frame headers except C4, C8 and CC; after the length come precision,
    // height and width, so len >= 7 keeps both sides inside a segment already known to fit.
    const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
    if (sof && len >= 7) {
      h.height = Be16(d + at + 5);
      h.width = Be16(d + at + 7);
    }
    if (m == 0xDA) {
      // A scan reached with no frame header leaves the width 0, and whole false with it.
      h.whole = h.width > 0 && b.find("\xFF\xD9", at + 2 + len) != std::string_view::npos;
      return;
    }
    at += 2 + len;
  }
}

void ReadBmp(std::string_view b, Header& h) {
  const auto* d = reinterpret_cast<const std::uint8_t*>(b.data());
  if (b.size() < 26) return;
  const std::uint32_t info = Le32(d + 14);
  // Info size 12 is the old header with 16-bit sides; 40 or more carries signed 32-bit sides,
  // where a negative height marks top-down rows and only its magnitude matters, while a negative
  // width is kept and refused as Damaged.
  if (info == 12) {
    h.width = Le16(d + 18);
    h.height = Le16(d + 20);
  } else if (info >= 40 && b.size() >= 30) {
    h.width = static_cast<std::int32_t>(Le32(d + 18));
    const long long height = static_cast<std::int32_t>(Le32(d + 22));
    h.height = height < 0 ? -height : height;
  }
  h.whole = true;  // the bitmap reader checks its rows against the length
}

Header ReadHeader(std::string_view b) {
  Header h;
  if (b.starts_with("\x89PNG\r\n\x1a\n")) {
    h.kind = Kind::Png;
    ReadPng(b, h);
  } else if (b.starts_with("\xFF\xD8\xFF")) {
    h.kind = Kind::Jpeg;
    ReadJpeg(b, h);
  } else if (b.starts_with("BM")) {
    h.kind = Kind::Bmp;
    ReadBmp(b, h);
  }
  return h;
}

bool WithinLimits(const Header& h) {
  // && stops at the first failed side, so the product is formed only from sides of at most
  // kMaxPictureSide and cannot overflow.
  return h.width <= kMaxPictureSide && h.height <= kMaxPictureSide && h.width * h.height <= kMaxPicturePixels;
}

// Our 0x00RRGGBB from what SDL_image decoded, any transparency over white.
bool ToOpaqueSurface(SDL_Surface* decoded, Surface& out) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  Surface picture(argb->w, argb->h);
  const bool locked = SDL_LockSurface(argb) == 0;
  if (locked) {
    for (int y = 0; y < argb->h; ++y) {
      const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                               static_cast<std::size_t>(y) * argb->pitch);
      Pixel* dst = picture.Row(y);
      for (int x = 0; x < argb->w; ++x) {
        const std::uint32_t p = src[x], a = p >> 24;
        if (a == 255) {
          dst[x] = p & 0x00FFFFFF;
          continue;
        }
        // For a = 128 and c = 200: (25600 + 32385 + 127) / 255 = 227; a = 0 gives 255, white.
        const auto over = [a](int c) { return static_cast<int>((c * a + 255 * (255 - a) + 127) / 255); };
        dst[x] = Rgb(over(RedOf(p)), over(GreenOf(p)), over(BlueOf(p)));
      }
    }
    SDL_UnlockSurface(argb);
  }
  SDL_FreeSurface(argb);
  if (locked) out = std::move(picture);
  return locked;
}

PictureStatus DecodeBytes(std::string_view bytes, Surface& out) {
  const Header h = ReadHeader(bytes);
  if (h.kind == Kind::Unknown) return PictureStatus::NotAPicture;
  if (h.width <= 0 || h.height <= 0) return PictureStatus::Damaged;
  // Tested before the end marker, so a truncated file claiming a huge size is TooLarge rather than
  // Damaged.
  if (!WithinLimits(h)) return PictureStatus::TooLarge;
  if (!h.whole) return PictureStatus::Damaged;
  if (h.kind == Kind::Bmp) {  // through the bitmap reader, with its own tighter limits
    if (h.width > kMaxBmpSide || h.height > kMaxBmpSide || h.width * h.height > kMaxBmpPixels)
      return PictureStatus::TooLarge;
    return LoadBmpFromMemory(bytes.data(), bytes.size(), out) ? PictureStatus::Ok : PictureStatus::Damaged;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return PictureStatus::Damaged;
  // The 1 hands rw to SDL_image to close; the int cast above holds because both callers cap the
  // length at kMaxPictureFileBytes.
  SDL_Surface* decoded = IMG_LoadTyped_RW(rw, 1, h.kind == Kind::Png ? "PNG" : "JPG");
  if (!decoded) return PictureStatus::Damaged;
  // The decoder must give the size the header promised and was checked.
  const bool ok = decoded->w == h.width && decoded->h == h.height && ToOpaqueSurface(decoded, out);
  SDL_FreeSurface(decoded);
  return ok ? PictureStatus::Ok : PictureStatus::Damaged;
}

}  // namespace

PictureStatus DecodePictureFromMemory(const void* data, std::size_t size, Surface& out) {
  // Null data is NotAPicture whatever the size; an oversized buffer is TooLarge without being
  // looked at.
  if (!data || size > kMaxPictureFileBytes) return data ? PictureStatus::TooLarge : PictureStatus::NotAPicture;
  return DecodeBytes(std::string_view(static_cast<const char*>(data), size), out);
}

PictureStatus DecodePicture(const std::string& path, Surface& out) {
  std::string bytes;
  const FileResult r = ReadWholeFile(path, bytes, kMaxPictureFileBytes);
  // Absent and unopenable paths both become Missing, and a read failing midway becomes Damaged.
  switch (r.status) {
    case FileStatus::Ok: break;
    case FileStatus::Absent:
    case FileStatus::OpenFailed: return PictureStatus::Missing;
    case FileStatus::NotAFile: return PictureStatus::NotAFile;
    case FileStatus::TooLarge: return PictureStatus::TooLarge;
    case FileStatus::ReadFailed: return PictureStatus::Damaged;
  }
  return DecodeBytes(bytes, out);
}

bool SaveJpeg(const std::string& path, const Surface& s, int quality) {
  if (s.Empty()) return false;
  // RGB888 is a 32-bit pixel with its top byte unused, the layout of Surface's 0x00RRGGBB, so each
  // pixel copies as one word and only the row pitch differs.
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, s.Width(), s.Height(), 32, SDL_PIXELFORMAT_RGB888);
  if (!rgb) return false;
  for (int y = 0; y < s.Height(); ++y) {
    auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(rgb->pixels) +
                                                 static_cast<std::size_t>(y) * rgb->pitch);
    const Pixel* src = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) dst[x] = src[x];
  }
  const bool ok = IMG_SaveJPG(rgb, path.c_str(), quality) == 0;
  SDL_FreeSurface(rgb);
  return ok;
}

std::string PictureFailureMessage(PictureStatus status, const std::string& displayName) {
  switch (status) {
    case PictureStatus::Ok: return {};
    case PictureStatus::Missing: return "The picture " + displayName + " is not there or cannot be opened.";
    case PictureStatus::NotAFile: return displayName + " is a folder or a device, not a picture file.";
    case PictureStatus::NotAPicture: return displayName + " is not a PNG, JPEG or BMP picture.";
    case PictureStatus::TooLarge:
      // The limits in this sentence are literal numbers, not read from the constants they
      // describe.
      return "The picture " + displayName + " is too large: at most 20000 pixels a side and " +
             "50 million pixels in all (8192 a side and 16 million pixels for a BMP).";
    case PictureStatus::Damaged: return "The picture " + displayName + " is damaged or cut short.";
  }
  return {};
}

}  // namespace plat
