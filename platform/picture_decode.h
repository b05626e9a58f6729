// Reading the pictures people bring: PNG, JPEG or BMP files of any size,
// decoded through SDL_image. Whatever a file says about itself is checked
// before a byte of it is decoded, so a hostile or damaged file is a status,
// never a crash or an allocation of what its header claims.
#pragma once

#include <string>

#include "raster/surface.h"

namespace plat {

// Limits on a picture brought in: a side of at most 20 000 px and 50 million
// pixels (an 8000 x 6000 photograph), a file of at most 256 MiB; a BMP, read
// by the programs' own bitmap reader, at most kMaxBmpSide and kMaxBmpPixels
// (formats/image_io.h).
constexpr int kMaxPictureSide = 20000;
constexpr long long kMaxPicturePixels = 50'000'000;
constexpr std::size_t kMaxPictureFileBytes = std::size_t{256} << 20;

enum class PictureStatus {
  Ok,
  Missing,     // no such file, or it cannot be opened
  NotAFile,    // a folder, a FIFO, a device
  NotAPicture, // neither PNG, JPEG nor BMP by its first bytes
  TooLarge,    // the file, or the size its header gives, is past the limits
  Damaged,     // truncated or otherwise not decodable
};

// Decodes the picture at `path` into `out` (0x00RRGGBB; transparency is laid
// over white). `out` changes only on Ok.
PictureStatus DecodePicture(const std::string& path, Surface& out);

// The same from bytes in memory (the fuzz target's entry): never Missing,
// NotAFile or, by file size, TooLarge.
PictureStatus DecodePictureFromMemory(const void* data, std::size_t size, Surface& out);

// Writes a baseline JPEG of quality 1..100 (made pictures for tests and
// benchmarks). False on failure.
bool SaveJpeg(const std::string& path, const Surface& s, int quality = 90);

// The sentence for a failed decode, naming the file by `displayName`:
// "The picture photo.jpg is damaged or cut short." and the like.
std::string PictureFailureMessage(PictureStatus status, const std::string& displayName);

}  // namespace plat
