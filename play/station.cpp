// The tournament station: one shooter shoots the first 5 or 10 planned
// presentations of the field, the gun is lowered for a second, and a station
// broken clean earns a cheer.
#include <string>

#include "play/play_math.h"
#include "play/targets.h"
#include "play/tournament.h"

namespace play {

void Tournament::ShootStation(int count) {
  engine_.CaptureMouse();
  engine_.SetCursorOnView(300, 220);
  engine_.StartLoop();
  ps_.stationStartHits = static_cast<std::int16_t>(ps_.Shooter().hit);
  int presentationIndex = 0;
  for (;;) {
    if (ps_.presentationStage >= ps_.pairPresentation + 2) NewStationPresentation(presentationIndex, count);
    engine_.ThrowStep();
    engine_.FrameStep(260);
    if (ps_.stopRequested == kTrue) break;
  }
  // The closing second, after the last presentation and after Escape alike:
  // the gun drops out of sight while the view follows the mouse.
  const double start = engine_.Now();
  do {
    engine_.ReloadPass(10, 340);
  } while (engine_.Now() - start < 1.0);
  CheerPerfectStation(count);
  ResetTargets(ps_);
}

// The pass after the last presentation sets up nothing and ends the loop.
// As in practice, but from the plan: the first target leaves its trap up to
// one unit faster or slower across, and a Report's second trap is the
// planned one.
void Tournament::NewStationPresentation(int& presentationIndex, int count) {
  if (++presentationIndex > count) {
    ps_.stopRequested = kTrue;
    return;
  }
  ps_.gunDown = 1;
  engine_.Loop().hullFrame = 0;
  ps_.playActive = 0;
  engine_.SetTraps();
  ps_.playActive = kTrue;
  ps_.presentationStage = 0;
  ps_.shellsLeft = 0;
  const Presentation& entry = ps_.tourneyList[static_cast<std::size_t>(presentationIndex)];
  ps_.presentationType = entry.type;
  const std::string_view caption = PresentationCaption(entry.type);
  if (!caption.empty()) labels_.lblFieldInfo[0].SetCaption(caption);
  ps_.firstTrap = entry.firstTrap;
  engine_.LoadTargets(true, entry.secondTrap);
  engine_.KeepPresentation();
}

// Every one of the station's 2 x count targets broken and counted.
void Tournament::CheerPerfectStation(int count) {
  if (static_cast<std::int16_t>(ps_.Shooter().hit - 2 * count) != ps_.stationStartHits) return;
  std::string name = "tr00";
  name.append(NumberText(Floor(Random() * 3) + 1).text);
  name.append(".wav");
  engine_.PlayFileSound(name, plat::IfPlaying::Interrupt, true);
}

}  // namespace play
