/*
 * Paints the wooden boards behind signs and buttons, and the lettering on them. PaintSign chooses
 * a wood style from the paint, then layers planks, an optional coat, mottle, bevel, outline and
 * nails. Each layer uses its own offset of the seed, so the layers vary independently yet repeat
 * exactly.
 */
#include "art/paint_boards.h"

namespace art::paint {

namespace {

// Dark has its own stained wood; Natural, Red and Green share the oak, and Red and Green get their
// coat over it later.
WoodStyle WoodFor(BoardPaint paint) {
  switch (paint) {
    case BoardPaint::Dark: return WoodStyle{Rgbf(112, 74, 44), Rgbf(46, 28, 16), 0.8f, 1.3f, false};
    case BoardPaint::Natural:
    case BoardPaint::Red:
    case BoardPaint::Green: break;
  }
  return WoodStyle{Rgbf(170, 118, 70), Rgbf(86, 54, 30), 0.8f, 1.3f, false};
}

}  // namespace

void PaintSign(plat::Surface& s, const plat::Rect& r, BoardPaint paint, std::uint32_t seed, bool nails) {
  const WoodStyle wood = WoodFor(paint);
  // Boards 40 px or taller split into two planks: h = 50 gives plank = 26, one joint near the
  // middle.
  const int plank = r.h >= 40 ? r.h / 2 + 1 : 0;
  PaintWood(s, r, wood, seed, plank);
  if (paint == BoardPaint::Red) PaintCoat(s, r, Rgbf(176, 32, 24), 0.92f, seed + 1);
  if (paint == BoardPaint::Green) PaintCoat(s, r, Rgbf(40, 86, 52), 0.9f, seed + 1);
  Mottle(s, r, 0.06f, 10.0f, seed + 2, 3);
  Bevel(s, plat::Rect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, r.h >= 30 ? 3 : 2, 0.25f);
  plat::DrawRect(s, r, ToPixel(Rgbf(30, 18, 10)));
  if (!nails || r.w < 40) return;
  const float inset = r.h >= 30 ? 6.5f : 4.5f;
  const float ys[2] = {static_cast<float>(r.y) + inset, static_cast<float>(r.y + r.h) - inset};
  // One nail in each of the four corners, inset from both edges.
  for (const float ny : ys)
    for (const float nx : {static_cast<float>(r.x) + inset, static_cast<float>(r.x + r.w) - inset}) {
      // A dark shadow offset down-right, the grey head, then a bright pixel up-left.
      FillEllipse(s, nx + 0.7f, ny + 0.7f, 1.9f, 1.9f, Rgbf(10, 6, 4), 0.6f);
      FillEllipse(s, nx, ny, 1.6f, 1.6f, Rgbf(118, 112, 104));
      Blend(s, static_cast<int>(nx) - 1, static_cast<int>(ny) - 1, Rgbf(220, 214, 204), 0.7f);
    }
}

void Letter(plat::Surface& s, plat::TextRenderer& text, const plat::Rect& r, std::string_view str,
            plat::FontFace face, int px, Colour colour) {
  // Leaves a 4 px margin on each side of the text.
  Caption cap{face, FitPx(text, str, face, px, r.w - 8), colour};
  cap.shadow = Rgbf(16, 8, 4);
  cap.shadowAlpha = 0.7f;
  cap.shadowDx = 1;
  cap.shadowDy = cap.px >= 16 ? 2 : 1;
  DrawCaptionCentred(s, text, r, str, cap);
}

}  // namespace art::paint
