// One presentation as the shooter's record keeps it: what was thrown, from
// which traps, and for each target whether it was shot at and broken and
// where the pattern's centre passed it. The engine fills one when a
// presentation ends and hands it to EngineHooks::presentationEnded.
#pragma once

#include <array>
#include <cstdint>
#include <string>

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

}  // namespace play

namespace play {

// The engine's note of the presentation in play: the record so far and the
// shooter's counters when it began, to tell what it added.
struct RecordTally {
  PresentationRecord record;
  bool open = false;      // a presentation began and has not been reported
  int roundCount = 0;     // presentations begun in this round
  std::int32_t thrownAtStart = 0, hitAtStart = 0;
  int warningsAtStart = 0;
};

}  // namespace play
