// The main menu: the map of the course with its title, the shooters'
// slate, the sign post where the field name plates appear, and the six
// word boards (a finger post on the left, two boards along the bottom).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "art/paint_boards.h"
#include "layout/screen_layout.h"
#include "art/screen_map.h"
#include "art/screen_menu.h"
#include "art/screen_parts.h"

namespace art::screen {

using namespace layout::screen;

using namespace art::paint;
using plat::FontFace;
using plat::Surface;

namespace {

constexpr Colour kInkBrown = Rgbf(70, 42, 22);
constexpr Colour kChalk = Rgbf(236, 236, 228);

// Copies `board` onto s at r's place, inside the outline `shape` only
// (anti-aliased by coverage).
void PutShaped(Surface& s, const Surface& board, const plat::Rect& r, const std::vector<Pt>& shape) {
  Surface cover(r.w, r.h, plat::kBlack);
  std::vector<Pt> local;
  for (const Pt& p : shape) local.push_back(Pt{p.x - static_cast<float>(r.x), p.y - static_cast<float>(r.y)});
  FillPolygon(cover, local, Rgbf(255, 255, 255));
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      const float a = static_cast<float>(plat::RedOf(cover.Get(x, y))) / 255.0f;
      if (a > 0) Blend(s, r.x + x, r.y + y, FromPixel(board.Get(x, y)), a);
    }
}

// A board of the menu: an arrow on the finger post or a plain board; lit
// boards are brighter and their letters glow.
void WordBoard(Surface& s, plat::TextRenderer& text, const plat::Rect& r, const char* word, bool arrow, bool lit,
               std::uint32_t seed) {
  // The shadow the board casts on the map.
  RectShadow(s, r, 3, 3, 3.0f, 0.35f);
  Surface board(r.w, r.h);
  PaintSign(board, plat::Rect{0, 0, r.w, r.h}, BoardPaint::Dark, seed, !arrow);
  if (lit)
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x)
        board.Set(x, y, ToPixel(Mix(Scale(FromPixel(board.Get(x, y)), 1.3f), Rgbf(255, 200, 120), 0.12f)));
  const float x0 = static_cast<float>(r.x), y0 = static_cast<float>(r.y);
  const float x1 = static_cast<float>(r.x + r.w), y1 = static_cast<float>(r.y + r.h);
  const float tip = arrow ? 10.0f : 0.0f;
  PutShaped(s, board, r, {{x0, y0}, {x1 - tip, y0}, {x1, (y0 + y1) * 0.5f}, {x1 - tip, y1}, {x0, y1}});
  if (arrow) {  // the nail holding the finger to its post
    FillEllipse(s, x0 + 7.5f, (y0 + y1) * 0.5f, 1.8f, 1.8f, Rgbf(120, 114, 106));
    Blend(s, r.x + 6, (r.y * 2 + r.h) / 2 - 1, Rgbf(220, 214, 204), 0.8f);
  }
  Caption cap{FontFace::SerifBold, FitPx(text, word, FontFace::SerifBold, 20, r.w - (arrow ? 14 : 16) - static_cast<int>(tip)),
              lit ? Rgbf(255, 250, 218) : Rgbf(238, 222, 182)};
  cap.shadow = Rgbf(12, 6, 2);
  cap.shadowAlpha = 0.75f;
  cap.shadowDy = 2;
  if (lit) {
    cap.glow = Rgbf(255, 206, 96);
    cap.glowAlpha = 0.85f;
    cap.glowRadius = 3;
  }
  const int inset = arrow ? 10 : 0;
  DrawCaptionCentred(s, text, plat::Rect{r.x + inset, r.y, r.w - inset - static_cast<int>(tip), r.h}, word, cap);
}

