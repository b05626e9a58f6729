/*
 * Draws the play view onto the work surface from the sprite sheet. World positions become view
 * pixels by subtracting the scroll origin and rounding with Nearest. DrawLocators and
 * DrawSpentShell step fields of LoopState as they draw. DrawShotPattern, DrawClayTrail and
 * DrawAimTrail draw onto the world surface instead, so their marks stay in the world and scroll
 * with it.
 */
#include "play/play_draw.h"

#include <algorithm>

#include "layout/sheet_layout.h"
#include "play/play_math.h"

namespace play {

namespace {

namespace sheet = layout::sheet;

constexpr plat::Pixel kGrey = plat::Rgb(128, 128, 128);
constexpr plat::Pixel kRed = plat::Rgb(255, 0, 0);
constexpr plat::Pixel kHatch = plat::Rgb(192, 192, 192);
constexpr plat::Pixel kBlue = plat::Rgb(0, 0, 255);

// The sign is drawn offset px left of its trap and 40 px below it. For a trap at x 1550 the offset
// is 45, so the sign lands at world x 1505; at x 30 it is 0, so the sign lands at 30.
void DrawTrapSign(plat::Surface& work, const plat::Surface& art, const PlayState& ps, int trap) {
  // trap & 3 keeps the index within the four trap records whatever the stored code.
  const fld::TrapRecord& t = ps.traps[static_cast<std::size_t>(trap & 3)];
  int offset = 22;  // keeps the sign inside the world near its ends
  if (t.x >= 1541) offset = 45;
  if (t.x <= 59) offset = 0;
  plat::BlitCopy(work, ViewX(ps, static_cast<float>(t.x - offset)), ViewY(ps, static_cast<float>(t.y + 40)), art,
                 sheet::TrapSign(trap & 3));
}

}  // namespace

// Rounds ties to even: wx 512.5 with scrollX 100 gives 412.5, shown at 412.
int ViewX(const PlayState& ps, float wx) { return Nearest(wx - ps.scrollX); }
int ViewY(const PlayState& ps, float wy) { return Nearest(wy - ps.scrollY); }

void CopyWorld(plat::Surface& work, const play::SceneBuffer& world, const PlayState& ps) {
  // With scroll within 0..1000 and 0..460, the 600 x 340 rectangle ends at most at 1600 x 800, the
  // world's size.
  plat::BlitCopy(work, 0, 0, world.Canvas(), {Nearest(ps.scrollX), Nearest(ps.scrollY), kViewWidth, kViewHeight});
}

void DrawStand(plat::Surface& work, const plat::Surface& art, const PlayState& ps) {
  // Parallax of one tenth across, the post texture at 1.2 times the scroll.
  const double p = (500 - static_cast<double>(ps.scrollX)) * 0.1;
  // q is 100 at scrollY 0, so row is 0. It is 8 at scrollY 460, so row is 552.
  const int q = Nearest((500 - static_cast<double>(ps.scrollY)) * 0.2);
  const int row = Nearest(ps.scrollY + 100.0f - static_cast<float>(q));
  const double sx = ps.scrollX, sy = ps.scrollY;
  const plat::Rect post{sheet::kPost.x, sheet::kPost.y + row, sheet::kPost.w, kViewHeight};
  // At scrollX 0, p is 50 and this post sits at view x 230; at scrollX 500, p is 0 and it sits at
  // -320.
  plat::BlitCopy(work, Nearest(p + 180 - sx), 0, art, post);
  plat::BlitCopy(work, Nearest(p + 1380 - sx), 0, art, post);
  plat::BlitMasked(work, Nearest(p + (-20 - sx)), Nearest(680 - sy), art, sheet::kLeftRail, sheet::kLeftRailMask);
  plat::BlitMasked(work, Nearest(p + 1400 - sx), Nearest(680 - sy), art, sheet::kRightRail, sheet::kRightRailMask);
}

void DrawLocators(plat::Surface& work, const plat::Surface& art, const PlayState& ps, LoopState& loop) {
  // The radius runs 100, 98, … 20 and then wraps to 100. A fresh loop's 0 becomes 100 on the first
  // call.
  loop.locatorRadius = static_cast<std::int16_t>(loop.locatorRadius - 2);
  if (loop.locatorRadius < 20) loop.locatorRadius = 100;
  for (int trap : {ps.firstTrap, ps.secondTrap}) {
    const fld::TrapRecord& t = ps.traps[static_cast<std::size_t>(trap & 3)];
    plat::DrawCircle(work, ViewX(ps, t.x), ViewY(ps, t.y), loop.locatorRadius, kGrey);
  }
  DrawTrapSign(work, art, ps, ps.firstTrap);
  DrawTrapSign(work, art, ps, ps.secondTrap);
}

void DrawHintLines(plat::Surface& work, const PlayState& ps) {
  for (int trap : {ps.firstTrap, ps.secondTrap}) {
    const fld::TrapRecord& t = ps.traps[static_cast<std::size_t>(trap & 3)];
    // Each line starts at view (300, 340), the middle of the view's bottom edge.
    plat::DrawLine(work, 300, 340, ViewX(ps, t.x), ViewY(ps, t.y), kRed);
  }
  // The choke circle at the gun's front bead.
  plat::DrawCircle(work, Nearest(301.0f - ps.aimDX), Nearest(static_cast<float>(ps.gunHeight + 4) - ps.aimDY),
                   ps.Shooter().choke, kRed);
}

void DrawChips(plat::Surface& work, const plat::Surface& art, const PlayState& ps) {
  // Each of the three chips has its own sheet picture, kChips[i].
  for (int i = 0; i < 3; ++i) {
    const EffectSprite& f = ps.fragments[static_cast<std::size_t>(i)];
    plat::BlitAnd(work, ViewX(ps, f.x), ViewY(ps, f.y), art, sheet::kChips[i]);
  }
}

void DrawPuff(plat::Surface& work, const plat::Surface& art, const PlayState& ps, int slot) {
  const EffectSprite& p = ps.breakPuffs[static_cast<std::size_t>(slot)];
  // Flooring and clamping show the first or last puff frame for a frame count outside the
  // animation.
  const int shown = std::clamp(Floor(p.frame), 0, sheet::kPuffFrames - 1);
  plat::BlitAnd(work, ViewX(ps, p.x), ViewY(ps, p.y), art, sheet::PuffFrame(shown));
}

void DrawTarget(plat::Surface& work, const plat::Surface& art, const PlayState& ps, const LoopState& loop,
                int slot) {
  const ClayState& c = ps.clay[static_cast<std::size_t>(slot)];
  if (c.isRabbit) {
    plat::Rect rabbit = sheet::RabbitImage(0);
    // The slot's spriteX picks the rabbit picture; its mask is kRabbitMaskDX to the right on the
    // same row.
    rabbit.x = c.spriteX;
    plat::BlitMasked(work, ViewX(ps, c.x), ViewY(ps, c.y), art, rabbit, {c.spriteX + sheet::kRabbitMaskDX, rabbit.y});
    return;
  }
  // For example, spinRow 208 with sizeRow 12 takes sheet row 220.
  const int row = loop.spinRow + c.sizeRow;
  plat::BlitMasked(work, ViewX(ps, c.x), ViewY(ps, c.y), art, {c.spriteX, row, sheet::kClayW, sheet::kClayH},
                   {c.spriteX + sheet::kClayMaskDX, row});
}

void DrawShadow(plat::Surface& work, const plat::Surface& art, const PlayState& ps, bool rabbit, float x, float y,
                int sizeRow) {
  if (rabbit) {
    plat::BlitAnd(work, ViewX(ps, x), ViewY(ps, y), art, sheet::kRabbitDust);
    return;
  }
  plat::Rect shadow = sheet::ClayShadow(0);
  // A smaller clay's larger sizeRow moves the shadow down the sheet by the same rows.
  shadow.y += sizeRow;
  plat::BlitAnd(work, ViewX(ps, x), ViewY(ps, y), art, shadow);
}

void DrawGun(plat::Surface& work, const plat::Surface& art, const PlayState& ps, bool firing) {
  // Only the cloud's x follows the aim; its y stays at view row 180.
  if (firing) plat::BlitMasked(work, Nearest(268.0f - ps.aimDX), 180, art, sheet::kShotCloud, sheet::kShotCloudMask);
  plat::BlitMasked(work, Nearest(179.0f - ps.aimDX), Nearest(ps.gunHeight - ps.aimDY), art, sheet::kGunInPlay,
                   sheet::kGunMask);
}

void DrawLoweredGun(plat::Surface& work, const plat::Surface& art, const PlayState& ps) {
  // Moves with the aim, unlike the gun of the play loops.
  plat::BlitMasked(work, Nearest(ps.aimDX + 176.0f), Nearest(ps.gunHeight + ps.aimDY), art, sheet::kGun,
                   sheet::kGunMask);  // the full 230 rows
}

void DrawBanner(plat::Surface& work, const plat::Surface& art, const PlayState& ps, const plat::Rect& banner, float x,
                float y) {
  // Copied, not masked, so the banner's whole rectangle covers the view.
  plat::BlitCopy(work, Nearest(ps.aimDX + x), Nearest(ps.aimDY + y), art, banner);
}

void DrawSpentShell(plat::Surface& work, const plat::Surface& art, LoopState& loop) {
  // 0 means no shell. Any other value is pre-incremented, so a shell started at 1 shows nothing
  // until frame 6.
  if (loop.hullFrame == 0) return;
  const int h = ++loop.hullFrame;
  if (h >= 6) {
    const int k = h - 6;
    // At h 6 the shell image 0 sits at (336, 260); each frame moves it further right and up.
    plat::BlitMasked(work, 240 + h * (h + 10), 320 - 10 * h, art, sheet::ShellImage(k), sheet::ShellMask(k));
  }
  // The last drawn frame is 13 with image 7, after which the shell stops.
  if (h > 12) loop.hullFrame = 0;
}

void DrawShotPattern(plat::Surface& world, const PlayState& ps, float px, float py, int clayX, int clayY) {
  // The pattern's radius is the current shooter's choke, with the shot point in blue at its
  // centre.
  plat::DrawHatchedCircle(world, Nearest(px), Nearest(py), ps.Shooter().choke, plat::kBlack, kHatch);
  plat::DrawPoint(world, Nearest(px), Nearest(py), kBlue);
  plat::DrawHatchedCircle(world, clayX, clayY, 4, kRed, kHatch);
}

void DrawClayTrail(plat::Surface& world, const ClayState& c) {
  // The dot sits 8 px right of and 3 px below the clay sprite's top-left.
  plat::DrawPoint(world, Nearest(c.x + 8.0f), Nearest(c.y + 3.0f), kGrey);
}

void DrawAimTrail(plat::Surface& world, const PlayState& ps) {
  // The view point (300, 198) is turned into world px at the current scroll.
  plat::DrawPoint(world, Nearest(ps.scrollX + 300.0f), Nearest(ps.scrollY + 198.0f), kRed);
}

}  // namespace play
