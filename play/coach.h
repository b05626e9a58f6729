// The coach: after a missed target the status label says where the
// pattern's centre passed it, in the words a coach uses and in clay widths.
#pragma once

#include <cstdint>
#include <string>

namespace play {

// The last shot taken at one clay slot during a presentation: where the
// pattern's centre passed the clay's centre at the moment of the shot. A
// shot counts against the target it broke, else the one it passed nearest.
struct ShotNote {
  std::int16_t taken = 0;  // 1: a shot was taken at this slot's target
  std::int16_t hit = 0;    // 1: that shot broke it
  float dx = 0;            // pattern centre minus clay centre, world px, + right
  float dy = 0;            // world px, + down (the shot passed low)
  float vx = 0;            // the target's horizontal speed then, px per frame, + right
  float width = 1;         // the target's apparent width then, world px (> 0)
};

// The miss in clay widths: the larger of the two distances across and down.
float MissInWidths(const ShotNote& note);

// The coach's words for a missed shot, e.g. "Behind 2, low 1", "In front 1",
// "Over 3"; "Right on it: pattern too tight?" when the centre passed within
// one width on both axes. Each distance is rounded to whole widths (halves
// up) and left out when it rounds to 0. A target moving straight up or down
// (vx 0) gets "Left n"/"Right n" in place of behind/in front.
std::string CoachWords(const ShotNote& note);

}  // namespace play
