// The shooter's side of play: aim, call, mount, fire, the early-mount holds,
// the gun drawn each frame and the hit test.
#include <algorithm>

#include "field/asset_names.h"
#include "field/sheet_layout.h"
#include "field/spoken_lines.h"
#include "play/engine.h"
#include "play/pad.h"
#include "play/play_math.h"

namespace play {

namespace {

using fld::sheet::kGunInPlay;
using fld::sheet::kGunMask;
using fld::sheet::kPenaltyBanner;
using fld::sheet::kShotCloud;
using fld::sheet::kShotCloudMask;
using fld::sheet::kWarningBanner;
constexpr plat::Pixel kHatch = plat::Rgb(192, 192, 192);
constexpr plat::Pixel kBlue = plat::Rgb(0, 0, 255);
constexpr plat::Pixel kRed = plat::Rgb(255, 0, 0);

}  // namespace

void Engine::picMain_MouseMove(int, int, float x, float y) {
  if (WarpLeavesStickAim(x, y)) return;
  const ShooterSlot& s = ps_.Shooter();
  const AimRates rates = PointerAimRates(x, y, s.gunSens, s.invertY);
  ps_.aimDX = rates.dx;
  ps_.aimDY = rates.dy;
  ps_.stickAims = kFalse;  // the mouse moved last
}

void Engine::picMain_MouseDown(int button, int, float, float) {
  if (ps_.playActive == 0) {
    // Reload and the between screens: any button only asks to go on.
    platform_.Sound().PlayMemory(sndClick, plat::IfPlaying::Interrupt);
    ps_.continueRequested = kTrue;
    return;
  }
  if (button == plat::kLeftButton) {
    if (ps_.gunDown == 0) Fire();
  } else if (button == plat::kRightButton) {
    if (ps_.presentationStage == 0) {
      Call();
    } else if (ps_.gunDown == 1) {
      if (ps_.releasePending != 0) {
        EarlyMount();
      } else if (ps_.Shooter().penalty == 0) {
        ps_.gunDown = 0;
        labels_.lblStatus.SetCaption("Gun Shouldered");
      }
    }
  }
}

void Engine::Call() {
  ps_.presentationHits = 0;
  labels_.lblStatus.SetCaption("Clay Called...");
  ps_.presentationStage = 1;
  ps_.shellsLeft = 2;
  PlayCaptioned(sndCall, plat::IfPlaying::Interrupt, fld::CallWords(ps_.Shooter().voiceCommand));
  ps_.releaseTime = platform_.Clock() + Random() * 3;  // the trap fires 0 to 3 s later
  ps_.releasePending = kTrue;
}

// Mounting before the targets are out: three warnings, then penalties that
// void the next break.
void Engine::EarlyMount() {
  ShooterSlot& s = ps_.Shooter();
  ps_.gunDown = 0;
  s.warnings = static_cast<std::int16_t>(s.warnings + 1);
  labels_.lblStatus.SetCaption("WARNING");
  if (s.warnings >= 4) {
    labels_.lblStatus.SetCaption("PENALTY");
    s.penalty = 1;
    ShowPenalty();
  } else {
    ShowWarning();
  }
}

void Engine::Fire() {
  if (ps_.shellsLeft <= 0) {
    PlayCaptioned(sndClick, plat::IfPlaying::Interrupt, kEmptyGunCaption);
    return;
  }
  ps_.shotFired = 1;
  platform_.Sound().PlayMemory(sndShot, plat::IfPlaying::Interrupt);
  ps_.shotX = ps_.scrollX + ps_.aimDX;
  ps_.shotY = ps_.scrollY + ps_.aimDY;
  ps_.kickX = static_cast<float>(Floor(ps_.aimDX));
  ps_.kickY = static_cast<std::int16_t>(-(Floor(Random() * 10) + 4));
  ps_.kickXStep = static_cast<std::int16_t>(Sign(ps_.kickX));
  ps_.kickYStep = static_cast<std::int16_t>(Sign(ps_.kickY));
  ps_.shellsLeft = static_cast<std::int16_t>(ps_.shellsLeft - 1);
  // The first barrel of a Report releases the waiting second target.
  if (ps_.shellsLeft == 1 && ps_.presentationType == kReport && ps_.clay[1].state == kLoaded)
    ThrowSecondNow();
}

void Engine::ShowWarning() { Hold(kWarningBanner); }
void Engine::ShowPenalty() { Hold(kPenaltyBanner); }

// Two seconds with the banner over the view; the view follows the mouse and
// shots still resolve, clays neither move nor show.
void Engine::Hold(const plat::Rect& banner) {
  const double start = platform_.Clock();
  do {
    platform_.DoEvents();
    Pan(false);
    CopyWorld();
    if (ps_.Shooter().hintLine) DrawHintLines();
    DrawStand();
    GunStep(280);
    plat::BlitCopy(picWork_, Nearest(ps_.aimDX + 200.0f), Nearest(ps_.aimDY + 140.0f), picArt_, banner);
    PresentWork();
  } while (platform_.Clock() - start < 2.0);
}

bool Engine::GunStep(int kickHeight) {
  if (ps_.shotFired == 0) {
    if (ps_.gunDown == 1) {
      if (ps_.gunHeight < 280) ps_.gunHeight = static_cast<std::int16_t>(ps_.gunHeight + 10);
    } else if (ps_.gunHeight > 200) {
      ps_.gunHeight = static_cast<std::int16_t>(ps_.gunHeight - 10);
    }
    plat::BlitMasked(picWork_, Nearest(179.0f - ps_.aimDX), Nearest(ps_.gunHeight - ps_.aimDY), picArt_,
                     kGunInPlay, kGunMask);
    return false;
  }
  ps_.gunHeight = static_cast<std::int16_t>(kickHeight);
  plat::BlitMasked(picWork_, Nearest(268.0f - ps_.aimDX), 180, picArt_, kShotCloud, kShotCloudMask);
  plat::BlitMasked(picWork_, Nearest(179.0f - ps_.aimDX), Nearest(ps_.gunHeight - ps_.aimDY), picArt_,
                   kGunInPlay, kGunMask);
  ps_.shotFired = 0;
  const float px = ps_.shotX + 300.0f, py = ps_.shotY + 196.0f;
  std::array<ShotNote, 2> notes{};
  for (int slot = 0; slot < 2; ++slot) {
    const ClayState& c = ps_.clay[static_cast<std::size_t>(slot)];
    const int clayX = Nearest(c.x + c.vx + 8.0f), clayY = Nearest(c.y + c.vy + 3.0f);
    // Only a target in the air can be broken; the marks show either way.
    if (c.state == kInFlight) {
      notes[slot] = {1, 0, px - static_cast<float>(clayX), py - static_cast<float>(clayY), c.vx, TargetWidth(c)};
      TestShotOnClay(slot, px, py, clayX, clayY);
      notes[slot].hit = c.state == kBroken;
    } else if (ps_.Shooter().patterning) {
      DrawShotPattern(px, py, clayX, clayY);
    }
  }
  NoteShot(notes);
  return true;
}

float TargetWidth(const ClayState& c) {
  if (c.isRabbit) return fld::kRabbitWidth;
  return fld::kClaySize[std::clamp(c.sizeRow / 6, 0, 5)][0];
}

// The shot counts against the target it broke, else the one it passed
// nearest in that target's widths.
void Engine::NoteShot(const std::array<ShotNote, 2>& notes) {
  int at = -1;
  for (int slot = 0; slot < 2; ++slot) {
    const ShotNote& n = notes[static_cast<std::size_t>(slot)];
    if (n.taken == 0) continue;
    const ShotNote* best = at < 0 ? nullptr : &notes[static_cast<std::size_t>(at)];
    if (best == nullptr || n.hit > best->hit || (n.hit == best->hit && MissInWidths(n) < MissInWidths(*best)))
      at = slot;
  }
  if (at >= 0) ps_.shotNotes[static_cast<std::size_t>(at)] = notes[static_cast<std::size_t>(at)];
}

void Engine::DrawShotPattern(float px, float py, int clayX, int clayY) {
  plat::Surface& world = picMask_.Canvas();
  plat::DrawHatchedCircle(world, Nearest(px), Nearest(py), ps_.Shooter().choke, plat::kBlack, kHatch);
  plat::DrawPoint(world, Nearest(px), Nearest(py), kBlue);
  plat::DrawHatchedCircle(world, clayX, clayY, 4, kRed, kHatch);
}

void Engine::TestShotOnClay(int slot, float shotPointX, float shotPointY, int clayX, int clayY) {
  ShooterSlot& s = ps_.Shooter();
  if (s.patterning) {
    DrawShotPattern(shotPointX, shotPointY, clayX, clayY);
  }
  // A square pattern of half-side r, strict on every side.
  const float r = s.choke;
  const float cx = static_cast<float>(clayX), cy = static_cast<float>(clayY);
  if (!(shotPointX - r < cx && cx < shotPointX + r && shotPointY - r < cy && cy < shotPointY + r)) return;
  ps_.presentationHits = static_cast<std::int16_t>(ps_.presentationHits + 1);
  ps_.lastHitSwing = ps_.aimDX;
  ClayState& c = ps_.clay[static_cast<std::size_t>(slot & 1)];
  c.state = kBroken;
  c.sizeRow = 0;
  EffectSprite& puff = ps_.breakPuffs[static_cast<std::size_t>(slot & 1)];
  puff.x = static_cast<std::int16_t>(clayX);
  puff.y = static_cast<std::int16_t>(clayY);
  puff.dx = static_cast<float>(Nearest(c.vx) / 2);  // integer halves, toward zero
  puff.dy = static_cast<float>(Nearest(c.vy) / 2);
  puff.frame = 0;
  puff.state = kAnimating;
  for (EffectSprite& f : ps_.fragments) {
    f.x = puff.x;
    f.y = puff.y;
    f.dx = static_cast<float>(Floor(Random() * 16) - 8) * ps_.speedFactor;
    f.dy = static_cast<float>(Floor(Random() * 8) - 4) * ps_.speedFactor;
  }
  if (s.penalty != 0) {
    s.penalty = 0;  // the penalised break does not count
  } else {
    s.hit += 1;
  }
  labels_.lblClaysHit[ps_.currentShooter & 3].SetCaption(NumberText(s.hit).text);
  c.x = -20;
  c.y = -20;
}

}  // namespace play
