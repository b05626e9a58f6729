// Undo and redo: which edits are steps, and showing a state of the history.
#include "editor/field_editor.h"

namespace editor {

namespace {

// Whether a change from `a` to `b` changes the trap's flight.
bool FlightChanged(const fld::TrapRecord& a, const fld::TrapRecord& b) {
  return a.x != b.x || a.y != b.y || a.vx != b.vx || a.vy != b.vy || a.groundY != b.groundY;
}

}  // namespace

FieldSnapshot FieldEditor::Snapshot() const { return FieldSnapshot{field, marks.traps}; }

void FieldEditor::CommitStep(const std::string& name, int trap, double startedAt, int mergeKey) {
  // An edit that changed nothing still marks the field (as every edit
  // does); only a change is a step.
  if (history_.Record(name, trap, Snapshot(), startedAt, mergeKey)) SyncWithHistory();
}

void FieldEditor::ResetHistory() {
  history_.Reset(Snapshot());
  SyncWithHistory(true);
}

void FieldEditor::SyncWithHistory(bool captionChanged) {
  const bool wasDirty = dirty;
  dirty = history_.IsDirty();
  undoMenuText_ = "&Undo";
  if (history_.CanUndo()) undoMenuText_.append(" ").append(history_.UndoName());
  redoMenuText_ = "&Redo";
  if (history_.CanRedo()) redoMenuText_.append(" ").append(history_.RedoName());
  if (captionChanged || dirty != wasDirty) ShowTitle();
}

void FieldEditor::ForgetPaths(int i) {
  paths.Forget(i, display);
  marks.traps[static_cast<std::size_t>(i)].pathShown = false;
  if (preview.flying && preview.trap == i) {
    // Its flight is no longer the trap's: the preview loop ends at once.
    preview.flying = false;
    ++preview.generation;
  }
}

void FieldEditor::MarkDirty() {
  if (dirty) return;
  dirty = true;
  ShowTitle();
}

bool FieldEditor::CanUndo() const {
  return fieldNumber != 0 && !dragging && !fineAdjustHeld && !credits.open && history_.CanUndo();
}

bool FieldEditor::CanRedo() const {
  return fieldNumber != 0 && !dragging && !fineAdjustHeld && !credits.open && history_.CanRedo();
}

void FieldEditor::mnuUndo_Click() {
  if (CanUndo()) ShowHistoryState(history_.Undo());
}

void FieldEditor::mnuRedo_Click() {
  if (CanRedo()) ShowHistoryState(history_.Redo());
}

void FieldEditor::ShowHistoryState(int trap) {
  const FieldSnapshot& s = history_.Current();
  for (int i = 0; i < fld::kMaxTraps; ++i)
    if (FlightChanged(field.traps[i], s.field.traps[i])) ForgetPaths(i);
  const bool captionChanged = field.caption != s.field.caption;
  field = s.field;
  marks.traps = s.marks;
  caption = field.caption;
  optTrap_Click(trap >= 0 ? trap : activeTrap);
  SyncWithHistory(captionChanged);
}

}  // namespace editor
