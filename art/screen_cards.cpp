// The paper screens: the options card on its clipboard, the tournament
// entry form and the score card. Their paper is one flat colour, the
// bitmap font's paper, so the glyphs and the toggle pictures sit on them
// without a seam; print, rules and buttons are kept clear of every place
// where the game writes.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/paint_boards.h"
#include "layout/screen_layout.h"
#include "art/screen_parts.h"
#include "layout/sheet_layout.h"
#include "field/asset_names.h"
#include "layout/picture_sizes.h"

namespace art::screen {

using namespace layout::screen;

using namespace art::paint;
using plat::FontFace;
using plat::Surface;

namespace {

const Colour kPaper = FromPixel(layout::sheet::kFontPaper);
constexpr Colour kPrint = Rgbf(44, 40, 36);      // captions
constexpr Colour kRedInk = Rgbf(150, 32, 26);    // headings and stamps
constexpr Colour kGreenInk = Rgbf(34, 96, 54);
constexpr Colour kRule = Rgbf(178, 190, 206);    // ruled lines, pale blue

void Table(Surface& s) {
  PaintWood(s, plat::Rect{0, 0, s.Width(), s.Height()},
            WoodStyle{Rgbf(150, 98, 56), Rgbf(74, 44, 22), 0.9f, 2.2f, false}, 901, 60);
  Mottle(s, plat::Rect{0, 0, s.Width(), s.Height()}, 0.08f, 80.0f, 902, 3);
}

// A sheet of card lying on the table: a soft shadow, flat paper, a faint
// darkening at its very edge.
void Card(Surface& s, const plat::Rect& r) {
  RectShadow(s, r, 4, 5, 7.0f, 0.5f);
  FillRect(s, r, kPaper);
  plat::DrawRect(s, r, ToPixel(Scale(kPaper, 0.82f)));
}

void Heading(Surface& s, plat::TextRenderer& text, int x, int y, const char* str) {
  DrawCaption(s, text, x, y, str, Caption{FontFace::SerifBold, 13, kRedInk});
}

void Label(Surface& s, plat::TextRenderer& text, int x, int y, const char* str) {
  DrawCaption(s, text, x, y, str, Caption{FontFace::Serif, 13, kPrint});
}

// A horizontal rule of the form.
void Rule(Surface& s, int x0, int x1, int y, Colour c = kRule) {
  for (int x = x0; x <= x1; ++x) s.Set(x, y, ToPixel(c));
}

// The forms' printed double border, inset from the picture's edge.
constexpr int kFrameOuter = 4, kFrameInner = 7;
// The lowest row a button may paint: the bottom buttons' click areas reach
// past the picture's edge, so their buttons stop a few rows above the
// border and show whole.
int ButtonFloor(const Surface& s) { return s.Height() - 1 - kFrameInner - 4; }

// A button printed on the card under its click area: an ink border, a
// tint, the word.
void InkButton(Surface& s, plat::TextRenderer& text, const plat::Rect& area, const char* word, Colour ink, float tint) {
  const int top = area.y + 2;
  const plat::Rect r{area.x + 2, top, area.w - 4, std::min(area.h - 4, ButtonFloor(s) - top + 1)};
  for (int y = r.y; y < r.y + r.h; ++y)
    for (int x = r.x; x < r.x + r.w; ++x) Blend(s, x, y, ink, tint * (0.8f + 0.2f * ValueNoise(x / 3.0f, y / 3.0f, 903u)));
  plat::DrawRect(s, r, ToPixel(ink));
  const bool small = r.h < 24;
  if (!small) plat::DrawRect(s, plat::Rect{r.x + 2, r.y + 2, r.w - 4, r.h - 4}, ToPixel(Mix(ink, kPaper, 0.5f)));
  Caption cap{small ? FontFace::Sans : FontFace::SerifBold, FitPx(text, word, FontFace::SerifBold, 16, r.w - (small ? 4 : 10)), ink};
  DrawCaptionCentred(s, text, r, word, cap);
}

// A round rubber stamp of the club, in faded red ink.
void ClubStamp(Surface& s, plat::TextRenderer& text, float cx, float cy, float r) {
  Surface ink(s.Width(), s.Height(), plat::kBlack);
  const Colour white = Rgbf(255, 255, 255);
  for (const float rr : {r, r - 3.5f})
    for (int k = 0; k < 360; ++k) {
      const float a0 = static_cast<float>(k) * 0.01745f, a1 = a0 + 0.01745f;
      Stroke(ink, cx + rr * std::cos(a0), cy + rr * std::sin(a0), cx + rr * std::cos(a1), cy + rr * std::sin(a1), 1.6f, white);
    }
  const int x = static_cast<int>(cx - r), w = static_cast<int>(2 * r), y = static_cast<int>(cy);
  const int px = static_cast<int>(r * 0.3f);
  DrawCaptionCentred(ink, text, plat::Rect{x, y - px * 2, w, px + 2}, "PELLORY", Caption{FontFace::SerifBold, px, white});
  Stroke(ink, cx - r * 0.5f, cy - 0.5f, cx + r * 0.5f, cy - 0.5f, 1.2f, white);
  DrawCaptionCentred(ink, text, plat::Rect{x, y + 3, w, px + 2}, "GUN CLUB", Caption{FontFace::SerifBold, px - 1, white});
  DrawCaptionCentred(ink, text, plat::Rect{x, y + px + 6, w, px}, "est. 1896", Caption{FontFace::SerifItalic, px - 2, white});
  for (int py = static_cast<int>(cy - r - 2); py <= static_cast<int>(cy + r + 2); ++py)
    for (int px2 = static_cast<int>(cx - r - 2); px2 <= static_cast<int>(cx + r + 2); ++px2) {
      const float a = static_cast<float>(plat::RedOf(ink.Get(px2, py))) / 255.0f;
      const float patchy = 0.35f + 0.5f * Fbm(static_cast<float>(px2) / 4.0f, static_cast<float>(py) / 4.0f, 904u, 3);
      if (a > 0) Blend(s, px2, py, kRedInk, a * patchy);
    }
}

// The ring the choke circle is drawn in: a printed pattern plate.
void ChokeFrame(Surface& s, plat::TextRenderer& text) {
  const float cx = static_cast<float>(kChokeCX) + 0.5f, cy = static_cast<float>(kChokeCY) + 0.5f;
  const float r = static_cast<float>(kChokeMaxR) + 3.0f;
  for (int k = 0; k < 720; ++k) {
    const float a0 = static_cast<float>(k) * 0.00873f, a1 = a0 + 0.00873f;
    Stroke(s, cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1), cy + r * std::sin(a1), 1.2f, kPrint);
  }
  for (int k = 0; k < 4; ++k) {
    const float a = static_cast<float>(k) * 1.5708f;
    Stroke(s, cx + (r + 1) * std::cos(a), cy + (r + 1) * std::sin(a), cx + (r + 5) * std::cos(a), cy + (r + 5) * std::sin(a),
           1.2f, kPrint);
  }
  Caption cap{FontFace::SerifItalic, 11, kPrint};
  DrawCaptionCentred(s, text, plat::Rect{kChokeCX - 30, kChokeCY + 29, 60, 13}, "pattern", cap);
}

}  // namespace

