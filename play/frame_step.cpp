// One frame of play: the world, the locators and hint lines, the effects and
// the clays, the stand, the gun, the spent shell; then present, yield, pan.
#include <algorithm>
#include <string>

#include "layout/sheet_layout.h"
#include "play/engine.h"
#include "play/play_draw.h"
#include "play/play_math.h"
#include "play/shot.h"
#include "play/targets.h"

namespace play {

namespace {

// The ambience now and then while the shooter waits to call; played with
// the default sound suppressed, so a missing file stays silent.
void WaitingTimeSound(plat::Platform& platform, const std::array<std::string, 2>& paths) {
  if (Floor(platform.Rng().Next() * 300) != 100) return;
  const std::string& path = paths[static_cast<std::size_t>(Floor(platform.Rng().Next() * 2))];
  platform.Sound().PlayFile(path, plat::IfPlaying::Drop, false, false);
}

}  // namespace

void Engine::PresentWork() {
  plat::BlitCopy(picMain_.CanvasFor({kViewLeft, kViewTop, kViewWidth, kViewHeight}), kViewLeft, kViewTop, picWork_,
                 {0, 0, kViewWidth, kViewHeight});
  platform_.Present();
  if (!replaying_) {
    now_ = platform_.Clock();
    tape_.NoteTime(now_);
    return;
  }
  // A replay shows each frame four times as long as it was shown in play,
  // and any click or key stops it meanwhile.
  if (replayStop_ || timeAt_ >= tape_.times.size()) {
    replayStop_ = true;
    return;
  }
  const double shown = tape_.times[timeAt_++];
  const double until = platform_.Clock() + 4 * std::max(0.0, shown - now_);
  now_ = shown;
  while (!replayStop_ && platform_.Clock() < until) platform_.WaitEvents(until - platform_.Clock());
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
    platform_.Sound().PlayMemory(sounds_.sndBump, plat::IfPlaying::Drop);
    loop_.edgeState = 3;
  }
}

void Engine::FlyTargets(bool trails) {
  for (int slot = 0; slot < 2; ++slot) {
    DrawPuff(picWork_, picArt_, ps_, slot);
    AdvancePuff(ps_, slot);
    const ClayState& c = ps_.clay[static_cast<std::size_t>(slot)];
    if (c.state != kInFlight) continue;
    DrawTarget(picWork_, picArt_, ps_, loop_, slot);
    const bool rabbit = c.isRabbit != 0;
    if (!rabbit && trails && ps_.Shooter().tracking) DrawClayTrail(picMask_.Canvas(), c);
    const int sizeRow = c.sizeRow;
    const FlightStep step =
        rabbit ? MoveRabbit(ps_, slot, platform_.Rng()) : MoveClay(ps_, slot, Now(), platform_.Rng());
    DrawShadow(picWork_, picArt_, ps_, rabbit, step.shadowX, step.shadowY, sizeRow);
    if (step.end == FlightEnd::kLanded) platform_.Sound().PlayMemory(sounds_.sndLand, plat::IfPlaying::Drop);
    if (step.secondThrown) ShowCounters(labels_, ps_, ps_.currentShooter);
  }
}

bool Engine::GunStep(int kickHeight) {
  const bool firing = ps_.shotFired != 0;
  if (firing) {
    ps_.gunHeight = static_cast<std::int16_t>(kickHeight);
  } else {
    StepGunHeight(ps_);
  }
  DrawGun(picWork_, picArt_, ps_, firing);
  if (!firing) return false;
  const ShotResolution shot = ResolveShot(ps_, platform_.Rng());
  // The marks show for every slot, broken, missed or not in the air.
  if (ps_.Shooter().patterning) {
    for (int slot = 0; slot < 2; ++slot)
      DrawShotPattern(picMask_.Canvas(), ps_, shot.px, shot.py, shot.clayX[slot], shot.clayY[slot]);
  }
  if (shot.hits > 0) ShowCounters(labels_, ps_, ps_.currentShooter);
  return true;
}

void Engine::FrameStep(int kickHeight) {
  CopyWorld(picWork_, picMask_, ps_);
  if (ps_.presentationStage == 0) {
    WaitingTimeSound(platform_, ambiencePaths_);
    if (ps_.Shooter().trapHint) DrawLocators(picWork_, picArt_, ps_, loop_);
  }
  if (ps_.Shooter().hintLine) DrawHintLines(picWork_, ps_);
  DrawChips(picWork_, picArt_, ps_);
  FlyTargets(true);
  loop_.spinRow = static_cast<std::int16_t>(layout::sheet::NextSpinRow(loop_.spinRow));
  DrawStand(picWork_, picArt_, ps_);
  if (GunStep(kickHeight)) {
    loop_.hullFrame = 1;
  } else if (ps_.gunDown == 0 && ps_.Shooter().tracking) {
    DrawAimTrail(picMask_.Canvas(), ps_);
  }
  DrawSpentShell(picWork_, picArt_, loop_);
  DecayKick(ps_);
  PresentWork();
  Yield();
  PanWithEdgeSound();
}

}  // namespace play
