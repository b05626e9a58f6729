// The tournament station: one shooter shoots the first 5 or 10 planned
// presentations of the field, the gun is lowered for a second, and a station
// broken clean earns a cheer.
#include <string>

#include "play/engine.h"
#include "play/play_math.h"

namespace play {

void Engine::ShootTournamentStation(int count) {
  CaptureMouse();
  SetCursorOnView(300, 220);
  StartLoop();
  ps_.stationStartHits = static_cast<std::int16_t>(ps_.Shooter().hit);
  int presentationIndex = 0;
  for (;;) {
    if (ps_.presentationStage >= ps_.pairPresentation + 2) NewStationPresentation(presentationIndex, count);
    ReleaseStep();
    TrailingStep();
    FrameStep(260);
    if (ps_.stopRequested == kTrue) break;
  }
  CloseRecord(true);
  // The closing second, after the last presentation and after Escape alike:
  // the gun drops out of sight while the view follows the mouse.
  const double start = platform_.Clock();
  do {
    ReloadPass(10, 340);
  } while (platform_.Clock() - start < 1.0);
  CheerPerfectStation(count);
  ResetTargets();
}

// The pass after the last presentation sets up nothing and ends the loop.
void Engine::NewStationPresentation(int& presentationIndex, int count) {
  if (++presentationIndex > count) {
    ps_.stopRequested = kTrue;
    return;
  }
  ps_.gunDown = 1;
  loop_.hullFrame = 0;
  ps_.playActive = 0;
  SetTraps();
  ps_.playActive = kTrue;
  ps_.presentationStage = 0;
  ps_.shellsLeft = 0;
  LoadStationTargets(ps_.tourneyList[static_cast<std::size_t>(presentationIndex)]);
  OpenRecord();
}

// As in practice, but from the plan: the first target leaves its trap up to
// one unit faster or slower across, and a Report's second trap is the
// planned one.
void Engine::LoadStationTargets(const Presentation& entry) {
  ps_.presentationType = entry.type;
  const std::string_view caption = PresentationCaption(entry.type);
  if (!caption.empty()) labels_.lblFieldInfo[0].SetCaption(caption);
  ps_.firstTrap = entry.firstTrap;
  LoadFirstTarget(ps_.firstTrap, true);
  if (ps_.presentationType == kFurAndFeather) {
    ps_.presentationType = kReport;
    if (ps_.traps[static_cast<std::size_t>(ps_.firstTrap & 3)].trapStyle != 0) {
      LoadRabbit(ps_.firstTrap);
    } else {
      labels_.lblFieldInfo[0].SetCaption(PresentationCaption(kReport));
    }
  }
  WriteFirstTrapCaption();
  LoadSecondByKind(entry.secondTrap);
  if (ps_.presentationType != kSingle) AppendSecondTrapCaption();
}

// Every one of the station's 2 x count targets broken and counted.
void Engine::CheerPerfectStation(int count) {
  if (static_cast<std::int16_t>(ps_.Shooter().hit - 2 * count) != ps_.stationStartHits) return;
  std::string name = "tr00";
  name.append(NumberText(Floor(Random() * 3) + 1).text);
  name.append(".wav");
  PlayFileSound(name, plat::IfPlaying::Interrupt, true);
}

}  // namespace play
