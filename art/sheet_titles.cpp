// The opening pictures: the logo shown while the first call is heard, then
// the title picture shown with the first shot. Both sit on the black window
// and are framed in black, which is also what lets them share two rows of
// the sheet (the logo's top rows are the title picture's bottom rows).
#include <cmath>

#include "art/paint.h"
#include "art/paint_boards.h"
#include "layout/sheet_layout.h"
#include "art/sheet_parts.h"

namespace art::sheet {

using namespace layout::sheet;

using namespace art::paint;
using plat::FontFace;
using plat::Surface;

namespace {

constexpr Colour kGold = Rgbf(214, 176, 96);

void PaintSky(Surface& s, int horizon) {
  VerticalGradient(s, Rect{0, 0, s.Width(), horizon}, Rgbf(36, 84, 168), Rgbf(196, 218, 236));
  // A few fair-weather clouds: flat grey bases, lit tops.
  Rng rng(501);
  const float clouds[3][3] = {{60, 40, 1.0f}, {190, 62, 0.8f}, {262, 28, 0.6f}};
  for (const auto& c : clouds)
    for (int i = 0; i < 14; ++i) {
      const float dx = static_cast<float>(rng.Range(-30, 30)) * c[2], dy = static_cast<float>(rng.Range(-8, 4)) * c[2];
      const float r = static_cast<float>(rng.Range(7, 14)) * c[2];
      SoftDab(s, c[0] + dx, c[1] + dy + 2, r, Rgbf(176, 186, 204), 0.5f);
      SoftDab(s, c[0] + dx - 1, c[1] + dy - 1, r * 0.85f, Rgbf(250, 250, 252), 0.7f);
    }
}

void PaintLand(Surface& s, int horizon) {
  const int w = s.Width(), h = s.Height();
  for (int x = 0; x < w; ++x) {
    const float fx = static_cast<float>(x);
    const int hill = horizon - 10 - static_cast<int>(14.0f * Fbm(fx / 90.0f, 0.5f, 511u, 3));
    const int trees = horizon + 2 - static_cast<int>(16.0f * Fbm(fx / 9.0f, 1.5f, 512u, 3));
    for (int y = hill; y < h; ++y) {
      Colour c;
      if (y < trees) c = Mix(Rgbf(118, 146, 170), Rgbf(150, 170, 184), static_cast<float>(y - hill) / 20.0f);
      else if (y < horizon + 12) c = Mix(Rgbf(34, 62, 36), Rgbf(52, 84, 44), Fbm(fx / 4.0f, static_cast<float>(y) / 4.0f, 513u, 2));
      else {
        const float t = static_cast<float>(y - horizon - 12) / static_cast<float>(h - horizon - 12);
        c = Mix(Rgbf(150, 160, 70), Rgbf(82, 120, 40), t);
        c = Scale(c, 0.85f + 0.3f * Fbm(fx / 18.0f, static_cast<float>(y) / 5.0f, 514u, 3));
      }
      s.Set(x, y, ToPixel(c));
    }
  }
  // A trap house in the meadow.
  FillRect(s, Rect{30, horizon + 22, 22, 11}, Rgbf(70, 96, 60));
  FillRect(s, Rect{28, horizon + 19, 26, 4}, Rgbf(60, 50, 40));
  FillRect(s, Rect{36, horizon + 26, 9, 4}, Rgbf(20, 24, 18));
}

// An orange clay breaking: chips flying outward from a dark puff.
void PaintBreak(Surface& s, float cx, float cy) {
  Rng rng(521);
  for (int i = 0; i < 40; ++i) {
    const float a = static_cast<float>(rng.Range(0, 6.283)), r = static_cast<float>(rng.Range(0, 12));
    SoftDab(s, cx + r * std::cos(a), cy + r * std::sin(a) * 0.8f, static_cast<float>(rng.Range(2, 5)), Rgbf(60, 44, 36), 0.25f);
  }
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(rng.Range(0, 6.283)), r = static_cast<float>(rng.Range(6, 22));
    const float x = cx + r * std::cos(a), y = cy + r * std::sin(a) * 0.8f;
    Stroke(s, x, y, x + static_cast<float>(rng.Range(-2, 2)), y + static_cast<float>(rng.Range(-1.5, 1.5)), 1.8f,
           Rgbf(255, 120, 30), 1.0f);
  }
}

void PaintFlyingClay(Surface& s, float cx, float cy) {
  FillEllipse(s, cx, cy + 1, 8, 3, Rgbf(60, 28, 14));
  FillEllipse(s, cx, cy, 8, 2.4f, Rgbf(255, 122, 28));
  FillEllipse(s, cx - 2, cy - 0.6f, 3, 1, Rgbf(255, 190, 120), 0.8f);
}

// A frame: black outside, a fine gold line inside.
void Frame(Surface& s) {
  const int w = s.Width(), h = s.Height();
  plat::DrawRect(s, Rect{0, 0, w, h}, plat::kBlack);
  plat::DrawRect(s, Rect{1, 1, w - 2, h - 2}, plat::kBlack);
  plat::DrawRect(s, Rect{3, 3, w - 6, h - 6}, ToPixel(kGold));
}

void PaintTitlePicture(plat::Surface& sheet, plat::TextRenderer& text) {
  Surface s(kTitlePicture.w, kTitlePicture.h);
  const int horizon = 150;
  PaintSky(s, horizon);
  PaintLand(s, horizon);
  PaintBreak(s, 236, 104);
  PaintFlyingClay(s, 196, 118);
  Caption title{FontFace::SerifBold, 54, kCream};
  title.shadow = Rgbf(10, 20, 40);
  title.shadowAlpha = 0.75f;
  title.shadowDx = 2;
  title.shadowDy = 3;
  DrawCaptionCentred(s, text, Rect{0, 14, s.Width(), 56}, "Pellory", title);
  Caption sub{FontFace::SerifItalic, 19, Rgbf(255, 246, 220)};
  sub.shadow = Rgbf(10, 20, 40);
  sub.shadowAlpha = 0.7f;
  DrawCaptionCentred(s, text, Rect{0, 74, s.Width(), 22}, "Sporting Clays", sub);
  // A soft vignette toward the corners.
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const float dx = (static_cast<float>(x) - 153.0f) / 153.0f, dy = (static_cast<float>(y) - 105.0f) / 105.0f;
      ShadePixel(s, x, y, 1.0f - 0.28f * Smoothstep(0.5f, 1.4f, dx * dx + dy * dy));
    }
  Frame(s);
  plat::BlitCopy(sheet, kTitlePicture.x, kTitlePicture.y, s, Rect{0, 0, s.Width(), s.Height()});
}

