// The practice loop: random presentations (or a Single from one chosen
// trap) on one field for the current shooter, until Escape.
#include <algorithm>
#include <string>

#include "play/engine.h"
#include "play/play_math.h"

namespace play {

void Engine::StartLoop() {
  ps_.gunHeight = 200;
  ResetEffects();
  CopyWorld();
  ps_.shotFired = 0;
  ps_.releasePending = 0;
  ps_.pairPresentation = 0;
  ps_.presentationStage = 2;  // the first pass starts a presentation
  loop_ = LoopState{};
  ps_.tickTime[0] = ps_.tickTime[1] = platform_.Clock();
  ps_.shotNotes = {};
  tally_ = RecordTally{};
}

void Engine::RunPractice() {
  StartLoop();
  for (;;) {
    if (ps_.presentationStage >= ps_.pairPresentation + 2) NewPracticePresentation();
    ReleaseStep();
    TrailingStep();
    FrameStep(280);
    if (ps_.stopRequested == kTrue) {
      ps_.playActive = 0;
      CloseRecord(true);
      ResetTargets();
      return;
    }
  }
}

// Draws kinds until an allowed one comes up. With none allowed it would
// never end: then it gives up on Escape, so the practice can still be left.
void Engine::ChoosePracticeKind() {
  const auto& allowed = ps_.allowedTypes;
  const bool anyAllowed = std::find(allowed.begin() + 1, allowed.end(), 1) != allowed.end();
  do {
    ps_.presentationType = static_cast<std::int16_t>(Floor(Random() * 5) + 1);
    platform_.DoEvents();
  } while (allowed[static_cast<std::size_t>(ps_.presentationType)] != 1 &&
           (anyAllowed || ps_.stopRequested != kTrue));
}

void Engine::NewPracticePresentation() {
  ps_.presentationStage = 0;
  ps_.shellsLeft = 0;
  ps_.gunDown = 1;
  loop_.hullFrame = 0;
  ps_.playActive = 0;
  SetTraps();
  ps_.playActive = kTrue;
  if (ps_.trapOverride != 0) {
    labels_.lblFieldInfo[0].SetCaption(kOverrideCaption);
    ps_.presentationType = kSingle;
    ps_.firstTrap = static_cast<std::int16_t>(ps_.trapOverride - 1);
    ps_.secondTrap = ps_.firstTrap;
  } else {
    ChoosePracticeKind();
    labels_.lblFieldInfo[0].SetCaption(PresentationCaption(ps_.presentationType));
    ps_.firstTrap = static_cast<std::int16_t>(Floor(Random() * ps_.trapCount));
  }
  LoadPracticeTargets();
  OpenRecord();
}

// Both slots for the chosen kind and first trap; a Fur and Feather becomes a
// Report, opened by the rabbit when its trap can throw one.
void Engine::LoadPracticeTargets() {
  LoadFirstTarget(ps_.firstTrap, false);
  const bool furTrap = ps_.traps[static_cast<std::size_t>(ps_.firstTrap & 3)].trapStyle != 0;
  if (ps_.trapOverride != 0 && furTrap) LoadRabbit(ps_.firstTrap);
  if (ps_.presentationType == kFurAndFeather) {
    ps_.presentationType = kReport;
    if (furTrap) {
      LoadRabbit(ps_.firstTrap);
    } else {
      labels_.lblFieldInfo[0].SetCaption(PresentationCaption(kReport));
    }
  }
  WriteFirstTrapCaption();
  const int reportTrap = ps_.presentationType == kReport ? Floor(Random() * ps_.trapCount) : 0;
  LoadSecondByKind(reportTrap);
  if (ps_.presentationType != kSingle) AppendSecondTrapCaption();
}

void Engine::WriteFirstTrapCaption() {
  SetSizeRow(0, ps_.firstTrap);
  const std::string_view style = FlightStyleCaption(ps_.traps[static_cast<std::size_t>(ps_.firstTrap & 3)].flightStyle);
  if (style.empty()) return;
  caption_.assign(" Trap ");
  caption_.append(NumberText(ps_.firstTrap + 1).text);
  caption_.append(style);
  labels_.lblFieldInfo[1].SetCaption(caption_);
}

void Engine::AppendSecondTrapCaption() {
  SetSizeRow(1, ps_.secondTrap);
  const std::string_view style = FlightStyleCaption(ps_.traps[static_cast<std::size_t>(ps_.secondTrap & 3)].flightStyle);
  if (style.empty()) return;
  caption_.assign(labels_.lblFieldInfo[1].Caption());
  caption_.append(" Trap ");
  caption_.append(NumberText(ps_.secondTrap + 1).text);
  caption_.append(style);
  labels_.lblFieldInfo[1].SetCaption(caption_);
}

void Engine::LoadSecondByKind(int reportSecondTrap) {
  switch (ps_.presentationType) {
    case kSimultaneous:
    case kTrailing:
      ps_.secondTrap = ps_.firstTrap;
      ps_.pairPresentation = 1;
      break;
    case kReport:
      ps_.pairPresentation = 1;
      ps_.secondTrap = static_cast<std::int16_t>(reportSecondTrap);
      break;
    case kSingle:
      ps_.pairPresentation = 0;
      ps_.secondTrap = ps_.firstTrap;
      break;
    default:
      return;
  }
  LoadSecondTarget(ps_.secondTrap, ps_.presentationType);
}

void Engine::ReleaseStep() {
  if (ps_.releasePending == 0 || !(platform_.Clock() > ps_.releaseTime)) return;
  auto& audio = platform_.Sound();
  ps_.clay[0].state = kInFlight;
  audio.PlayMemory(sndThrow, plat::IfPlaying::Drop);
  ps_.Shooter().thrown += 1;
  ShowThrown();
  if (ps_.presentationType == kSimultaneous) {
    ps_.clay[1].state = kInFlight;
    audio.PlayMemory(sndThrow, plat::IfPlaying::Drop);
    ps_.Shooter().thrown += 1;
    ShowThrown();
  }
  if (ps_.presentationType == kTrailing) loop_.trailingDelay = static_cast<float>(Random() + 0.1);
  ps_.releasePending = 0;
}

void Engine::TrailingStep() {
  if (loop_.trailingDelay == 0 || ps_.presentationType != kTrailing) return;
  if (!(ps_.releaseTime + loop_.trailingDelay < platform_.Clock())) return;
  ps_.clay[1].state = kInFlight;
  platform_.Sound().PlayMemory(sndThrow, plat::IfPlaying::Drop);
  ps_.Shooter().thrown += 1;
  ShowThrown();
  loop_.trailingDelay = 0;
}

void Engine::ZeroCounters() {
  for (int i = 0; i < kShooterCount; ++i) {
    ShooterSlot& s = ps_.shooters[static_cast<std::size_t>(i)];
    s.hit = 0;
    s.thrown = 0;
    s.warnings = 0;
    s.penalty = 0;
    ShowCounters(i);
  }
}

bool Engine::PlayPractice(int field) {
  ps_.trapOverride = 0;
  ps_.fieldNumber = static_cast<std::int16_t>(field);
  LoadSounds();
  if (hooks_.menuLayer != nullptr && hooks_.menuLayer->visible) BlindsWipe(*hooks_.menuLayer);
  // A load that failed has told the player why; the world then holds no
  // field picture (the last play view removed it), nothing to shoot over.
  if (!LoadField()) return false;
  ZeroCounters();
  CalibrateSpeed();
  ps_.playActive = kTrue;
  ps_.presentationHits = 1;
  ps_.lastHitSwing = 0;
  RunPractice();
  ReleaseMouse();
  return true;
}

void Engine::LeavePlayView() {
  BlindsWipe(picMain_);
  picMain_.visible = false;
  screen_.ReleaseCapture();
  picMask_.RemovePicture();
}

}  // namespace play