// Rounded timber: a post or a leg, lit from the left.
void Post(Surface& s, const plat::Rect& r, std::uint32_t seed) {
  RectShadow(s, r, 3, 2, 2.0f, 0.3f);
  PaintWood(s, r, WoodStyle{Rgbf(130, 92, 58), Rgbf(60, 38, 20), 0.7f, 0.8f, true}, seed);
  for (int x = r.x; x < r.x + r.w; ++x) {
    const float p = (static_cast<float>(x - r.x) + 0.5f) / static_cast<float>(r.w);
    for (int y = r.y; y < r.y + r.h; ++y) ShadePixel(s, x, y, 0.6f + 0.6f * std::sin(3.14159f * std::pow(p, 0.75f)));
  }
}

void PaintWords(Surface& s, plat::TextRenderer& text, bool lit) {
  // The finger post on the left, its four fingers pointing into the map.
  Post(s, plat::Rect{15, 258, 8, 222}, 701);
  for (int i = 0; i < 6; ++i) {
    const MenuWord& w = kMenuWords[i];
    const plat::Rect& a = w.area;
    const bool finger = a.x == 10;
    if (!finger) {  // boards standing on two legs
      Post(s, plat::Rect{a.x + 10, a.y + 30, 5, a.h - 30}, 702 + static_cast<std::uint32_t>(i));
      Post(s, plat::Rect{a.x + a.w - 15, a.y + 30, 5, a.h - 30}, 708 + static_cast<std::uint32_t>(i));
    }
    const plat::Rect board = finger ? plat::Rect{a.x + 2, a.y + 8, a.w - 3, 34} : plat::Rect{a.x + 3, a.y + 6, a.w - 6, 34};
    WordBoard(s, text, board, w.word, finger, lit, 720 + static_cast<std::uint32_t>(i));
  }
}

// The slate where the game writes the shooters and their classes.
void PaintShooterSlate(Surface& s, plat::TextRenderer& text) {
  const plat::Rect frame{8, 3, 294, 123};
  RectShadow(s, frame, 4, 4, 4.0f, 0.45f);
  PaintWood(s, frame, WoodStyle{Rgbf(120, 80, 46), Rgbf(56, 34, 18), 0.8f, 1.0f, false}, 731);
  Bevel(s, frame, 3, 0.3f);
  const plat::Rect slate{14, 8, 282, 113};
  FillRect(s, slate, Rgbf(40, 46, 50));
  Mottle(s, slate, 0.12f, 14.0f, 732, 4);
  Bevel(s, slate, 2, -0.35f);
  // Chalk smudges of earlier scores, wiped away.
  Rng rng(733);
  for (int i = 0; i < 10; ++i)
    SoftDab(s, static_cast<float>(rng.Range(20, 290)), static_cast<float>(rng.Range(12, 118)),
            static_cast<float>(rng.Range(6, 16)), kChalk, 0.05f);
  Caption head{FontFace::SerifBold, 12, kChalk};
  DrawCaption(s, text, 24, 11, "Shooters", head);
  DrawCaption(s, text, 232, 14, "Class", head);
  for (int i = 0; i < 4; ++i) {
    const plat::Rect b = ShooterButton(i), c = ClassLabel(i);
    FillRect(s, b, Rgbf(14, 16, 18));
    FillRect(s, c, Rgbf(14, 16, 18));
  }
}

