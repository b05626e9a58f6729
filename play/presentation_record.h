// One presentation as the shooter's record keeps it: what was thrown, from
// which traps, and for each target whether it was shot at and broken and
// where the pattern's centre passed it. The engine fills one when a
// presentation ends and hands it to EngineHooks::presentationEnded.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "play/play_state.h"

namespace play {

// One target of a presentation (slot 0 is always thrown first).
struct TargetRecord {
  bool thrown = false;  // it left its trap
  bool rabbit = false;  // a rabbit rolled along the ground, else a clay
  bool shot = false;    // a shot was taken at it
  bool hit = false;     // broken, and the break counted (a penalised break did not)
  // Where the pattern's centre passed the target at the last shot taken at
  // it, in the target's apparent widths; meaningful when `shot`.
  float along = 0;   // + in front of it along its flight, - behind (+ right when it flew straight up)
  float across = 0;  // + over it, - under it
};

enum class RecordMode : std::int8_t { Practice, Tournament };

struct PresentationRecord {
  RecordMode mode = RecordMode::Practice;
  int season = 1;         // 1-based, as the menu counts them
  int field = 1;          // 1..5
  int shooter = 0;        // position 0..3
  std::string player;     // the position's name, without surrounding blanks
  int number = 0;         // the presentation's place in its round, 1-based; 0: none began
  int kind = 0;           // PresentationType 1..5, Fur and Feather kept as 4
  std::array<int, 2> traps{};  // 1-based trap of each target (traps[1] unused for a Single)
  int targetCount = 0;    // 1 or 2
  std::array<TargetRecord, 2> targets{};
  int warnings = 0;       // early mounts that drew a warning during it
  int penalties = 0;      // early mounts that drew a penalty during it
  // The round ends with this presentation: Escape ended the practice, or the
  // shooter's station is over. May come with nothing thrown (the round
  // ended before a call), to say only that.
  bool endsRound = false;

  int Thrown() const { return (targets[0].thrown ? 1 : 0) + (targets[1].thrown ? 1 : 0); }
};

// The record of the presentation in play, over the engine's state: opened
// when a presentation is set up, closed at the reload that follows it or
// when its loop ends. A round is the presentations between two StartRound.
class PresentationRecorder {
 public:
  // A new round: presentations are numbered from 1 again.
  void StartRound() { *this = PresentationRecorder{}; }
  // The presentation `ps` just set up (after its targets are loaded), of a
  // practice or a tournament by `mode`.
  void Open(const PlayState& ps, RecordMode mode);
  // The presentation opened ends with `ps` as it is now; the record to
  // report, or nullptr when there is none: a presentation never called
  // (dropped by a play key) is reported only when `endsRound`, and then
  // with nothing thrown. The record stays valid until the next Open or
  // StartRound.
  const PresentationRecord* Close(const PlayState& ps, bool endsRound);

 private:
  PresentationRecord record_;
  bool open_ = false;     // a presentation began and has not been closed
  int roundCount_ = 0;    // presentations reported with targets in this round
  std::int32_t thrownAtStart_ = 0, hitAtStart_ = 0;  // the shooter's counters at Open
  int warningsAtStart_ = 0;
};

class Engine;

// Closes the engine's record and hands it to EngineHooks::presentationEnded.
void EndPresentation(Engine& engine, bool endsRound);

}  // namespace play
