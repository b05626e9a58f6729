// The game's arrow and hourglass cursors, drawn at the picture's scale so
// they keep their size against the picture on any display.
#include <array>
#include <string_view>

#include "platform/sdl_platform.h"

namespace plat {

namespace {

// 'X' black, 'o' white, anything else clear.
constexpr std::array<std::string_view, 19> kArrow = {
    "X           ", "XX          ", "XoX         ", "XooX        ", "XoooX       ", "XooooX      ",
    "XoooooX     ", "XooooooX    ", "XoooooooX   ", "XooooooooX  ", "XoooooooooX ", "XooooooXXXXX",
    "XoooXooX    ", "XooXXooX    ", "XoX  XooX   ", "XX   XooX   ", "X     XooX  ", "      XooX  ",
    "       XX   "};

constexpr std::array<std::string_view, 16> kHourglass = {
    "XXXXXXXXXXX", "XXXXXXXXXXX", " XoooooooX ", " XoXXXXXoX ", " XooXXXooX ", "  XooXooX  ",
    "   XoXoX   ", "    XoX    ", "    XoX    ", "   XoooX   ", "  XooXooX  ", " XooooXooX ",
    " XoooXXXoX ", " XoXXXXXXX ", "XXXXXXXXXXX", "XXXXXXXXXXX"};

// Each art character becomes a scale-by-scale block of pixels and the hot spot is scaled with it:
// kArrow at scale 2 gives a 24 by 38 surface with the hot spot at (0, 0), kHourglass at scale 3 a
// 33 by 48 one with it at (15, 24).
template <std::size_t N>
SDL_Cursor* MakeCursor(const std::array<std::string_view, N>& art, int scale, int hotX, int hotY) {
  const int w = static_cast<int>(art[0].size()) * scale, h = static_cast<int>(N) * scale;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < h; ++y) {
    // Rows are addressed by the surface's pitch, which may be wider than w times four bytes.
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    const std::string_view line = art[static_cast<std::size_t>(y / scale)];
    for (int x = 0; x < w; ++x) {
      const char c = line[static_cast<std::size_t>(x / scale)];
      row[x] = c == 'X' ? 0xFF000000u : c == 'o' ? 0xFFFFFFFFu : 0u;
    }
  }
  SDL_Cursor* cursor = SDL_CreateColorCursor(s, hotX * scale, hotY * scale);
  // The surface is freed whether or not the cursor was made.
  SDL_FreeSurface(s);
  return cursor;
}

}  // namespace

void SdlPlatform::MakeScaledCursors(int scale) {
  // FreeScaledCursors resets the scale to 0, so the next call after it always builds again.
  if (scale == cursorScale_) return;
  SDL_Cursor* arrow = MakeCursor(kArrow, scale, 0, 0);
  SDL_Cursor* wait = MakeCursor(kHourglass, scale, 5, 8);
  // Both or neither: on a partial failure the old cursors and scale stay, and a later call with
  // this scale tries again.
  if (!arrow || !wait) {  // keep what there is
    if (arrow) SDL_FreeCursor(arrow);
    if (wait) SDL_FreeCursor(wait);
    return;
  }
  // The new cursor is made current before the old ones are freed, so the active cursor is never
  // one already freed.
  SDL_SetCursor(busy_ ? wait : arrow);  // before the old ones go
  FreeScaledCursors();
  scaledArrow_ = arrow;
  scaledWait_ = wait;
  cursorScale_ = scale;
}

void SdlPlatform::FreeScaledCursors() {
  if (scaledArrow_) SDL_FreeCursor(scaledArrow_);
  if (scaledWait_) SDL_FreeCursor(scaledWait_);
  scaledArrow_ = scaledWait_ = nullptr;
  cursorScale_ = 0;
}

}  // namespace plat
