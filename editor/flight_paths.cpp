/*
 * Keeps the preview dots of each trap in world coordinates so that one trap's path can be taken
 * off the display while the others stay. Add appends a dot to its trap's list and ignores trap
 * indexes outside 0..kMaxTraps-1. Forget empties that trap's list, wipes the display's drawing and
 * draws every remaining dot again. Clear empties all lists and leaves the display to the caller.
 */
#include "editor/flight_paths.h"

namespace editor {

namespace {
constexpr std::size_t kDotsReserved = 4096;  // per trap: a long flight draws no more
}  // namespace

FlightPaths::FlightPaths() {
  for (auto& d : dots_) d.reserve(kDotsReserved);
}

void FlightPaths::Add(int trap, float wx, float wy, plat::Pixel color) {
  if (trap < 0 || trap >= fld::kMaxTraps) return;
  dots_[trap].push_back(Dot{wx, wy, color});
}

bool FlightPaths::Has(int trap) const {
  return trap >= 0 && trap < fld::kMaxTraps && !dots_[trap].empty();
}

// A trap with no dots returns at once, so the drawing is not wiped and redrawn for nothing.
void FlightPaths::Forget(int trap, FieldDisplay& display) {
  if (!Has(trap)) return;
  dots_[trap].clear();
  display.ClearDrawing();
  for (const auto& path : dots_)
    for (const Dot& d : path) display.DrawDot(d.x, d.y, d.color);
}

void FlightPaths::Clear() {
  for (auto& d : dots_) d.clear();
}

}  // namespace editor