Surface PaintOptions(plat::TextRenderer& text) {
  Surface s(640, 480);
  Table(s);
  Card(s, plat::Rect{22, 20, 596, 410});
  // The clipboard's clip at the top.
  RectShadow(s, plat::Rect{276, 6, 88, 22}, 2, 3, 4.0f, 0.5f);
  VerticalGradient(s, plat::Rect{276, 6, 88, 22}, Rgbf(214, 214, 218), Rgbf(120, 120, 128));
  plat::DrawRect(s, plat::Rect{276, 6, 88, 22}, ToPixel(Rgbf(60, 60, 66)));
  FillEllipse(s, 320, 14, 8, 4, Rgbf(70, 70, 76));
  DrawCaptionCentred(s, text, plat::Rect{200, 30, 240, 24}, "Shooter's Options", Caption{FontFace::SerifBold, 18, kPrint});
  Heading(s, text, 50, 98, "Tournament Size");
  Heading(s, text, 50, 193, "Clays Allowed");
  Heading(s, text, 230, 62, "Skill");
  Heading(s, text, 230, 176, "Choke");
  Heading(s, text, 230, 254, "Gun Sensitivity");
  Heading(s, text, 378, 58, "Shooting Aids");
  Heading(s, text, 378, 200, "Call for Targets");
  Heading(s, text, 378, 292, "Voice");
  Heading(s, text, 42, 350, "Artwork Season");
  Heading(s, text, 226, 350, "Player");
  Heading(s, text, layout::screen::kScalingList.x, 350, "Scaling");
  for (const OptionToggle& t : kOptionToggles) Label(s, text, t.x + kToggle22 + 6, t.y + 3, t.caption);
  ChokeFrame(s, text);
  DrawCaption(s, text, kChokeScroll.x - 24, kChokeScroll.y, "open", Caption{FontFace::SerifItalic, 10, kPrint});
  DrawCaption(s, text, kChokeScroll.x - 20, kChokeScroll.y + 18, "full", Caption{FontFace::SerifItalic, 10, kPrint});
  DrawCaption(s, text, kGunSensScroll.x, kGunSensScroll.y + 19, "fast  .  slow", Caption{FontFace::SerifItalic, 9, kPrint});
  ClubStamp(s, text, 548, 372, 34);
  // The buttons below the card, on the table.
  PaintSign(s, kOptionButtons[0], BoardPaint::Natural, 911, false);
  Letter(s, text, kOptionButtons[0], "Done", FontFace::SerifBold, 17);
  PaintSign(s, kOptionButtons[1], BoardPaint::Natural, 912, false);
  Letter(s, text, kOptionButtons[1], "Field Editor", FontFace::SerifBold, 17);
  PaintSign(s, kOptionButtons[2], BoardPaint::Natural, 913, false);
  Letter(s, text, kOptionButtons[2], "Help", FontFace::SerifBold, 17);
  return s;
}


