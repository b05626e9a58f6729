// The flight of a clay or a rabbit from a trap, stepped frame by frame as
// the game moves it (launch speeds scaled by the speed factor, drag and
// gravity on a 0.1 s clock tick, a rabbit hopping on its ground line).
// Used to check that the grounds' traps throw targets a shooter can take.
#pragma once

#include <algorithm>
#include <cmath>

#include "formats/field_file.h"

namespace art::season {

enum class FlightEnd { Landed, OutSide, OverTop, StillFlying };

struct FlightTrace {
  FlightEnd end = FlightEnd::StillFlying;
  float seconds = 0;        // launch to finish
  float peakY = 1e9f;       // highest point reached (smallest y)
  float endX = 0, endY = 0;
  float secondsAbove = 0;   // time spent above the row `aboveRow` given to the tracer
};

// A clay from trap `t` at `fps` frames a second. `dvx` and `dvy` shift the
// launch vector and `dy` the launch point, as the game does for the second
// target of a pair (px per 1/45 s and px).
inline FlightTrace TraceClay(const fld::TrapRecord& t, float fps, float aboveRow, float dvx = 0,
                             float dvy = 0, float dy = 0) {
  const float sf = 45.0f / fps;  // the speed factor the calibration would measure
  const float dt = 1.0f / fps;
  float x = t.x, y = static_cast<float>(t.y) + dy;
  float vx = (t.vx + dvx) * sf, vy = (t.vy + dvy) * sf;
  const float drag = (vx > 0 ? -1.0f : (vx < 0 ? 1.0f : 0.0f)) * sf * 0.02f;
  float gravity = sf * 0.1f;
  // The tick clock runs on from before the launch, so the first frame ticks.
  float clock = 1000.0f, tickTime = 0.0f;
  FlightTrace tr;
  for (int frame = 0; frame < static_cast<int>(fps * 30); ++frame) {
    clock += dt;
    x += vx;
    y -= vy;
    if (clock - tickTime >= 0.1f) {
      vx += drag;
      gravity *= 1.05f;
      vy -= gravity;
      tickTime = clock;
    }
    tr.seconds += dt;
    tr.peakY = std::min(tr.peakY, y);
    if (y < aboveRow) tr.secondsAbove += dt;
    tr.endX = x;
    tr.endY = y;
    if (y < 0) {
      tr.end = FlightEnd::OverTop;
      return tr;
    }
    if (vy < 0 && y > t.groundY) {
      tr.end = FlightEnd::Landed;
      return tr;
    }
    if (x < 0 || x > fld::kWorldWidth) {
      tr.end = FlightEnd::OutSide;
      return tr;
    }
  }
  return tr;
}

// The rabbit of a Fur and Feather trap: it rolls at 8 px per 1/45 s along the
// higher of the trap's ground line and launch row until it leaves the world.
// Returns its ground row and the seconds it takes to roll out.
inline float RabbitGround(const fld::TrapRecord& t) {
  return static_cast<float>(std::min(t.groundY, t.y));
}
inline float RabbitSeconds(const fld::TrapRecord& t) {
  const float pxPerSecond = 8.0f * 45.0f;
  const float run = t.vx < 0 ? static_cast<float>(t.x) : static_cast<float>(fld::kWorldWidth - t.x);
  return t.vx == 0 ? 0.0f : run / pxPerSecond;
}

}  // namespace art::season
