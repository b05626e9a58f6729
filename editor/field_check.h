// "Check Field": what in a field would play badly, trap by trap. Warnings
// only: nothing here stops a save or a try.
#pragma once

#include <string>
#include <vector>

#include "formats/field_file.h"

namespace editor {

enum class CheckKind {
  OutsidePicture,   // the launch point is not on the 1600 x 800 picture
  ZeroVector,       // no launch speed at all
  GroundAboveTrap,  // the ground line is above the launch point (but for a going-away flight)
  SameSpot,         // the same launch point as an earlier trap (`other`)
  LeavesAtOnce,     // the flight is out of the world within kQuickSteps
  NeverLands,       // the flight goes out of the top, or comes down below the picture
};

struct CheckWarning {
  int trap = 0;    // 0..3
  CheckKind kind = CheckKind::OutsidePicture;
  int other = -1;  // SameSpot: the earlier trap, 0..3
  std::string text;  // the line shown, naming the trap ("Trap 2: ...")
};

// Preview steps (1/45 s each) a flight may take before it counts as one
// that never ends; and within which leaving the world is leaving at once.
inline constexpr int kCheckMaxSteps = 20000;
inline constexpr int kQuickSteps = 45;

// The warnings for the field's traps in use (0..trapCount-1), in trap
// order. The flights are those of the editor's own flight preview
// (StartPreview/PreviewStep); a trap outside the picture or with no vector
// gets no flight warning on top.
std::vector<CheckWarning> CheckField(const fld::FieldData& field);

}  // namespace editor
