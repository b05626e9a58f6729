// FieldEditor's handlers of the "New Season..." and "Replace Field
// Picture..." window.
#include "editor/grounds_dialog.h"

#include "editor/field_editor.h"
#include "platform/paths.h"

namespace editor {

// Moves the crop of the picture in the current slot by a drag on its preview. An unloaded slot is
// ignored, and version only goes up when the crop really moved, so a redraw is only prompted then.
void GroundsDialog::DragShown(float dx, float dy) {
  ChosenPicture& p = pictures[static_cast<std::size_t>(slot)];
  if (!p.Loaded()) return;
  const CropPlace next = DragCrop(p.crop, p.source.Width(), p.source.Height(), kCropPreviewWidth,
                                  kCropPreviewHeight, dx, dy);
  if (next == p.crop) return;
  p.crop = next;
  ++version;
}

// Each opening starts from an empty dialog in the home folder, so no picture or name is carried
// over from an earlier use.
void FieldEditor::mnuNewSeason_Click() {
  grounds = GroundsDialog{};
  grounds.mode = GroundsDialog::Mode::NewSeason;
  grounds.pathText = plat::HomeFolder();
  grounds.name = "New Season";
}

// Replacing a picture needs an open field, whose art file is the target.
void FieldEditor::mnuReplacePicture_Click() {
  if (fieldNumber == 0) return;
  grounds = GroundsDialog{};
  grounds.mode = GroundsDialog::Mode::ReplacePicture;
  grounds.pathText = plat::HomeFolder();
}

void FieldEditor::cmdGroundsChoose_Click(int slot) {
  // The slot is checked against the dialog's own slot count. On a failed choice the warning is
  // shown and version is left unchanged.
  if (!grounds.Open() || slot < 0 || slot >= grounds.Slots()) return;
  grounds.slot = slot;
  ChosenPicture& target = grounds.pictures[static_cast<std::size_t>(slot)];
  const std::string error = ChoosePicture(grounds.pathText, target);
  if (!error.empty()) {
    ShowMessage(error, plat::MsgIcon::Warning);
    return;
  }
  ++grounds.version;
}

void FieldEditor::cmdGroundsOk_Click() {
  if (grounds.mode == GroundsDialog::Mode::ReplacePicture) {
    // The picture goes back to the user folder when the art file is found there, and otherwise to
    // the save folder.
    const std::string folder = folders_.InUserFolder(artFileName) ? folders_.user : SaveFolder();
    const std::string error = WriteFieldPicture(folder, artFileName, grounds.pictures[0]);
    if (!error.empty()) {
      ShowMessage(error, plat::MsgIcon::Warning);
      return;
    }
    grounds = GroundsDialog{};
    LoadPicture();
    return;
  }
  if (grounds.mode != GroundsDialog::Mode::NewSeason) return;
  NewSeasonPlan plan;
  plan.name = grounds.name;
  plan.trapSeason = grounds.trapSeason;
  // The plan holds pointers into grounds.pictures, so BuildSeason has to run before grounds is
  // reset further down.
  for (std::size_t i = 0; i < 5; ++i) plan.pictures[i] = &grounds.pictures[i];
  const BuildResult made = BuildSeason(folders_, plan, platform_.Text());
  if (made.season < 0) {
    ShowMessage(made.error, plat::MsgIcon::Warning);
    return;
  }
  // The cleaned name is taken before the reset, which wipes grounds.name.
  const std::string name = CleanSeasonName(grounds.name);
  grounds = GroundsDialog{};
  // The season list is read again so the new season shows up, with seasonIndex kept as the
  // selection.
  seasons = fld::LoadSeasonList(folders_, seasonIndex);
  ShowMessage("The new season \"" + name + "\" is written to " + plat::DisplayPath(folders_.user) +
                  ". Choose it in the season list to place its traps.",
              plat::MsgIcon::Information);
}

void FieldEditor::cmdGroundsCancel_Click() { grounds = GroundsDialog{}; }

}  // namespace editor
