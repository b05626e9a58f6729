// Loading and saving pictures. BMP goes through SDL and is converted to our
// pixel format; PNG is write-only, for reviewing screens from tests.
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
bool LoadBmp(const std::string& path, Surface& out, int requiredWidth = 0, int requiredHeight = 0);
// The same from bytes in memory (the fuzz target's entry).
bool LoadBmpFromMemory(const void* data, std::size_t size, Surface& out, int requiredWidth = 0,
                       int requiredHeight = 0);
// Writes a 24-bit Windows bitmap, replacing the file atomically.
bool SaveBmp(const std::string& path, const Surface& s);
// Writes an uncompressed-deflate PNG (for looking at screens, and the
// desktop icons). With `alpha`, one opacity byte per pixel in row order, the
// file is RGBA; otherwise RGB. An alpha plane of the wrong size fails.
bool SavePng(const std::string& path, const Surface& s, std::span<const std::uint8_t> alpha = {});

}  // namespace plat
