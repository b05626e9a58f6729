// The frame of the play view and the name entry window: dark wood, with
// sunken black panels wherever the game writes white or yellow text.
#include <cmath>

#include "art/paint_boards.h"
#include "layout/screen_layout.h"
#include "art/screen_parts.h"

namespace art::screen {

using namespace layout::screen;

using namespace art::paint;
using plat::FontFace;
using plat::Surface;

namespace {

constexpr WoodStyle kDarkWalnut{Rgbf(96, 60, 36), Rgbf(34, 20, 12), 0.8f, 1.6f, false};
constexpr Colour kPanel = Rgbf(10, 10, 12);
constexpr Colour kBrass = Rgbf(206, 170, 96);

// A sunken panel: near black, its edges shaded as if cut into the wood.
void SunkenPanel(Surface& s, const plat::Rect& r) {
  FillRect(s, r, kPanel);
  Bevel(s, plat::Rect{r.x - 2, r.y - 2, r.w + 4, r.h + 4}, 2, -0.45f);
}

// A fine brass inlay line around a rectangle.
void Inlay(Surface& s, const plat::Rect& r) {
  plat::DrawRect(s, r, ToPixel(kBrass));
  plat::DrawRect(s, plat::Rect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, ToPixel(Scale(kBrass, 0.55f)));
}

}  // namespace

Surface PaintPlayView(plat::TextRenderer& text) {
  Surface s(640, 480);
  PaintWood(s, plat::Rect{0, 0, 640, 480}, kDarkWalnut, 801, 0);
  Mottle(s, plat::Rect{0, 0, 640, 480}, 0.1f, 60.0f, 802, 3);
  // The view's opening: a bevelled edge and a brass inlay around it.
  Bevel(s, plat::Rect{kView.x - 4, kView.y - 4, kView.w + 8, kView.h + 8}, 2, 0.3f);
  Inlay(s, plat::Rect{kView.x - 2, kView.y - 2, kView.w + 4, kView.h + 4});
  FillRect(s, plat::Rect{kView.x - 1, kView.y - 1, kView.w + 2, kView.h + 2}, kPanel);
  // Top: the presentation and the traps.
  SunkenPanel(s, plat::Rect{kFieldInfo0.x - 3, kFieldInfo0.y - 2, kFieldInfo0.w + 5, kFieldInfo0.h + 4});
  SunkenPanel(s, plat::Rect{kFieldInfo1.x - 3, kFieldInfo1.y - 2, kFieldInfo1.w + 5, kFieldInfo1.h + 4});
  Caption title{FontFace::SerifBold, 16, kBrass};
  title.shadow = Rgbf(0, 0, 0);
  title.shadowAlpha = 0.8f;
  DrawCaptionCentred(s, text, plat::Rect{6, 3, 110, 22}, "Pellory", title);
  // Bottom: the scoreboard of the four shooters, the status and the mode.
  const plat::Rect board{70, 376, 562, 100};
  SunkenPanel(s, board);
  Caption head{FontFace::SansBold, 8, Rgbf(190, 172, 128)};
  const int headY = 375;
  DrawCaption(s, text, kShootingX, headY, "SHOOTER", head);
  DrawCaption(s, text, kThrownX, headY, "THROWN", head);
  DrawCaption(s, text, kHitX + 14, headY, "HIT", head);
  // Faint rules between the shooter rows.
  for (int i = 1; i < 4; ++i) {
    const int y = (kShooterRows[i - 1] + 16 + kShooterRows[i]) / 2;
    for (int x = board.x + 4; x < board.x + 452; ++x) Blend(s, x, y, Rgbf(90, 80, 60), 0.35f);
  }
  // A clay in a brass ring, bottom left.
  FillEllipse(s, 36, 426, 22, 22, Scale(kBrass, 0.6f));
  FillEllipse(s, 36, 426, 20, 20, kBrass);
  FillEllipse(s, 36, 426, 17, 17, Rgbf(26, 18, 12));
  FillEllipse(s, 36, 429, 12, 5, Rgbf(70, 30, 12));
  FillEllipse(s, 36, 427, 12, 4.2f, Rgbf(250, 118, 26));
  FillEllipse(s, 33, 426, 4, 1.4f, Rgbf(255, 200, 140), 0.8f);
  return s;
}

Surface PaintPlayerEntry(plat::TextRenderer& text) {
  Surface s(340, 60);
  PaintWood(s, plat::Rect{0, 0, 340, 60}, kDarkWalnut, 811, 0);
  Bevel(s, plat::Rect{0, 0, 340, 60}, 3, 0.35f);
  plat::DrawRect(s, plat::Rect{0, 0, 340, 60}, plat::kBlack);
  Caption cap{FontFace::SerifBold, 13, Rgbf(240, 226, 190)};
  cap.shadow = Rgbf(0, 0, 0);
  cap.shadowAlpha = 0.8f;
  DrawCaption(s, text, kNameBox.x + 1, 4, "Shooter's Name", cap);
  SunkenPanel(s, kNameBox);
  plat::FillRect(s, kNameBox, plat::kBlack);
  // The finishing mark: a green board with a white tick and OK.
  PaintSign(s, kNameDone, BoardPaint::Green, 812, false);
  const float x = static_cast<float>(kNameDone.x), y = static_cast<float>(kNameDone.y);
  Stroke(s, x + 9, y + 19, x + 15, y + 26, 3.0f, kCream);
  Stroke(s, x + 15, y + 26, x + 26, y + 10, 3.0f, kCream);
  Letter(s, text, plat::Rect{kNameDone.x + 22, kNameDone.y, kNameDone.w - 22, kNameDone.h}, "OK", FontFace::SerifBold, 15);
  return s;
}

}  // namespace art::screen
