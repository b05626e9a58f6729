#include "editor/field_check.h"

#include "editor/field_editor.h"

namespace editor {

namespace {

std::string TrapName(int i) { return "Trap " + std::to_string(i + 1); }

bool OnPicture(const fld::TrapRecord& t) {
  return t.x >= 0 && t.y >= 0 && t.x < fld::kWorldWidth && t.y < fld::kWorldHeight;
}

// How a previewed flight ends: by coming down to its ground line inside
// the picture, or by leaving the world (through the top, or after how many
// steps), or never.
struct FlightEnd {
  bool landed = false;
  bool outTop = false;
  int steps = 0;
};

FlightEnd Fly(const fld::TrapRecord& t) {
  PreviewState p;
  StartPreview(p, t);
  FlightEnd end;
  while (end.steps < kCheckMaxSteps) {
    ++end.steps;
    if (!PreviewStep(p, t)) continue;
    const bool inside = p.y >= 0 && p.x >= 0 && p.x <= static_cast<float>(fld::kWorldWidth);
    // Coming down on a ground line below the picture is coming down outside it.
    end.landed = inside && t.groundY < fld::kWorldHeight;
    end.outTop = p.y < 0;
    return end;
  }
  end.outTop = true;  // still up after all those steps: it never comes down
  return end;
}

void Add(std::vector<CheckWarning>& out, int trap, CheckKind kind, const std::string& what, int other = -1) {
  out.push_back(CheckWarning{trap, kind, other, TrapName(trap) + ": " + what});
}

// A clay that leaves by a side after a while is a crossing shot; one that is
// gone within kQuickSteps, or goes up out of the top, or comes down beyond
// the picture, gives the shooter nothing to aim at.
void CheckFlight(std::vector<CheckWarning>& out, int i, const fld::TrapRecord& t) {
  const FlightEnd end = Fly(t);
  if (!end.landed && end.steps <= kQuickSteps)
    Add(out, i, CheckKind::LeavesAtOnce, "its flight leaves the field at once");
  else if (end.outTop || (!end.landed && t.groundY >= fld::kWorldHeight))
    Add(out, i, CheckKind::NeverLands, "its flight never comes down inside the field");
}

}  // namespace

std::vector<CheckWarning> CheckField(const fld::FieldData& field) {
  std::vector<CheckWarning> out;
  const int count = field.trapCount < 0 ? 0 : field.trapCount > fld::kMaxTraps ? fld::kMaxTraps : field.trapCount;
  for (int i = 0; i < count; ++i) {
    const fld::TrapRecord& t = field.traps[i];
    const bool onPicture = OnPicture(t);
    const bool moving = t.vx != 0 || t.vy != 0;
    if (!onPicture) Add(out, i, CheckKind::OutsidePicture, "it is outside the picture");
    if (!moving) Add(out, i, CheckKind::ZeroVector, "its launch vector is zero");
    // A going-away clay comes down far off, on a ground line above its trap.
    if (t.groundY < t.y && t.flightStyle != static_cast<std::int16_t>(fld::FlightStyle::GoingAway))
      Add(out, i, CheckKind::GroundAboveTrap, "its ground line is above the trap");
    for (int j = 0; j < i; ++j) {
      if (field.traps[j].x == t.x && field.traps[j].y == t.y) {
        Add(out, i, CheckKind::SameSpot, "it is on the same spot as " + TrapName(j), j);
        break;
      }
    }
    if (onPicture && moving) CheckFlight(out, i, t);
  }
  return out;
}

}  // namespace editor
