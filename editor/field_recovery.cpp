// frmEdit's recovery copies and its check list.
#include "editor/field_editor.h"

#include "formats/field_file.h"

namespace editor {

std::string FieldEditor::RecoveryName() const { return fieldFileStem + ".fld"; }

void FieldEditor::KeepRecoveryCopy() {
  if (recovery.Due(platform_.Clock(), dirty && fieldNumber != 0)) WriteRecoveryCopy();
  // Undone back to what is on disk: the copy would only offer the same field.
  if (!dirty && recoveryKept) DropRecovery();
}

void FieldEditor::WriteRecoveryCopy() {
  if (fieldNumber == 0) return;
  if (recovery.Write(RecoveryName(), fld::ComposeFieldText(field), platform_.Clock())) recoveryKept = true;
}

void FieldEditor::DropRecovery() {
  if (fieldNumber != 0) recovery.Remove(RecoveryName());
  recoveryKept = false;
}

// After a field opened: a copy newer than its file is offered; Yes shows
// it with its changes unsaved, No deletes it.
void FieldEditor::OfferRecovery() {
  const std::optional<RecoveryCopy> copy = recovery.Newer(RecoveryName(), FieldFilePath());
  if (!copy) return;
  plat::MessageBox box;
  box.text = "Recover the unsaved changes from " + FormatRecoveryTime(copy->writtenAt) + "?";
  box.title = kEditorTitle;
  box.buttons = plat::MsgButtons::YesNo;
  box.icon = plat::MsgIcon::Question;
  if (Ask(box) != plat::MsgAnswer::Yes) {
    recovery.Remove(RecoveryName());
    return;
  }
  ShowField(copy->field);
  optTrap_Click(0);
  // One step: Undo goes back to the field as it is on disk.
  CommitStep("Recover Unsaved Changes", -1);
  MarkDirty();
  recoveryKept = true;  // the copy stays until the changes are saved, discarded or undone
}

void FieldEditor::mnuCheckField_Click() {
  if (fieldNumber == 0) return;
  checkList = CheckList{true, CheckField(field)};
}

void FieldEditor::lstCheck_Click(int line) {
  if (!checkList.open || line < 0 || line >= static_cast<int>(checkList.lines.size())) return;
  optTrap_Click(checkList.lines[static_cast<std::size_t>(line)].trap);
  checkList.open = false;
}

void FieldEditor::cmdCheckClose_Click() { checkList.open = false; }

}  // namespace editor
