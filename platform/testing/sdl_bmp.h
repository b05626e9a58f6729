// A bitmap as SDL's own loader reads it, converted to our pixels: the
// reference our decoder is compared with (tests) and timed against (the
// benchmark), as the programs read bitmaps before they had their own.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "raster/surface.h"

namespace plat::testing {

// The picture SDL makes of the bitmap `file`, as 0x00RRGGBB; false when it
// refuses it.
inline bool SdlDecodeBmp(const std::string& file, Surface& out) {
  SDL_Surface* decoded = SDL_LoadBMP_RW(SDL_RWFromConstMem(file.data(), static_cast<int>(file.size())), 1);
  if (!decoded) return false;
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGB888, 0);
  SDL_FreeSurface(decoded);
  if (!rgb) return false;
  out.Reset(rgb->w, rgb->h);
  for (int y = 0; y < rgb->h; ++y) {
    const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(rgb->pixels) +
                                                             static_cast<std::size_t>(y) * rgb->pitch);
    Pixel* dst = out.Row(y);
    for (int x = 0; x < rgb->w; ++x) dst[x] = src[x] & 0x00FFFFFF;
  }
  SDL_FreeSurface(rgb);
  return true;
}

}  // namespace plat::testing
