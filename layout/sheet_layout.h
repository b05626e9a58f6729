// Where everything lies on the sprite sheet (712 x 1100): the rectangles
// the game and the score sheets copy from. The one table for both the art
// generator that paints them and the game that copies them.
#pragma once

#include "raster/bitmap_face.h"
#include "raster/surface.h"

namespace layout::sheet {

using plat::Point;
using plat::Rect;

// Stand: the post texture column (its rows 0..891 are all reached by the
// vertical parallax) and the two rails.
constexpr Rect kPost{0, 0, 40, 892};
constexpr Rect kLeftRail{480, 438, 222, 124};
constexpr Point kLeftRailMask{480, 562};
constexpr Rect kRightRail{480, 686, 222, 124};
constexpr Point kRightRailMask{480, 810};

// Gun: drawn 218 rows high in play and 230 rows high while reloading.
constexpr Rect kGun{80, 133, 194, 230};
constexpr Point kGunMask{274, 133};
constexpr int kGunPlayHeight = 218;
constexpr Rect kGunInPlay{kGun.x, kGun.y, kGun.w, kGunPlayHeight};
// The front bead, in gun sprite pixels (where the game draws the pattern
// circle: 301 - aimDX, gunHeight + 4 - aimDY, with the gun at 179 - aimDX).
constexpr Point kGunBead{122, 4};

// Shot cloud (muzzle flash), drawn at (268 - aimDX, 180) of the view.
constexpr Rect kShotCloud{620, 0, 60, 60};
constexpr Point kShotCloudMask{620, 180};

// Spent shell: eight 70 x 62 frames, image at (80 + 70k, 0), mask 62 below.
constexpr int kShellFrames = 8, kShellW = 70, kShellH = 62;
constexpr Rect ShellImage(int k) { return Rect{80 + kShellW * k, 0, kShellW, kShellH}; }
constexpr Point ShellMask(int k) { return Point{80 + kShellW * k, 62}; }

// Clays: four colour columns (image at c, mask at c + 16), three spin
// blocks of six sizes each.
constexpr int kClayColours = 4, kClaySpins = 3, kClaySizes = 6;
constexpr int kClayW = 16, kClayH = 6, kClayMaskDX = 16;
constexpr int ClayColumn(int colour) { return 480 + 32 * colour; }
constexpr int ClayRow(int spin, int size) { return 172 + 36 * spin + 6 * size; }
constexpr Rect ClayImage(int colour, int spin, int size) {
  return Rect{ClayColumn(colour), ClayRow(spin, size), kClayW, kClayH};
}
constexpr Point ClayMask(int colour, int spin, int size) {
  return Point{ClayColumn(colour) + kClayMaskDX, ClayRow(spin, size)};
}
// The largest row offset of a size within its spin block (the smallest clay).
constexpr int kClaySizeRowMax = ClayRow(0, kClaySizes - 1) - ClayRow(0, 0);
// The spin block after the one starting at `row`, from the last back to the
// first: the clays turn one block a frame.
constexpr int NextSpinRow(int row) {
  return row + 36 > ClayRow(kClaySpins - 1, 0) ? ClayRow(0, 0) : row + 36;
}
// Clay shadows (AND only), one per size.
constexpr Rect ClayShadow(int size) { return Rect{480, 328 + 6 * size, 16, 6}; }

// Rabbits: three rolling discs, mask 10 to the right.
constexpr int kRabbits = 3;
constexpr int kRabbitMaskDX = 10;
constexpr Rect RabbitImage(int k) { return Rect{546 + 20 * k, 133, 10, 10}; }
constexpr Point RabbitMask(int k) { return Point{RabbitImage(k).x + kRabbitMaskDX, 133}; }
constexpr Rect kRabbitDust{484, 358, 8, 4};

// Break puffs (AND only), 20 frames, and the three chips (AND only).
constexpr int kPuffFrames = 20;
constexpr Rect PuffFrame(int f) { return Rect{80 + 20 * f, 640, 20, 20}; }
constexpr Rect kChips[3] = {{629, 214, 3, 3}, {670, 214, 3, 2}, {637, 253, 2, 3}};

// Opaque signs and boards.
constexpr Rect TrapSign(int t) { return Rect{80 + 45 * t, 594, 45, 24}; }
constexpr Rect kWarningBanner{270, 516, 190, 60};
constexpr Rect kPenaltyBanner{270, 576, 190, 60};
constexpr Rect kLoadingBanner{80, 438, 190, 78};
constexpr Rect kShooterReadyBanner{270, 438, 190, 78};
constexpr Rect kNextStationBanner{80, 516, 190, 78};
constexpr Rect NamePlate(int field) { return Rect{80 + 82 * field, 368, 82, 35}; }

// Titles: the opening logo's top two rows are the title picture's bottom
// two rows.
constexpr Rect kTitlePicture{80, 660, 306, 210};
constexpr Rect kOpeningLogo{128, 868, 230, 90};

// The row the blinds wipe copies over the screen (its last two pixels lie
// past the sheet's edge).
constexpr Rect kWipeRow{74, 2, 640, 1};

// Bitmap font: 14 rows high; capitals and digits 14 wide, small letters 12.
constexpr int kGlyphH = 14, kGlyphPitch = 14, kCapitalW = 14, kSmallW = 12, kDigitW = 14;
constexpr Rect Capital(int k) { return Rect{80 + kGlyphPitch * k, 958, kCapitalW, kGlyphH}; }
constexpr Rect Small(int k) { return Rect{80 + kGlyphPitch * k, 972, kSmallW, kGlyphH}; }
constexpr Rect Digit(int d) { return Rect{80 + kGlyphPitch * d, 986, kDigitW, kGlyphH}; }
// The font as a face over the sheet (blank advance 16).
constexpr plat::BitmapFace Font() {
  plat::BitmapFace face;
  for (int d = 0; d < 10; ++d) face.cells[static_cast<std::size_t>(d)] = Digit(d);
  for (int k = 0; k < 26; ++k) {
    face.cells[static_cast<std::size_t>(10 + k)] = Capital(k);
    face.cells[static_cast<std::size_t>(36 + k)] = Small(k);
  }
  face.blankAdvance = 16;
  return face;
}
// Glyphs are copied opaquely, cell and all: their paper is the paper of the
// score sheet and the tournament setup wherever figures are written.
constexpr plat::Pixel kFontPaper = plat::Rgb(247, 241, 224);

// Menu word highlights: one 50-row strip per season.
constexpr int kStripY = 1000, kStripH = 50;
constexpr int kSeasons = 2;

}  // namespace layout::sheet
