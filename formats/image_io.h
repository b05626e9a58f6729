// Loading and saving pictures: Windows bitmaps read by our own decoder into
// our pixel format, written as 24-bit; PNG is write-only, for reviewing
// screens from tests and the desktop icons.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "raster/surface.h"

namespace plat {

// The largest Windows bitmap either program reads: pictures of both
// programs are at most 1600 x 1100, and anything beyond these is refused
// before a byte of it is decoded.
constexpr int kMaxBmpSide = 8192;
constexpr long long kMaxBmpPixels = 16LL << 20;

// Loads a Windows bitmap into `out`. With a required size (> 0), a picture
// of any other size is a failed load. A failed load leaves `out` untouched.
// Read are the 12-byte (OS/2) header and the 40-, 52-, 56-, 108- and
// 124-byte ones; 1, 4 and 8 bits a pixel through a palette of at most 2^bits
// colours (fewer when the header says so: an index past it fails); 16 bits
// (5-5-5 unless bit fields say otherwise), 24 and 32 bits, with or without
// bit fields (each of red, green and blue one run of set bits, never empty);
// rows bottom-up or top-down; 8- and 4-bit run-length rows (always
// bottom-up; they must close with the end-of-bitmap mark; pixels a run or a
// delta puts outside the picture are dropped; pixels no run sets take
// colour 0). Anything else, a file cut short, or a picture past
// kMaxBmpSide / kMaxBmpPixels is a failed load.
bool LoadBmp(const std::string& path, Surface& out, int requiredWidth = 0, int requiredHeight = 0);
// The same from bytes in memory (the fuzz target's entry).
bool LoadBmpFromMemory(const void* data, std::size_t size, Surface& out, int requiredWidth = 0,
                       int requiredHeight = 0);
// The bytes of a 24-bit bottom-up Windows bitmap of `s` (empty for an empty
// surface).
std::string EncodeBmp(const Surface& s);
// Writes EncodeBmp(s), replacing the file atomically.
bool SaveBmp(const std::string& path, const Surface& s);
// Writes an uncompressed-deflate PNG (for looking at screens, and the
// desktop icons). With `alpha`, one opacity byte per pixel in row order, the
// file is RGBA; otherwise RGB. An alpha plane of the wrong size fails.
bool SavePng(const std::string& path, const Surface& s, std::span<const std::uint8_t> alpha = {});

}  // namespace plat
