// Painted wooden boards with lettering, shared by the sprite sheet's signs
// and banners and by the screens' buttons and menu boards, so they all look
// made by the same sign-writer.
#pragma once

#include <cstdint>
#include <string_view>

#include "art/paint.h"

namespace art::paint {

// Cream sign-writer's paint for lettering on wood.
constexpr Colour kCream = Rgbf(248, 234, 196);

enum class BoardPaint {
  Natural,  // oiled oak
  Dark,     // dark stained
  Red,      // red gloss over the wood (warnings)
  Green,    // club green
};

// A board filling r: planks of wood, the chosen paint, a bevelled edge with
// a dark outline, and nail heads when `nails` is set.
void PaintSign(plat::Surface& s, const plat::Rect& r, BoardPaint paint, std::uint32_t seed, bool nails = true);

// Sign-writer's lettering centred in r: the largest size up to `px` that
// fits r's width less a margin, with a soft dark shadow under it.
void Letter(plat::Surface& s, plat::TextRenderer& text, const plat::Rect& r, std::string_view str,
            plat::FontFace face, int px, Colour colour = kCream);

}  // namespace art::paint
