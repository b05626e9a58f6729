// The preview dots drawn for each trap, kept so that the paths of one trap
// can be taken off the display (when that trap changes) while the others
// stay.
#pragma once

#include <array>
#include <vector>

#include "editor/field_display.h"
#include "formats/field_file.h"

namespace editor {

class FlightPaths {
 public:
  FlightPaths();
  // A dot drawn for trap `trap` (0..3) at world (wx, wy) in `color`.
  void Add(int trap, float wx, float wy, plat::Pixel color);
  bool Has(int trap) const;
  // Takes trap `trap`'s dots off `display`: the drawing is wiped and the
  // other traps' dots drawn again.
  void Forget(int trap, FieldDisplay& display);
  // Forgets every dot (the display was wiped).
  void Clear();

 private:
  struct Dot {
    float x, y;  // world px
    plat::Pixel color;
  };
  std::array<std::vector<Dot>, fld::kMaxTraps> dots_;
};

}  // namespace editor
