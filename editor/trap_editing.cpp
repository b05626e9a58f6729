// Placing traps, dragging their launch vectors, ground lines, the
// fine-adjust buttons and the style buttons.
#include <cmath>
#include <cstdio>
#include <limits>

#include "editor/field_editor.h"

namespace editor {

namespace {

constexpr float kFineStep = 0.01f;   // world px per frame, one press
constexpr float kFineLimit = 12.49f;
// A press steps once; held past the delay the button repeats at the rate.
constexpr double kFineRepeatDelay = 0.4;        // s
constexpr double kFineRepeatInterval = 1.0 / 30;  // s per step

constexpr int kConfineHalf = 100;  // display px either side of the press

std::int16_t WorldFromDisplay(float v) {
  const int w = RoundHalfEven(kDisplayScale * v);
  constexpr int lo = std::numeric_limits<std::int16_t>::min();
  constexpr int hi = std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(w < lo ? lo : (w > hi ? hi : w));
}

}  // namespace

std::string FormatVelocity(float v) {
  // Two decimals, a half rounding away from zero as the classic "0.00"
  // format does (3.125 shows 3.13).
  const double cents = std::round(static_cast<double>(v) * 100.0);
  if (!(std::fabs(cents) < 1e15)) return v < 0 ? "-" : "";
  const long long c = static_cast<long long>(cents);
  const long long a = c < 0 ? -c : c;
  char text[48];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", c < 0 ? "-" : "", a / 100, a % 100);
  return text;
}

void FieldEditor::ShowVelocities(int i) {
  lblVelX = FormatVelocity(field.traps[i].vx);
  lblVelY = FormatVelocity(field.traps[i].vy);
}

// Sets a read trap's marks from its record and its styles on the buttons.
void FieldEditor::ShowLoadedTrap(int i) {
  const fld::TrapRecord& t = field.traps[i];
  TrapMarks& m = marks.traps[i];
  const float x = t.x / kDisplayScale, y = t.y / kDisplayScale;
  m.vector = {x, y, x + kVectorScale * t.vx, y - kVectorScale * t.vy};
  m.vectorShown = true;
  m.markerLeft = x - kMarkerDiameter / 2.0f;
  m.markerTop = y - kMarkerDiameter / 2.0f;
  m.markerShown = true;
  m.groundY = t.groundY / kDisplayScale;
  m.groundShown = true;
  optFlightValue = t.flightStyle;
  optFFValue = t.trapStyle;
}

// An edit of trap `i`: the field then holds at least i + 1 traps, so the
// edit (and the traps before it, as shown) is saved rather than cut off.
void FieldEditor::TouchTrap(int i) {
  MarkDirty();
  if (field.trapCount < i + 1) field.trapCount = static_cast<std::int16_t>(i + 1);
}

void FieldEditor::picDisplay_MouseDown(int button, float x, float y) {
  const int a = activeTrap;
  fld::TrapRecord& t = field.traps[a];
  TrapMarks& m = marks.traps[a];
  MarkDirty();  // any button marks the change; left and right edit the trap
  if (button == plat::kLeftButton || button == plat::kRightButton) {
    TouchTrap(a);
    ForgetPaths(a);  // its old flights are no longer this trap's
  }
  if (button == plat::kLeftButton) {
    dragging = true;
    // The pointer's square: a whole number of window px either side, since
    // the scale is a quarter step, so it holds exactly the display pixels
    // within kConfineHalf of the pressed one.
    const plat::Point at = platform_.GetCursorPos();
    const int half = static_cast<int>(std::lround(kConfineHalf * windowScale));
    const plat::Rect square{at.x - half, at.y - half, 2 * half + 1, 2 * half + 1};
    platform_.ConfineCursor(&square);
    marks.area.left = x - kAreaRadius;
    marks.area.top = y - kAreaRadius;
    m.vector.x1 = x;
    m.vector.y1 = y;
    m.markerLeft = x - kMarkerDiameter / 2.0f;
    m.markerTop = y - kMarkerDiameter / 2.0f;
    m.vectorShown = m.markerShown = true;
    t.x = WorldFromDisplay(x);
    t.y = WorldFromDisplay(y);
    m.vector.x2 = x + kVectorScale * t.vx;
    m.vector.y2 = y - kVectorScale * t.vy;
  } else if (button == plat::kRightButton) {
    m.groundY = y;
    m.groundShown = true;
    t.groundY = WorldFromDisplay(y);
    CommitStep("Ground Line of Trap " + std::to_string(a + 1), a);
  }
}

void FieldEditor::picDisplay_MouseMove(float x, float y) {
  lblMouseLoc = "Mouse: " + std::to_string(static_cast<long>(std::floor(kDisplayScale * x))) +
                " : " + std::to_string(static_cast<long>(std::floor(kDisplayScale * y)));
  if (!dragging) return;
  const int a = activeTrap;
  TrapMarks& m = marks.traps[a];
  m.vector.x2 = x;
  m.vector.y2 = y;
  field.traps[a].vx = (x - m.vector.x1) / kVectorScale;
  field.traps[a].vy = (m.vector.y1 - y) / kVectorScale;
  ShowVelocities(a);
}

void FieldEditor::picDisplay_MouseUp() {
  platform_.ConfineCursor(nullptr);
  // The press and the whole drag are one step.
  if (dragging) {
    dragging = false;
    CommitStep("Move Trap " + std::to_string(activeTrap + 1), activeTrap);
  }
}

// One pass of a held fine-adjust button on the active trap.
void FieldEditor::FineStep(FineButton which) {
  const int a = activeTrap;
  fld::TrapRecord& t = field.traps[a];
  const bool onX = which == FineButton::XPos || which == FineButton::XNeg;
  const bool up = which == FineButton::XPos || which == FineButton::YPos;
  float& v = onX ? t.vx : t.vy;
  if (up ? !(v < kFineLimit) : !(v > -kFineLimit)) return;
  TouchTrap(a);
  ForgetPaths(a);
  v += up ? kFineStep : -kFineStep;
  TrapMarks& m = marks.traps[a];
  m.vector.x2 = m.vector.x1 + kVectorScale * t.vx;
  m.vector.y2 = m.vector.y1 - kVectorScale * t.vy;
  ShowVelocities(a);
}

void FieldEditor::WaitFineRepeat(double until) {
  while (fineAdjustHeld && platform_.Clock() < until) {
    ++loopDepth_;
    platform_.WaitEvents(until - platform_.Clock());
    if (afterYield) afterYield();
    --loopDepth_;
  }
}

void FieldEditor::cmdFine_MouseDown(FineButton which) {
  fineAdjustHeld = true;
  const int a = activeTrap;
  const double pressedAt = platform_.Clock();
  double due = pressedAt + kFineRepeatDelay;
  while (fineAdjustHeld) {
    FineStep(which);
    Yield();
    WaitFineRepeat(due);
    due = std::fmax(due + kFineRepeatInterval, platform_.Clock());
  }
  // A press is one step; quick presses of the same button are one too.
  CommitStep("Fine Adjust Trap " + std::to_string(a + 1), a, pressedAt, 1 + static_cast<int>(which));
}

void FieldEditor::cmdFine_MouseUp() { fineAdjustHeld = false; }

void FieldEditor::optTrap_Click(int i) {
  if (i < 0 || i >= fld::kMaxTraps) return;
  activeTrap = i;
  optTrapValue = i;
  marks.area.color = kTrapColors[i];
  marks.area.left = marks.traps[i].vector.x1 - kAreaRadius;
  marks.area.top = marks.traps[i].vector.y1 - kAreaRadius;
  ShowVelocities(i);
  optFlightValue = field.traps[i].flightStyle;
  optFFValue = field.traps[i].trapStyle;
}

void FieldEditor::optFlight_Click(int k) {
  TouchTrap(activeTrap);
  field.traps[activeTrap].flightStyle = static_cast<std::int16_t>(k);
  optFlightValue = k;
  CommitStep("Flight Style of Trap " + std::to_string(activeTrap + 1), activeTrap);
}

void FieldEditor::optFF_Click(int k) {
  TouchTrap(activeTrap);
  field.traps[activeTrap].trapStyle = static_cast<std::int16_t>(k);
  optFFValue = k;
  CommitStep("Trap Style of Trap " + std::to_string(activeTrap + 1), activeTrap);
}

}  // namespace editor
