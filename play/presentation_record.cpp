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

void Engine::OpenRecord() {
  const ShooterSlot& s = ps_.Shooter();
  PresentationRecord& r = tally_.record;
  r.mode = labels_.lblMode.Caption() == kTournamentMode ? RecordMode::Tournament : RecordMode::Practice;
  r.season = ps_.seasonNumber + 1;
  r.field = ps_.fieldNumber;
  r.shooter = ps_.currentShooter & 3;
  r.player = s.TrimmedName();
  const bool rabbitFirst = ps_.clay[0].isRabbit != 0;
  r.kind = ps_.presentationType;
  if (r.kind == kReport && rabbitFirst) r.kind = kFurAndFeather;  // the loops turn it into a Report
  r.targetCount = ps_.presentationType == kSingle ? 1 : 2;
  r.traps = {ps_.firstTrap + 1, r.targetCount == 2 ? ps_.secondTrap + 1 : 0};
  r.targets = {};
  r.targets[0].rabbit = rabbitFirst;
  r.targets[1].rabbit = r.targetCount == 2 && ps_.clay[1].isRabbit != 0;
  tally_.thrownAtStart = s.thrown;
  tally_.hitAtStart = s.hit;
  tally_.warningsAtStart = s.warnings;
  tally_.open = true;
}

void Engine::CloseRecord(bool endsRound) {
  PresentationRecord& r = tally_.record;
  const ShooterSlot& s = ps_.Shooter();
  const int thrown = tally_.open ? static_cast<int>(s.thrown - tally_.thrownAtStart) : 0;
  tally_.open = false;
  if (thrown <= 0 && !endsRound) return;  // never called: dropped by a play key
  if (thrown <= 0) r.targets = {};
  for (std::size_t i = 0; i < 2; ++i) {
    TargetRecord& t = r.targets[i];
    t.thrown = static_cast<int>(i) < std::min(thrown, r.targetCount);
    const ShotNote& note = ps_.shotNotes[i];
    t.shot = t.thrown && note.taken != 0;
    if (t.shot) PlaceShot(note, t);
  }
  if (thrown > 0) AssignHits(r.targets, ps_.shotNotes, static_cast<int>(s.hit - tally_.hitAtStart));
  // The fourth early mount of a run and every one after it is a penalty.
  constexpr int kWarningsBeforePenalty = 3;
  r.warnings = r.penalties = 0;
  for (int w = thrown > 0 ? tally_.warningsAtStart + 1 : s.warnings + 1; w <= s.warnings; ++w)
    ++(w > kWarningsBeforePenalty ? r.penalties : r.warnings);
  r.number = thrown > 0 ? ++tally_.roundCount : 0;
  r.endsRound = endsRound;
  if (hooks_.presentationEnded) hooks_.presentationEnded(r);
}

}  // namespace play
