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
  platform.Sound().PlayFile(path, plat::IfPlaying::Drop, false, false, plat::SoundGroup::Ambience);
}


// The pan of a frame in play; the bump when the view first meets a side of
// the world.
void PanWithEdgeSound(Engine& engine) {
  PlayState& ps = engine.State();
  LoopState& loop = engine.Loop();
  ps.scrollX = (ps.aimDX + ps.scrollX) + ps.kickX;
  ps.scrollY = ps.aimDY + ps.scrollY + static_cast<float>(ps.kickY);
  if (ps.scrollX < 0 || ps.scrollX > kMaxScrollX) {
    if (loop.edgeState == 2) loop.edgeState = 1;
    ps.scrollX = ClampScrollX(ps.scrollX);
  }
  if (ps.scrollX > 50 && ps.scrollX < 950) loop.edgeState = 2;
  ps.scrollY = ClampScrollY(ps.scrollY);
  if (loop.edgeState == 1) {
    engine.Platform().Sound().PlayMemory(engine.Sounds().sndBump, plat::IfPlaying::Drop);
    loop.edgeState = 3;
  }
}

}  // namespace

void Engine::PresentWork() {
  captions_.Follow();
  // A presentation watched again passes its wait for the call unseen, at
  // once: however long the shooter stood before calling, the replay starts
  // at the call.
  const bool beforeTheCall = replaying_ && !playingRound_ && ps_.presentationStage == 0;
  if (!beforeTheCall) {
    plat::BlitCopy(picMain_.CanvasFor({kViewLeft, kViewTop, kViewWidth, kViewHeight}), kViewLeft, kViewTop, picWork_,
                   {0, 0, kViewWidth, kViewHeight});
    platform_.Present();
  }
  const double before = now_;
  ReadClock();
  if (!replaying_ || replayStop_ || beforeTheCall) return;
  // A presentation watched again shows each frame four times as long as it
  // was shown in play, a kept round as long; a held round waits for a step.
  const double until = platform_.Clock() + (playingRound_ ? 1 : 4) * std::max(0.0, now_ - before);
  while (!replayStop_ && (platform_.Clock() < until || (paused_ && !stepping_)))
    platform_.WaitEvents(paused_ ? 0.05 : until - platform_.Clock());
  stepping_ = false;
}

// The loops' pan: the bump sounds once each time the view runs into the left
// or right end of the world after having been well inside it.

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
    if (step.end == FlightEnd::kLanded) captions_.Play(sounds_.sndLand, plat::IfPlaying::Drop, kLandCaption);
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
  PanWithEdgeSound(*this);
}

}  // namespace play
