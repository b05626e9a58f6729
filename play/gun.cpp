// The shooter's side of play: the mouse handlers of picMain, the frame's
// input taken after each yield, the gun's presses acted on, and the
// early-mount holds.
#include "field/spoken_lines.h"
#include "layout/sheet_layout.h"
#include "play/engine.h"
#include "play/pad.h"
#include "play/play_draw.h"
#include "play/play_math.h"
#include "play/shot.h"

namespace play {

void Engine::picMain_MouseMove(int, int, float x, float y) {
  if (replaying_ || WarpLeavesStickAim(pendingWarp_, ps_, x, y)) return;
  const ShooterSlot& s = ps_.Shooter();
  const AimRates rates = PointerAimRates(x, y, s.gunSens, s.invertY);
  ps_.aimDX = rates.dx;
  ps_.aimDY = rates.dy;
  ps_.stickAims = kFalse;  // the mouse moved last
}

// In play a button runs the action it is bound to: the gun's are noted for
// the frame and acted on when the pump is over. Between presentations and
// on the banners any button only asks to go on, at once (but the one bound
// to Watch Again, in a reload that has something to watch).
void Engine::picMain_MouseDown(int button, int, float, float) {
  if (replaying_) {
    if (!playingRound_) replayStop_ = true;
    return;
  }
  if (WatchAgainAsked(bindings_.ActionOfMouse(button))) return;
  if (ps_.playActive == 0) {
    platform_.Sound().PlayMemory(sounds_.sndClick, plat::IfPlaying::Interrupt);
    ps_.continueRequested = kTrue;
    return;
  }
  if (const auto action = bindings_.ActionOfMouse(button)) TakeAction(*action, false);
}

// The frame's record is fixed before any press acts (a press may yield
// again, for a hold): the keys the handlers already acted on, then the gun's
// presses in the order they came. A replay takes its frames from the tape
// instead, and live input only stops it.
void Engine::Yield() {
  platform_.DoEvents();
  if (replaying_) {
    if (!replayStop_ && frameAt_ < source_->frames.size()) ReadClock();
    if (replayStop_ || frameAt_ >= source_->frames.size()) {
      replayStop_ = true;
      // A kept round that ran out before its Escape ends as Escape ends it.
      if (playingRound_) ApplyPlayKey(*this, nullptr, Action::Escape);
      return;
    }
    taken_ = source_->frames[frameAt_++];
    ps_.aimDX = taken_.aimDX;
    ps_.aimDY = taken_.aimDY;
    for (int i = 0; i < taken_.count; ++i) {
      const std::uint8_t code = taken_.presses[static_cast<std::size_t>(i)];
      const std::uint8_t plain = static_cast<std::uint8_t>(code & ~kFromPad);
      if (plain == kFirePress || plain == kCallPress) Press(plain);
      else if (const auto action = ActionOfPress(code)) ApplyPlayKey(*this, nullptr, *action);
    }
    return;
  }
  ReadClock();
  taken_ = input_;
  taken_.time = now_;
  taken_.aimDX = ps_.aimDX;
  taken_.aimDY = ps_.aimDY;
  const FrameInput gun = pending_;
  for (int i = 0; i < gun.count; ++i) taken_.Add(gun.presses[static_cast<std::size_t>(i)]);
  input_ = FrameInput{};
  pending_.count = 0;
  tape_.Note(taken_);
  round_.tape.Note(taken_);
  for (int i = 0; i < gun.count; ++i) Press(gun.presses[static_cast<std::size_t>(i)]);
}

void Engine::Press(std::uint8_t code) {
  const bool fromPad = (code & kFromPad) != 0;
  code = static_cast<std::uint8_t>(code & ~kFromPad);
  if (code == kFirePress) {
    if (ps_.gunDown != 0) return;
    const FireResult fired = FireBarrel(ps_, platform_.Rng());
    if (fired == FireResult::kEmpty) {
      captions_.Play(sounds_.sndClick, plat::IfPlaying::Interrupt, kEmptyGunCaption);
      return;
    }
    platform_.Sound().PlayMemory(sounds_.sndShot, plat::IfPlaying::Interrupt);
    if (fired == FireResult::kFiredAndThrew) ShowCounters(labels_, ps_, ps_.currentShooter);
    if (fromPad) platform_.RumblePad(kShotRumbleStrength, kShotRumbleSeconds);
  } else if (code == kCallPress) {
    if (ps_.presentationStage == 0) {
      labels_.lblStatus.SetCaption("Clay Called...");
      captions_.Play(sounds_.sndCall, plat::IfPlaying::Interrupt, fld::CallWords(ps_.Shooter().voiceCommand));
      CallTargets(ps_, Now(), platform_.Rng());
    } else if (ps_.gunDown == 1) {
      if (ps_.releasePending != 0) {
        const bool penalty = MountEarly(ps_);
        labels_.lblStatus.SetCaption(penalty ? "PENALTY" : "WARNING");
        Hold(penalty ? layout::sheet::kPenaltyBanner : layout::sheet::kWarningBanner);
      } else if (ps_.Shooter().penalty == 0) {
        ps_.gunDown = 0;
        labels_.lblStatus.SetCaption("Gun Shouldered");
      }
    }
  }
}

void Engine::Hold(const plat::Rect& banner) {
  const double start = Now();
  do {
    Yield();
    Pan(ps_, false);
    CopyWorld(picWork_, picMask_, ps_);
    if (ps_.Shooter().hintLine) DrawHintLines(picWork_, ps_);
    DrawStand(picWork_, picArt_, ps_);
    GunStep(280);
    DrawBanner(picWork_, picArt_, ps_, banner, 200, 140);
    PresentWork();
  } while (Now() - start < 2.0 && !replayStop_);
}

}  // namespace play
