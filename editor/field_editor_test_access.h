// Test-only access to the editor's own pieces: its file steps, history,
// yield and form-level state, read and set directly by the editor tests and
// benchmarks. The program uses FieldEditor, whose public part is what the
// window and main drive.
#pragma once

#include "editor/field_editor.h"

namespace editor {

class TestFieldEditor : public FieldEditor {
 public:
  using FieldEditor::FieldEditor;
  using FieldEditor::ReadFieldFile;
  using FieldEditor::CreateDefaultField;
  using FieldEditor::SaveField;
  using FieldEditor::AskSaveQuestion;
  using FieldEditor::DrawFlightPath;
  using FieldEditor::History;
  using FieldEditor::ResetHistory;
  using FieldEditor::Yield;
  using FieldEditor::LoopDepth;
  using FieldEditor::seasonIndex;
  using FieldEditor::fieldFileStem;
  using FieldEditor::field;
  using FieldEditor::dirty;
  using FieldEditor::activeTrap;
  using FieldEditor::creditsText;
  using FieldEditor::dragging;
  using FieldEditor::fineAdjustHeld;
  using FieldEditor::recoveryKept;
  using FieldEditor::caption;
  using FieldEditor::preview;
  using FieldEditor::paths;
  using FieldEditor::canWriteFolder;
  using FieldEditor::FieldFilePath;
  using FieldEditor::PicturePath;
  using FieldEditor::SaveFolder;
  using FieldEditor::SavePath;
};

}  // namespace editor