void FormFrame(Surface& s) {
  const int w = s.Width(), h = s.Height();
  plat::DrawRect(s, plat::Rect{kFrameOuter, kFrameOuter, w - 2 * kFrameOuter, h - 2 * kFrameOuter}, ToPixel(kPrint));
  plat::DrawRect(s, plat::Rect{kFrameInner, kFrameInner, w - 2 * kFrameInner, h - 2 * kFrameInner},
                 ToPixel(Mix(kPrint, kPaper, 0.5f)));
}

Surface PaintTourney(plat::TextRenderer& text) {
  Surface s(layout::kSheetScreenWidth, layout::kSheetScreenHeight, ToPixel(kPaper));
  FormFrame(s);
  DrawCaptionCentred(s, text, plat::Rect{0, 18, s.Width(), 30}, "Tournament Entry", Caption{FontFace::SerifBold, 24, kPrint});
  Heading(s, text, 34, 60, "The Round");
  Heading(s, text, 34, 132, "Shooters");
  Heading(s, text, 34, 242, "Clays Allowed");
  Rule(s, 40, 440, 95);
  Rule(s, 40, 440, 113);
  for (int i = 0; i < 4; ++i) {
    Rule(s, 60, 440, TourneyBoxY(i) + 18);
    Rule(s, 60, 300, AllowedBoxY(i) + 16);
  }
  ClubStamp(s, text, 520, 178, 44);
  DrawCaption(s, text, 34, 352, "Every shooter meets the same targets at each field.",
              Caption{FontFace::SerifItalic, 11, kPrint});
  InkButton(s, text, kTourneyCancel, "Cancel", kRedInk, 0.12f);
  InkButton(s, text, kTourneyStart, "Start", kGreenInk, 0.14f);
  // Where the bitmap font writes: kept plain paper.
  for (const plat::Rect& r : kTourneySizeLines) FillRect(s, r, kPaper);
  for (int i = 0; i < 4; ++i) {
    FillRect(s, TourneyName(i), kPaper);
    FillRect(s, TourneyKind(i), kPaper);
  }
  return s;
}


