// One frame of play: the world, the locators and hint lines, the effects and
// the clays, the stand, the gun, the spent shell; then present, yield, pan.
#include <algorithm>
#include <string>

#include "field/sheet_layout.h"
#include "play/engine.h"
#include "play/play_math.h"

namespace play {

namespace {

namespace sheet = fld::sheet;

constexpr plat::Pixel kGrey = plat::Rgb(128, 128, 128);
constexpr plat::Pixel kRed = plat::Rgb(255, 0, 0);

}  // namespace

void Engine::CopyWorld() {
  plat::BlitCopy(picWork_, 0, 0, picMask_.Canvas(),
                 {Nearest(ps_.scrollX), Nearest(ps_.scrollY), kViewWidth, kViewHeight});
}

void Engine::PresentWork() {
  plat::BlitCopy(picMain_.CanvasFor({kViewLeft, kViewTop, kViewWidth, kViewHeight}), kViewLeft, kViewTop, picWork_,
                 {0, 0, kViewWidth, kViewHeight});
  platform_.Present();
}

void Engine::Pan(bool withKick) {
  if (withKick) {
    ps_.scrollX = (ps_.aimDX + ps_.scrollX) + ps_.kickX;
    ps_.scrollY = ps_.aimDY + ps_.scrollY + static_cast<float>(ps_.kickY);
  } else {
    ps_.scrollX += ps_.aimDX;
    ps_.scrollY += ps_.aimDY;
  }
  ps_.scrollX = ClampScrollX(ps_.scrollX);
  ps_.scrollY = ClampScrollY(ps_.scrollY);
}

// The loops' pan: the bump sounds once each time the view runs into the left
// or right end of the world after having been well inside it.
void Engine::PanWithEdgeSound() {
  ps_.scrollX = (ps_.aimDX + ps_.scrollX) + ps_.kickX;
  ps_.scrollY = ps_.aimDY + ps_.scrollY + static_cast<float>(ps_.kickY);
  if (ps_.scrollX < 0 || ps_.scrollX > kMaxScrollX) {
    if (loop_.edgeState == 2) loop_.edgeState = 1;
    ps_.scrollX = ClampScrollX(ps_.scrollX);
  }
  if (ps_.scrollX > 50 && ps_.scrollX < 950) loop_.edgeState = 2;
  ps_.scrollY = ClampScrollY(ps_.scrollY);
  if (loop_.edgeState == 1) {
    platform_.Sound().PlayMemory(sndBump, plat::IfPlaying::Drop);
    loop_.edgeState = 3;
  }
}

void Engine::WaitingTimeSound() {
  if (Floor(Random() * 300) != 100) return;
  // Played with the default sound suppressed: a missing file stays silent.
  const std::string& path = ambiencePaths_[static_cast<std::size_t>(Floor(Random() * 2))];
  platform_.Sound().PlayFile(path, plat::IfPlaying::Drop, false, false, plat::SoundGroup::Ambience);
}

void Engine::DrawTrapSign(int trap) {
  const fld::TrapRecord& t = ps_.traps[static_cast<std::size_t>(trap & 3)];
  int offset = 22;  // keeps the sign inside the world near its ends
  if (t.x >= 1541) offset = 45;
  if (t.x <= 59) offset = 0;
  plat::BlitCopy(picWork_, ViewX(static_cast<float>(t.x - offset)), ViewY(static_cast<float>(t.y + 40)),
                 picArt_, sheet::TrapSign(trap & 3));
}

void Engine::DrawLocators() {
  loop_.locatorRadius = static_cast<std::int16_t>(loop_.locatorRadius - 2);
  if (loop_.locatorRadius < 20) loop_.locatorRadius = 100;
  for (int trap : {ps_.firstTrap, ps_.secondTrap}) {
    const fld::TrapRecord& t = ps_.traps[static_cast<std::size_t>(trap & 3)];
    plat::DrawCircle(picWork_, ViewX(t.x), ViewY(t.y), loop_.locatorRadius, kGrey);
  }
  DrawTrapSign(ps_.firstTrap);
  DrawTrapSign(ps_.secondTrap);
}

void Engine::DrawHintLines() {
  for (int trap : {ps_.firstTrap, ps_.secondTrap}) {
    const fld::TrapRecord& t = ps_.traps[static_cast<std::size_t>(trap & 3)];
    plat::DrawLine(picWork_, 300, 340, ViewX(t.x), ViewY(t.y), kRed);
  }
  // The choke circle at the gun's front bead.
  plat::DrawCircle(picWork_, Nearest(301.0f - ps_.aimDX),
                   Nearest(static_cast<float>(ps_.gunHeight + 4) - ps_.aimDY), ps_.Shooter().choke, kRed);
}

void Engine::DrawChips() {
  for (int i = 0; i < 3; ++i) {
    const EffectSprite& f = ps_.fragments[static_cast<std::size_t>(i)];
    plat::BlitAnd(picWork_, ViewX(f.x), ViewY(f.y), picArt_, sheet::kChips[i]);
  }
}

void Engine::AnimatePuff(int slot) {
  EffectSprite& p = ps_.breakPuffs[static_cast<std::size_t>(slot)];
  const int shown = std::clamp(Floor(p.frame), 0, sheet::kPuffFrames - 1);
  plat::BlitAnd(picWork_, ViewX(p.x), ViewY(p.y), picArt_, sheet::PuffFrame(shown));
  if (p.state != kAnimating) return;
  if (p.frame >= 19) {
    // Played out: the broken target is finished.
    p.x = -40;
    p.y = -40;
    p.state = 0;
    for (EffectSprite& f : ps_.fragments) f.x = f.y = -30;
    ps_.presentationStage = static_cast<std::int16_t>(ps_.presentationStage + 1);
    return;
  }
  p.frame += ps_.speedFactor;
  p.x = static_cast<std::int16_t>(Nearest(p.x + p.dx));
  p.y = static_cast<std::int16_t>(Nearest(p.y - p.dy));
  for (EffectSprite& f : ps_.fragments) {
    f.x = static_cast<std::int16_t>(Nearest(f.x + f.dx));
    f.y = static_cast<std::int16_t>(Nearest(f.y + f.dy));
  }
}

void Engine::DrawStand() {
  // Parallax of one tenth across, the post texture at 1.2 times the scroll.
  const double p = (500 - static_cast<double>(ps_.scrollX)) * 0.1;
  const int q = Nearest((500 - static_cast<double>(ps_.scrollY)) * 0.2);
  const int row = Nearest(ps_.scrollY + 100.0f - static_cast<float>(q));
  const double sx = ps_.scrollX, sy = ps_.scrollY;
  const plat::Rect post{sheet::kPost.x, sheet::kPost.y + row, sheet::kPost.w, kViewHeight};
  plat::BlitCopy(picWork_, Nearest(p + 180 - sx), 0, picArt_, post);
  plat::BlitCopy(picWork_, Nearest(p + 1380 - sx), 0, picArt_, post);
  plat::BlitMasked(picWork_, Nearest(p + (-20 - sx)), Nearest(680 - sy), picArt_, sheet::kLeftRail,
                   sheet::kLeftRailMask);
  plat::BlitMasked(picWork_, Nearest(p + 1400 - sx), Nearest(680 - sy), picArt_, sheet::kRightRail,
                   sheet::kRightRailMask);
}

void Engine::DrawSpentShell() {
  if (loop_.hullFrame == 0) return;
  const int h = ++loop_.hullFrame;
  if (h >= 6) {
    const int k = h - 6;
    plat::BlitMasked(picWork_, 240 + h * (h + 10), 320 - 10 * h, picArt_, sheet::ShellImage(k),
                     sheet::ShellMask(k));
  }
  if (h > 12) loop_.hullFrame = 0;
}

void Engine::FrameStep(int kickHeight) {
  CopyWorld();
  if (ps_.presentationStage == 0) {
    WaitingTimeSound();
    if (ps_.Shooter().trapHint) DrawLocators();
  }
  if (ps_.Shooter().hintLine) DrawHintLines();
  DrawChips();
  for (int slot = 0; slot < 2; ++slot) {
    AnimatePuff(slot);
    if (ps_.clay[slot].state == kInFlight) {
      if (ps_.clay[slot].isRabbit) FlyRabbit(slot); else FlyClay(slot, true);
    }
  }
  loop_.spinRow = static_cast<std::int16_t>(fld::sheet::NextSpinRow(loop_.spinRow));
  DrawStand();
  if (GunStep(kickHeight)) {
    loop_.hullFrame = 1;
  } else if (ps_.gunDown == 0 && ps_.Shooter().tracking) {
    plat::DrawPoint(picMask_.Canvas(), Nearest(ps_.scrollX + 300.0f), Nearest(ps_.scrollY + 198.0f), kRed);
  }
  DrawSpentShell();
  if (ps_.kickX != 0) ps_.kickX -= static_cast<float>(ps_.kickXStep);
  if (ps_.kickY != 0) ps_.kickY = static_cast<std::int16_t>(ps_.kickY - ps_.kickYStep);
  PresentWork();
  platform_.DoEvents();
  PanWithEdgeSound();
}

}  // namespace play