// The map's title, lettered on parchment.
void PaintCartouche(Surface& s, plat::TextRenderer& text, const std::string& seasonLine) {
  const plat::Rect r{334, 8, 294, 104};
  RectShadow(s, r, 4, 4, 5.0f, 0.4f);
  FillRect(s, r, Rgbf(238, 224, 188));
  Mottle(s, r, 0.08f, 18.0f, 741, 4);
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) {
      const float e = static_cast<float>(std::min({x - r.x, y - r.y, r.x + r.w - 1 - x, r.y + r.h - 1 - y}));
      ShadePixel(s, x, y, 0.72f + 0.28f * Smoothstep(0.0f, 9.0f, e + 3.0f * ValueNoise(static_cast<float>(x) / 5.0f, static_cast<float>(y) / 5.0f, 742u)));
    }
  plat::DrawRect(s, plat::Rect{r.x + 5, r.y + 5, r.w - 10, r.h - 10}, ToPixel(kInkBrown));
  plat::DrawRect(s, plat::Rect{r.x + 8, r.y + 8, r.w - 16, r.h - 16}, ToPixel(Scale(kInkBrown, 1.4f)));
  Caption title{FontFace::SerifBold, 38, kInkBrown};
  DrawCaptionCentred(s, text, plat::Rect{r.x, r.y + 12, r.w, 44}, "Pellory", title);
  Caption sub{FontFace::SerifItalic, 15, Scale(kInkBrown, 1.2f)};
  DrawCaptionCentred(s, text, plat::Rect{r.x, r.y + 58, r.w, 18}, "Shooting Ground", sub);
  Caption line{FontFace::Serif, FitPx(text, seasonLine, FontFace::Serif, 12, r.w - 24), Scale(kInkBrown, 1.4f)};
  DrawCaptionCentred(s, text, plat::Rect{r.x, r.y + 78, r.w, 14}, seasonLine, line);
}

void PaintCompass(Surface& s, plat::TextRenderer& text) {
  const float cx = 596, cy = 166, r = 22;
  FillEllipse(s, cx + 2, cy + 2, r, r, Rgbf(0, 0, 0), 0.25f);
  FillEllipse(s, cx, cy, r, r, Rgbf(240, 228, 196), 0.85f);
  FillEllipse(s, cx, cy, r - 2, r - 2, Rgbf(246, 236, 208), 0.85f);
  for (int k = 0; k < 4; ++k) {
    const float a = static_cast<float>(k) * 1.5708f - 1.5708f;
    const float ax = std::cos(a), ay = std::sin(a);
    const Pt tip{cx + ax * (r - 3), cy + ay * (r - 3)};
    FillPolygon(s, {tip, {cx - ay * 4.0f, cy + ax * 4.0f}, {cx, cy}}, kInkBrown);
    FillPolygon(s, {tip, {cx + ay * 4.0f, cy - ax * 4.0f}, {cx, cy}}, k == 0 ? Rgbf(190, 50, 34) : Rgbf(200, 176, 130));
  }
  Caption n{FontFace::SerifBold, 10, kInkBrown};
  DrawCaptionCentred(s, text, plat::Rect{static_cast<int>(cx) - 6, static_cast<int>(cy - r) - 13, 12, 11}, "N", n);
}

// The sign post where the hovered field's name plate is shown.
void PaintSignPost(Surface& s, plat::TextRenderer& text) {
  Post(s, plat::Rect{kPlateSpot.x + 37, kPlateSpot.y + kPlateSpot.h, 7, 22}, 751);
  RectShadow(s, kPlateSpot, 3, 3, 3.0f, 0.35f);
  PaintSign(s, kPlateSpot, BoardPaint::Dark, 752, false);
  Letter(s, text, plat::Rect{kPlateSpot.x, kPlateSpot.y + 2, kPlateSpot.w, 20}, "Choose a", FontFace::SerifBold, 13);
  Letter(s, text, plat::Rect{kPlateSpot.x, kPlateSpot.y + 17, kPlateSpot.w, 16}, "Field", FontFace::SerifBold, 13);
}

}  // namespace

Surface PaintMenu(const MenuLook& look, plat::TextRenderer& text, bool lit) {
  Surface s(640, 480);
  PaintMap(s, PaletteOf(look.palette), text, look.fields);
  PaintCompass(s, text);
  PaintSignPost(s, text);
  PaintCartouche(s, text, look.seasonLine);
  PaintShooterSlate(s, text);
  PaintWords(s, text, lit);
  return s;
}

Surface PaintMenu(int season, plat::TextRenderer& text, bool lit) {
  MenuLook look;
  look.palette = season;
  look.seasonLine = season == 1 ? "~ Frosty Winter ~" : "~ High Summer ~";
  return PaintMenu(look, text, lit);
}

}  // namespace art::screen
