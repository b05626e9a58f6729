// Opaque boards on the sheet: the five banners of play, the trap signs and
// the field name plates the menu shows over its sign post.
#include <string>

#include "art/paint_boards.h"
#include "layout/sheet_layout.h"
#include "art/sheet_parts.h"

namespace art::sheet {

using namespace layout::sheet;

using namespace art::paint;
using plat::FontFace;

namespace {

// A two-line banner: a large title over a smaller line.
void Banner(plat::Surface& s, plat::TextRenderer& text, const Rect& r, BoardPaint paint, std::uint32_t seed,
            const char* title, const char* line) {
  PaintSign(s, r, paint, seed);
  const int split = r.h * 55 / 100;
  Letter(s, text, Rect{r.x + 10, r.y + 4, r.w - 20, split - 2}, title, FontFace::SerifBold, r.h > 70 ? 26 : 24);
  Letter(s, text, Rect{r.x + 10, r.y + split, r.w - 20, r.h - split - 6}, line, FontFace::SerifItalic,
         r.h > 70 ? 15 : 14);
}

}  // namespace

void PaintBoards(plat::Surface& sheet, plat::TextRenderer& text) {
  Banner(sheet, text, kWarningBanner, BoardPaint::Red, 301, "Warning !", "Wait for Visible Target");
  Banner(sheet, text, kPenaltyBanner, BoardPaint::Red, 302, "PENALTY", "NO Target");
  PaintSign(sheet, kLoadingBanner, BoardPaint::Natural, 303);
  Letter(sheet, text, kLoadingBanner, "Loading Traps...", FontFace::SerifBold, 24);
  Banner(sheet, text, kShooterReadyBanner, BoardPaint::Natural, 304, "Shooter Ready", "Click to Begin...");
  Banner(sheet, text, kNextStationBanner, BoardPaint::Natural, 305, "Next Station", "Click to Continue...");
  for (int t = 0; t < 4; ++t) {
    const Rect r = TrapSign(t);
    PaintSign(sheet, r, BoardPaint::Dark, 310 + static_cast<std::uint32_t>(t), false);
    Letter(sheet, text, r, "Trap " + std::to_string(t + 1), FontFace::SansBold, 12);
  }
  // The plates serve both seasons: each names its field by number and by
  // the lie of the land, which summer and winter share.
  static constexpr const char* kLandNames[5] = {"Meadow", "Woodland Ride", "Lakeside", "High Tower", "Wooded Dell"};
  for (int f = 0; f < 5; ++f) {
    const Rect r = NamePlate(f);
    PaintSign(sheet, r, BoardPaint::Dark, 320 + static_cast<std::uint32_t>(f), false);
    Letter(sheet, text, Rect{r.x, r.y + 2, r.w, 20}, "Field " + std::to_string(f + 1), FontFace::SerifBold, 16);
    Letter(sheet, text, Rect{r.x, r.y + 20, r.w, 13}, kLandNames[f], FontFace::SerifItalic, 11, Rgbf(226, 206, 160));
  }
}

}  // namespace art::sheet
