// The practice loop: random presentations (or a Single from one chosen
// trap) on one field for the current shooter, until Escape; and the pieces
// of a loop the tournament's station shares.
#include <algorithm>
#include <string>

#include "play/engine.h"
#include "play/play_draw.h"
#include "play/play_math.h"
#include "play/targets.h"

namespace play {

namespace {

// Draws kinds until an allowed one comes up. With none allowed it would
// never end: then it gives up on Escape, so the practice can still be left.
void ChoosePracticeKind(Engine& engine) {
  PlayState& ps = engine.State();
  const auto& allowed = ps.allowedTypes;
  const bool anyAllowed = std::find(allowed.begin() + 1, allowed.end(), 1) != allowed.end();
  do {
    ps.presentationType = static_cast<std::int16_t>(Floor(engine.Platform().Rng().Next() * 5) + 1);
    engine.Yield();
  } while (allowed[static_cast<std::size_t>(ps.presentationType)] != 1 &&
           (anyAllowed || ps.stopRequested != kTrue));
}

void NewPracticePresentation(Engine& engine) {
  PlayState& ps = engine.State();
  PlayLabels& labels = engine.Labels();
  ps.presentationStage = 0;
  ps.shellsLeft = 0;
  ps.gunDown = 1;
  engine.Loop().hullFrame = 0;
  ps.playActive = 0;
  engine.SetTraps();
  ps.playActive = kTrue;
  if (ps.trapOverride != 0) {
    labels.lblFieldInfo[0].SetCaption(kOverrideCaption);
    ps.presentationType = kSingle;
    ps.firstTrap = static_cast<std::int16_t>(ps.trapOverride - 1);
    ps.secondTrap = ps.firstTrap;
  } else {
    ChoosePracticeKind(engine);
    labels.lblFieldInfo[0].SetCaption(PresentationCaption(ps.presentationType));
    ps.firstTrap = static_cast<std::int16_t>(Floor(engine.Platform().Rng().Next() * ps.trapCount));
  }
  engine.LoadTargets(false, -1);
  engine.KeepPresentation();
  engine.Recorder().Open(ps, RecordMode::Practice);
}

void RunPractice(Engine& engine) {
  PlayState& ps = engine.State();
  engine.StartLoop();
  for (;;) {
    if (ps.presentationStage >= ps.pairPresentation + 2) NewPracticePresentation(engine);
    engine.ThrowStep();
    engine.FrameStep(280);
    if (ps.stopRequested == kTrue) {
      ps.playActive = 0;
      EndPresentation(engine, true);
      ResetTargets(ps);
      return;
    }
  }
}

// Slot 1 and secondTrap by presentationType, and pairPresentation; a
// Report takes its second trap from `reportSecondTrap`.
void LoadSecondByKind(PlayState& ps, int reportSecondTrap, plat::Random& rng) {
  switch (ps.presentationType) {
    case kSimultaneous:
    case kTrailing:
      ps.secondTrap = ps.firstTrap;
      ps.pairPresentation = 1;
      break;
    case kReport:
      ps.pairPresentation = 1;
      ps.secondTrap = static_cast<std::int16_t>(reportSecondTrap);
      break;
    case kSingle:
      ps.pairPresentation = 0;
      ps.secondTrap = ps.firstTrap;
      break;
    default:
      return;
  }
  LoadSecondTarget(ps, ps.secondTrap, ps.presentationType, rng);
}

// " Trap n - Style " for `trap`, appended to `caption`; nothing for a trap
// of an unknown style.
void AppendTrapCaption(std::string& caption, const PlayState& ps, int trap) {
  const std::string_view style = FlightStyleCaption(ps.traps[static_cast<std::size_t>(trap & 3)].flightStyle);
  if (style.empty()) return;
  caption.append(" Trap ");
  caption.append(NumberText(trap + 1).text);
  caption.append(style);
}

}  // namespace

void WriteTrapCaptions(PlayLabels& labels, PlayState& ps, std::string& scratch) {
  SetSizeRow(ps, 0, ps.firstTrap);
  scratch.clear();
  AppendTrapCaption(scratch, ps, ps.firstTrap);
  if (!scratch.empty()) labels.lblFieldInfo[1].SetCaption(scratch);
  if (ps.presentationType == kSingle) return;
  SetSizeRow(ps, 1, ps.secondTrap);
  scratch.assign(labels.lblFieldInfo[1].Caption());
  const std::size_t before = scratch.size();
  AppendTrapCaption(scratch, ps, ps.secondTrap);
  if (scratch.size() != before) labels.lblFieldInfo[1].SetCaption(scratch);
}

void Engine::StartLoop() {
  ps_.gunHeight = 200;
  ResetEffects(ps_);
  CopyWorld(picWork_, picMask_, ps_);
  ps_.shotFired = 0;
  ps_.releasePending = 0;
  ps_.pairPresentation = 0;
  ps_.presentationStage = 2;  // the first pass starts a presentation
  loop_ = LoopState{};
  ReadClock();
  ps_.tickTime[0] = ps_.tickTime[1] = now_;
  ps_.shotNotes = {};
  recorder_.StartRound();
}

void Engine::LoadTargets(bool planned, int reportTrap) {
  plat::Random& rng = platform_.Rng();
  LoadFirstTarget(ps_, ps_.firstTrap, planned, rng);
  const bool furTrap = ps_.traps[static_cast<std::size_t>(ps_.firstTrap & 3)].trapStyle != 0;
  if (!planned && ps_.trapOverride != 0 && furTrap) LoadRabbit(ps_, ps_.firstTrap, rng);
  if (ps_.presentationType == kFurAndFeather) {
    ps_.presentationType = kReport;
    if (furTrap) {
      LoadRabbit(ps_, ps_.firstTrap, rng);
    } else {
      labels_.lblFieldInfo[0].SetCaption(PresentationCaption(kReport));
    }
  }
  if (reportTrap < 0) reportTrap = ps_.presentationType == kReport ? Floor(rng.Next() * ps_.trapCount) : 0;
  LoadSecondByKind(ps_, reportTrap, rng);
  WriteTrapCaptions(labels_, ps_, caption_);
}

void Engine::ThrowStep() {
  auto& audio = platform_.Sound();
  if (ps_.releasePending != 0 && Now() > ps_.releaseTime) {
    ps_.clay[0].state = kInFlight;
    captions_.PlayThrow(sounds_.sndThrow, ps_.firstTrap,
                        ps_.presentationType == kSimultaneous ? ThrowKind::Pair
                        : ps_.clay[0].isRabbit != 0          ? ThrowKind::Rabbit
                                                             : ThrowKind::Clay);
    ps_.Shooter().thrown += 1;
    if (ps_.presentationType == kSimultaneous) {
      ps_.clay[1].state = kInFlight;
      audio.PlayMemory(sounds_.sndThrow, plat::IfPlaying::Drop);
      ps_.Shooter().thrown += 1;
    }
    ShowCounters(labels_, ps_, ps_.currentShooter);
    if (ps_.presentationType == kTrailing) loop_.trailingDelay = static_cast<float>(platform_.Rng().Next() + 0.1);
    ps_.releasePending = 0;
  }
  // The Trailing pair's second target, its delay after the release.
  if (loop_.trailingDelay == 0 || ps_.presentationType != kTrailing) return;
  if (!(ps_.releaseTime + loop_.trailingDelay < Now())) return;
  ps_.clay[1].state = kInFlight;
  captions_.PlayThrow(sounds_.sndThrow, ps_.secondTrap, ThrowKind::Clay);
  ps_.Shooter().thrown += 1;
  ShowCounters(labels_, ps_, ps_.currentShooter);
  loop_.trailingDelay = 0;
}

bool Engine::PlayPractice(int field) {
  ps_.trapOverride = 0;
  ps_.fieldNumber = static_cast<std::int16_t>(field);
  LoadSounds();
  if (hooks_.menuLayer != nullptr && hooks_.menuLayer->visible) BlindsWipe(*hooks_.menuLayer);
  // A load that failed has told the player why; the world then holds no
  // field picture (the last play view removed it), nothing to shoot over.
  if (!LoadField()) return false;
  ZeroCounters(labels_, ps_);
  const bool playBack = round_.playBack;
  round_.playBack = false;
  if (playBack) {
    // The kept start instead of a calibration: the same speed, traps, aids
    // and draws as when it was played.
    CaptureMouse();
    StartPlayingBack();
  } else {
    CalibrateSpeed();
    StartKeepingRound(RoundKind::kPractice, 0);
  }
  ps_.playActive = kTrue;
  ps_.presentationHits = 1;
  ps_.lastHitSwing = 0;
  RunPractice(*this);
  EndRound();
  ReleaseMouse();
  return true;
}

void Engine::StartKeepingRound(RoundKind kind, int stationCount) {
  if (!round_.keep) return;
  round_.tape.recording = true;  // the grid from here
  ReadClock();
  round_.start = RoundStartOf(ps_, platform_.Rng().State(), now_);
  round_.start.kind = kind;
  round_.start.stationCount = static_cast<std::int16_t>(stationCount);
  round_.tape.Start(ps_, loop_, platform_.Rng(), now_, picMask_.Canvas());
}

void Engine::StartPlayingBack() {
  round_.playBack = false;
  ApplyRoundStart(round_.start, ps_);
  platform_.Rng().SetState(round_.start.rngState);
  now_ = static_cast<double>(round_.start.startTick) * kRoundTick;
  source_ = &round_.tape;
  frameAt_ = timeAt_ = 0;
  replaying_ = playingRound_ = true;
  replayStop_ = paused_ = stepping_ = false;
}

void Engine::EndRound() {
  round_.tape.Finish();
  replaying_ = playingRound_ = false;
}

void Engine::LeavePlayView() {
  BlindsWipe(picMain_);
  picMain_.visible = false;
  screen_.ReleaseCapture();
  picMask_.RemovePicture();
}

}  // namespace play