// Where a 12 px serif caption's top goes (px from a bitmap-font figure's
// cell top) so that both share a baseline.
constexpr int kCaptionOnFigure = -1;

// A caption that ends at x.
void LabelTo(Surface& s, plat::TextRenderer& text, int x, int y, const char* str, const Caption& cap) {
  DrawCaption(s, text, x - text.MeasureWidth(str, plat::TextStyle{cap.face, cap.px}), y, str, cap);
}

Surface PaintStats(plat::TextRenderer& text) {
  Surface s(layout::kSheetScreenWidth, layout::kSheetScreenHeight, ToPixel(kPaper));
  FormFrame(s);
  DrawCaption(s, text, 24, 22, "Score Card", Caption{FontFace::SerifBold, 24, kPrint});
  const Caption small{FontFace::Serif, 12, kPrint};
  for (int r = 0; r < 4; ++r) {
    const int y0 = StatsFigure(r, kStatsName).y;
    DrawCaption(s, text, 24, y0, ("Shooter " + std::to_string(r + 1)).c_str(), Caption{FontFace::SerifBold, 13, kRedInk});
    Rule(s, 166, 522, y0 + 17);
    // Each caption stands on the baseline of the figure it names, ending
    // just left of it.
    const auto caption = [&](int item, const char* str) {
      const plat::Rect figure = StatsFigure(r, item);
      LabelTo(s, text, figure.x - 6, figure.y + kCaptionOnFigure, str, small);
    };
    caption(kStatsPercent, "Percent");
    caption(kStatsClass, "Class");
    caption(kStatsThrown, "Thrown");
    caption(kStatsHit, "Hit");
    Rule(s, 446, 530, y0 + 44);
    if (r < 3) Rule(s, 16, s.Width() - 17, y0 + 67, Mix(kPrint, kPaper, 0.6f));
    InkButton(s, text, ResetButton(r), "Reset", kRedInk, 0.1f);
  }
  InkButton(s, text, kPrintButton, "Print", kPrint, 0.08f);
  InkButton(s, text, kStatsDone, "Done", kGreenInk, 0.14f);
  FillRect(s, kStatsTitle, kPaper);
  FillRect(s, kStatsStatus, kPaper);
  for (int r = 0; r < 4; ++r)
    for (int item = 0; item < kStatsItems; ++item) FillRect(s, StatsFigure(r, item), kPaper);
  return s;
}

// Toggles drawn in ink on the cards' paper.
Surface PaintToggle(bool option, bool on, int size) {
  Surface s(size, size, ToPixel(kPaper));
  const float c = static_cast<float>(size) * 0.5f;
  const float half = static_cast<float>(size) * 0.32f;
  if (option) {
    for (int k = 0; k < 360; ++k) {
      const float a0 = static_cast<float>(k) * 0.01745f, a1 = a0 + 0.01745f;
      Stroke(s, c + half * std::cos(a0), c + half * std::sin(a0), c + half * std::cos(a1), c + half * std::sin(a1), 1.4f, kPrint);
    }
    if (on) FillEllipse(s, c, c, half * 0.55f, half * 0.55f, kRedInk);
  } else {
    const float x0 = c - half, x1 = c + half;
    Stroke(s, x0, x0, x1, x0, 1.3f, kPrint);
    Stroke(s, x1, x0, x1, x1, 1.3f, kPrint);
    Stroke(s, x1, x1, x0, x1, 1.3f, kPrint);
    Stroke(s, x0, x1, x0, x0, 1.3f, kPrint);
    if (on) {  // a pen tick that runs out of the box
      Stroke(s, c - half * 0.6f, c, c - half * 0.1f, c + half * 0.6f, 2.2f, kRedInk);
      Stroke(s, c - half * 0.1f, c + half * 0.6f, c + half * 1.15f, c - half * 1.1f, 2.2f, kRedInk);
    }
  }
  return s;
}

}  // namespace art::screen
