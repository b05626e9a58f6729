// The pause between two presentations: the gun drops out of sight, the
// reload (or the referee's remark) plays, the gun comes back up.
#include <algorithm>
#include <string>

#include "play/engine.h"
#include "play/play_draw.h"
#include "play/play_math.h"
#include "play/shot.h"

namespace play {

namespace {

// The coach's words for the presentation just ended into lblStatus; false
// when there is nothing to say (no missed target shot at, or the shooter's
// shot patterns are off). Forgets the presentation's shots either way.
bool CoachAfterMiss(PlayState& ps, PlayLabels& labels) {
  const auto missed = std::find_if(ps.shotNotes.begin(), ps.shotNotes.end(),
                                   [](const ShotNote& n) { return n.taken != 0 && n.hit == 0; });
  const bool speak = ps.Shooter().patterning != 0 && missed != ps.shotNotes.end();
  // Of a pair missed twice, the first target thrown (slot 0) is spoken of.
  if (speak) labels.lblStatus.SetCaption(CoachWords(*missed));
  ps.shotNotes = {};
  return speak;
}


// The referee: a plain reload in practice; in a tournament a remark on the
// presentation just shot (no break, or a break made with a wild swing).
void RefereeSound(Engine& engine) {
  PlayState& ps = engine.State();
  ps.lastHitSwing = ps.lastHitSwing * static_cast<float>(ps.Shooter().gunSens);
  std::string name = "r000.wav";
  if (engine.Labels().lblMode.Caption() != kPracticeMode) {
    if (ps.presentationHits == 0) {
      name = "br00" + std::to_string(Floor(engine.Platform().Rng().Next() * 4) + 1) + ".wav";
    } else if (!(ps.lastHitSwing >= -80 && ps.lastHitSwing <= 80)) {
      name = "r00" + std::to_string(Floor(engine.Platform().Rng().Next() * 4) + 1) + ".wav";
    }
  }
  engine.PlayFileSound(name, plat::IfPlaying::Interrupt, true, plat::SoundGroup::Voices);
  ps.lastHitSwing = 0;
}

// The reload's prompt, naming the input Watch Again is bound to: its key,
// else its mouse button, else its pad buttons; "..." when it has none.
std::string WatchAgainPrompt(const Bindings& bindings) {
  for (const Column column : {Column::Key, Column::Mouse, Column::Pad, Column::Pad2}) {
    const std::string name = InputName(column, bindings.Get(Action::WatchAgain, column));
    if (!name.empty()) return "... " + name + ": watch it again";
  }
  return "...";
}

}  // namespace

void Engine::ReloadPass(int gunChange, int limit) {
  CopyWorld(picWork_, picMask_, ps_);
  if (gunChange > 0 && ps_.gunHeight < limit) ps_.gunHeight = static_cast<std::int16_t>(ps_.gunHeight + gunChange);
  if (gunChange < 0) ps_.gunHeight = static_cast<std::int16_t>(ps_.gunHeight + gunChange);
  DrawStand(picWork_, picArt_, ps_);
  DrawLoweredGun(picWork_, picArt_, ps_);
  PresentWork();
  Yield();
  Pan(ps_, true);  // the kick keeps its value: not decayed during the reload
}

void Engine::SetTraps() {
  EndPresentation(*this, false);  // the presentation before this reload is over
  // The presentation just shot can be watched again when a target of it
  // got away, in play (a kept round played back offers nothing).
  tape_.Finish();
  const ShooterSlot& before = tape_.ps.Shooter();
  const std::int32_t thrown = ps_.Shooter().thrown - before.thrown, hit = ps_.Shooter().hit - before.hit;
  watchable_ = !replaying_ && tape_.complete && thrown > 0 && hit < thrown;
  watchRequested_ = false;
  if (!CoachAfterMiss(ps_, labels_)) labels_.lblStatus.SetCaption("Reloading...");
  labels_.lblFieldInfo[0].SetCaption("Setting Traps...");
  labels_.lblFieldInfo[1].SetCaption(watchable_ ? WatchAgainPrompt(bindings_) : "...");
  // One pass of the reload; a replay asked for meanwhile plays first (its
  // time does not count: the reload goes on where it was).
  auto pass = [this](int gunChange, int limit) {
    ReloadPass(gunChange, limit);
    if (watchRequested_) WatchAgain();
  };
  double start = Now();
  do {
    pass(10, 340);  // gun down
  } while (Now() - start < 0.5);
  start = Now();
  RefereeSound(*this);
  do {
    pass(0, 0);  // hold
  } while (Now() - start < 1.0);
  for (int i = 0; i < 30; ++i) pass(-4, 0);  // gun up
  watchable_ = false;
  ps_.Shooter().penalty = 0;  // an unused penalty lapses with its presentation
  if (ps_.Shooter().autoclear) picMask_.ClearDrawing();
  labels_.lblStatus.SetCaption("Gun Low...");
}

// An Escape already pressed (during the calibration, say) ends the wait at
// once instead of needing a click as well.
void Engine::Announce(const plat::Rect& banner, float x, float y) {
  ps_.continueRequested = 0;
  do {
    Yield();
    Pan(ps_, false);
    CopyWorld(picWork_, picMask_, ps_);
    DrawStand(picWork_, picArt_, ps_);
    DrawBanner(picWork_, picArt_, ps_, banner, x, y);
    PresentWork();
  } while (ps_.continueRequested != kTrue && ps_.abortTournament == 0);
  ps_.continueRequested = 0;
}

}  // namespace play
