// The shooter's record of each presentation: opened when a presentation is
// set up, reported at the reload that follows it or when its loop ends.
#include <algorithm>
#include <cmath>

#include "play/engine.h"

namespace play {

namespace {

// Where a shot passed its target, in the target's widths, as the record
// keeps it: along its flight (+ in front) and up (+ over).
void PlaceShot(const ShotNote& note, TargetRecord& target) {
  const float w = note.width > 0 ? note.width : 1.0f;
  const float ahead = note.vx < 0 ? -note.dx : note.dx;  // straight up: + right
  target.along = ahead / w;
  target.across = -note.dy / w;
}

// Counted breaks go to the targets the notes say were broken. Notes keep
// one target per shot, so a shot that broke both leaves one unnoted: the
// count fills it. A penalised break is broken but not counted; the penalty
// voids the first break, which is slot 0's when both broke.
void AssignHits(std::array<TargetRecord, 2>& targets, const std::array<ShotNote, 2>& notes, int counted) {
  int broken = 0;
  for (std::size_t i = 0; i < 2; ++i) {
    targets[i].hit = targets[i].thrown && notes[i].taken != 0 && notes[i].hit != 0;
    broken += targets[i].hit ? 1 : 0;
  }
  for (std::size_t i = 0; i < 2 && broken > counted; ++i) {
    if (targets[i].hit) {
      targets[i].hit = false;
      --broken;
    }
  }
  for (std::size_t i = 0; i < 2 && broken < counted; ++i) {
    if (targets[i].thrown && !targets[i].hit) {
      targets[i].hit = true;
      ++broken;
    }
  }
}

}  // namespace

void PresentationRecorder::Open(const PlayState& ps, RecordMode mode) {
  const ShooterSlot& s = ps.Shooter();
  PresentationRecord& r = record_;
  r.mode = mode;
  r.season = ps.seasonNumber + 1;
  r.field = ps.fieldNumber;
  r.shooter = ps.currentShooter & 3;
  r.player = s.TrimmedName();
  const bool rabbitFirst = ps.clay[0].isRabbit != 0;
  r.kind = ps.presentationType;
  if (r.kind == kReport && rabbitFirst) r.kind = kFurAndFeather;  // the loader turns it into a Report
  r.targetCount = ps.presentationType == kSingle ? 1 : 2;
  r.traps = {ps.firstTrap + 1, r.targetCount == 2 ? ps.secondTrap + 1 : 0};
  r.targets = {};
  r.targets[0].rabbit = rabbitFirst;
  r.targets[1].rabbit = r.targetCount == 2 && ps.clay[1].isRabbit != 0;
  thrownAtStart_ = s.thrown;
  hitAtStart_ = s.hit;
  warningsAtStart_ = s.warnings;
  open_ = true;
}

const PresentationRecord* PresentationRecorder::Close(const PlayState& ps, bool endsRound) {
  PresentationRecord& r = record_;
  const ShooterSlot& s = ps.Shooter();
  const int thrown = open_ ? static_cast<int>(s.thrown - thrownAtStart_) : 0;
  open_ = false;
  if (thrown <= 0 && !endsRound) return nullptr;  // never called: dropped by a play key
  if (thrown <= 0) r.targets = {};
  for (std::size_t i = 0; i < 2; ++i) {
    TargetRecord& t = r.targets[i];
    t.thrown = static_cast<int>(i) < std::min(thrown, r.targetCount);
    const ShotNote& note = ps.shotNotes[i];
    t.shot = t.thrown && note.taken != 0;
    if (t.shot) PlaceShot(note, t);
  }
  if (thrown > 0) AssignHits(r.targets, ps.shotNotes, static_cast<int>(s.hit - hitAtStart_));
  // The fourth early mount of a run and every one after it is a penalty.
  constexpr int kWarningsBeforePenalty = 3;
  r.warnings = r.penalties = 0;
  for (int w = thrown > 0 ? warningsAtStart_ + 1 : s.warnings + 1; w <= s.warnings; ++w)
    ++(w > kWarningsBeforePenalty ? r.penalties : r.warnings);
  r.number = thrown > 0 ? ++roundCount_ : 0;
  r.endsRound = endsRound;
  return &r;
}

void EndPresentation(Engine& engine, bool endsRound) {
  const PresentationRecord* r = engine.Recorder().Close(engine.State(), endsRound);
  // A round played back was recorded when it was played.
  if (r != nullptr && !engine.PlayingBack() && engine.Hooks().presentationEnded) engine.Hooks().presentationEnded(*r);
}

}  // namespace play
