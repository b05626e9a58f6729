// The flight path preview: a fixed step model of its own (no clock, no speed
// factor), one step per pass of the loop, dots over the field display.
#include "editor/field_editor.h"

namespace editor {

namespace {

constexpr float kStartGravity = 0.1f;  // world px per step, per gravity step
constexpr float kGravityGrowth = 1.01f;
constexpr float kDrag = 0.02f;         // world px per step, per gravity step
constexpr int kStepsPerGravity = 3;

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

bool PreviewStep(PreviewState& p, const fld::TrapRecord& t) {
  p.x = p.x + p.vx;
  p.y = p.y - p.vy;
  p.stepCount = p.stepCount + 1;
  if (p.stepCount >= kStepsPerGravity) {
    p.stepCount = 0;
    p.gravity = p.gravity * kGravityGrowth;
    p.vy = p.vy - p.gravity;
    p.vx = p.vx + p.drag;
  }
  const bool ended = p.y < 0 || (p.y > t.groundY && p.vy < 0) || p.x < 0 ||
                     p.x > static_cast<float>(fld::kWorldWidth);
  if (ended) {
    p.flying = false;
    p.previewDone = true;
  }
  return ended;
}

void StartPreview(PreviewState& p, const fld::TrapRecord& t) {
  p.x = t.x;
  p.y = t.y;
  p.vx = t.vx;
  p.vy = t.vy;
  p.gravity = kStartGravity;
  p.drag = -kDrag * Sign(t.vx);
  p.stepCount = 0;
  p.flying = true;
}

void FieldEditor::DrawFlightPath() {
  const int a = activeTrap;
  StartPreview(preview, field.traps[a]);
  preview.trap = a;
  // A preview started inside this one's yield takes the shared state over;
  // this one then ends as soon as control comes back to it.
  const unsigned mine = ++preview.generation;
  while (!preview.previewDone && preview.generation == mine) {
    if (preview.flying) {
      PreviewStep(preview, field.traps[a]);
      display.DrawDot(preview.x, preview.y, preview.dotColor);
      paths.Add(a, preview.x, preview.y, preview.dotColor);
      // The path's number goes at its last dot on the field (a flight ends
      // with a dot just past the field's edge when it leaves it).
      TrapMarks& m = marks.traps[static_cast<std::size_t>(a)];
      if (preview.x >= 0 && preview.x < fld::kWorldWidth && preview.y >= 0 && preview.y < fld::kWorldHeight) {
        m.pathShown = true;
        m.pathEndX = preview.x / kDisplayScale;
        m.pathEndY = preview.y / kDisplayScale;
      }
    }
    Yield();
  }
}

void FieldEditor::cmdTestPath_Click() {
  preview.previewDone = false;
  preview.dotColor = kTrapColors[activeTrap];
  DrawFlightPath();
}

void FieldEditor::cmdDrawAll_Click() {
  preview.previewDone = false;
  for (int i = 0; i < fld::kMaxTraps; ++i) {
    preview.dotColor = kTrapColors[i];
    activeTrap = i;
    DrawFlightPath();
    preview.previewDone = false;
  }
  // Back to the trap whose button is selected: the one active before, or
  // the one the user chose while the paths were drawn.
  activeTrap = optTrapValue;
}

void FieldEditor::cmdClearPaths_Click() {
  display.ClearDrawing();
  paths.Clear();
  for (TrapMarks& m : marks.traps) {
    m.vectorShown = m.markerShown = true;
    m.pathShown = false;
  }
}

}  // namespace editor
