// The pause between two presentations: the gun drops out of sight, the
// reload (or the referee's remark) plays, the gun comes back up.
#include <algorithm>
#include <string>

#include "field/sheet_layout.h"
#include "play/engine.h"
#include "play/play_math.h"

namespace play {

void Engine::DrawLoweredGun() {
  // Moves with the aim, unlike the gun of the play loops.
  plat::BlitMasked(picWork_, Nearest(ps_.aimDX + 176.0f), Nearest(ps_.gunHeight + ps_.aimDY), picArt_,
                   fld::sheet::kGun, fld::sheet::kGunMask);  // the full 230 rows
}

void Engine::ReloadPass(int gunChange, int limit) {
  CopyWorld();
  if (gunChange > 0 && ps_.gunHeight < limit) ps_.gunHeight = static_cast<std::int16_t>(ps_.gunHeight + gunChange);
  if (gunChange < 0) ps_.gunHeight = static_cast<std::int16_t>(ps_.gunHeight + gunChange);
  DrawStand();
  DrawLoweredGun();
  PresentWork();
  platform_.DoEvents();
  Pan(true);  // the kick keeps its value: not decayed during the reload
}

// The referee: a plain reload in practice; in a tournament a remark on the
// presentation just shot (no break, or a break made with a wild swing).
void Engine::RefereeSound() {
  ps_.lastHitSwing = ps_.lastHitSwing * static_cast<float>(ps_.Shooter().gunSens);
  std::string name = "r000.wav";
  if (labels_.lblMode.Caption() != kPracticeMode) {
    if (ps_.presentationHits == 0) {
      name = "br00" + std::to_string(Floor(Random() * 4) + 1) + ".wav";
    } else if (!(ps_.lastHitSwing >= -80 && ps_.lastHitSwing <= 80)) {
      name = "r00" + std::to_string(Floor(Random() * 4) + 1) + ".wav";
    }
  }
  PlayFileSound(name, plat::IfPlaying::Interrupt, true);
  ps_.lastHitSwing = 0;
}

bool Engine::CoachAfterMiss() {
  const auto missed = std::find_if(ps_.shotNotes.begin(), ps_.shotNotes.end(),
                                   [](const ShotNote& n) { return n.taken != 0 && n.hit == 0; });
  const bool speak = ps_.Shooter().patterning != 0 && missed != ps_.shotNotes.end();
  // Of a pair missed twice, the first target thrown (slot 0) is spoken of.
  if (speak) labels_.lblStatus.SetCaption(CoachWords(*missed));
  ps_.shotNotes = {};
  return speak;
}

void Engine::SetTraps() {
  CloseRecord(false);  // the presentation before this reload is over
  if (!CoachAfterMiss()) labels_.lblStatus.SetCaption("Reloading...");
  labels_.lblFieldInfo[0].SetCaption("Setting Traps...");
  labels_.lblFieldInfo[1].SetCaption("...");
  double start = platform_.Clock();
  do {
    ReloadPass(10, 340);  // gun down
  } while (platform_.Clock() - start < 0.5);
  start = platform_.Clock();
  RefereeSound();
  do {
    ReloadPass(0, 0);  // hold
  } while (platform_.Clock() - start < 1.0);
  for (int i = 0; i < 30; ++i) ReloadPass(-4, 0);  // gun up
  ps_.Shooter().penalty = 0;  // an unused penalty lapses with its presentation
  if (ps_.Shooter().autoclear) picMask_.ClearDrawing();
  labels_.lblStatus.SetCaption("Gun Low...");
}

}  // namespace play