// The logo: a clay in a gold ring beside the name, on black.
void PaintOpeningLogo(plat::Surface& sheet, plat::TextRenderer& text) {
  Surface s(kOpeningLogo.w, kOpeningLogo.h, plat::kBlack);
  const float cx = 40, cy = 46;
  FillEllipse(s, cx, cy, 27, 27, kGold);
  FillEllipse(s, cx, cy, 24, 24, Rgbf(12, 10, 8));
  FillEllipse(s, cx, cy + 2, 17, 7.5f, Rgbf(70, 30, 12));
  FillEllipse(s, cx, cy, 17, 6.5f, Rgbf(250, 118, 26));
  FillEllipse(s, cx, cy - 0.5f, 11, 4, Rgbf(255, 150, 60));
  FillEllipse(s, cx - 4, cy - 2, 4, 1.4f, Rgbf(255, 214, 160), 0.8f);
  Caption name{FontFace::SerifBold, FitPx(text, "PELLORY", FontFace::SerifBold, 34, 142), kGold};
  DrawCaptionCentred(s, text, Rect{78, 16, 146, 38}, "PELLORY", name);
  Stroke(s, 80, 60, 222, 60, 1.0f, Scale(kGold, 0.7f));
  Caption tag{FontFace::SerifItalic, 14, Rgbf(220, 206, 170)};
  DrawCaptionCentred(s, text, Rect{78, 64, 146, 18}, "a day on the clays", tag);
  for (int x = 0; x < s.Width(); ++x) {
    s.Set(x, 0, plat::kBlack);
    s.Set(x, 1, plat::kBlack);
  }
  plat::BlitCopy(sheet, kOpeningLogo.x, kOpeningLogo.y, s, Rect{0, 0, s.Width(), s.Height()});
}

}  // namespace

void PaintTitles(plat::Surface& sheet, plat::TextRenderer& text) {
  PaintTitlePicture(sheet, text);
  PaintOpeningLogo(sheet, text);
}

}  // namespace art::sheet
