// frmEdit: start-up, the menus, the season list, opening and saving fields.
#include "editor/field_editor.h"

#include <filesystem>
#include <utility>

#include "field/asset_names.h"
#include "formats/image_io.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "formats/utf8.h"

namespace editor {

namespace {

// The ten characters "Field n - " in front of the credits in a caption.
constexpr std::size_t kCaptionPrefixLength = 10;

std::string CaptionPrefix(int fieldNumber) {
  return "Field " + std::to_string(fieldNumber) + " - ";
}

// Keeps the hourglass up for the life of a scope; `flag` tells a box shown
// meanwhile to take it down while the user answers.
class BusyCursor {
 public:
  BusyCursor(plat::Platform& p, bool& flag) : p_(p), flag_(flag) { Set(true); }
  ~BusyCursor() { Set(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  void Set(bool busy) {
    flag_ = busy;
    p_.SetBusyCursor(busy);
  }
  plat::Platform& p_;
  bool& flag_;
};

// Whether anything, even a broken link, is at `path`.
bool SomethingAt(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

}  // namespace

FieldEditor::FieldEditor(plat::Platform& platform, plat::Folders folders)
    : platform_(platform), folders_(std::move(folders)) {}

std::string FieldEditor::FieldFilePath() const { return folders_.Find(fieldFileStem + ".fld"); }
std::string FieldEditor::PicturePath() const { return folders_.Find(artFileName); }
std::string FieldEditor::SavePath() const { return SaveFolder() + fieldFileStem + ".fld"; }

std::string FieldEditor::SaveFolder() const {
  if (folders_.user.empty()) return folders_.data;
  // Saving beside the game while the user's copy hides it would change
  // nothing the game plays.
  if (folders_.InUserFolder(fieldFileStem + ".fld")) return folders_.user;
  return canWriteFolder(folders_.data) ? folders_.data : folders_.user;
}

bool FieldEditor::RestoreApplies() const {
  if (fieldNumber == 0 || folders_.user.empty()) return false;
  const std::string name = fieldFileStem + ".fld";
  std::error_code ec;
  return folders_.InUserFolder(name) && std::filesystem::exists(folders_.data + name, ec) &&
         !std::filesystem::equivalent(folders_.user, folders_.data, ec);
}

void FieldEditor::ShowTitle() {
  // A star in front while there are unsaved changes.
  std::string title = (dirty ? "*" : "") + plat::ToValidUtf8(caption);
  if (fieldNumber != 0) {
    const std::string from = FieldFilePath(), to = SavePath();
    title += "  [" + plat::ToValidUtf8(plat::DisplayPath(from));
    if (to != from) title += ", saving to " + plat::ToValidUtf8(plat::DisplayPath(to));
    title += "]";
  }
  platform_.SetWindowTitle(title);
}

void FieldEditor::ShowMessage(const std::string& text, plat::MsgIcon icon) {
  plat::MessageBox box;
  box.text = text;
  box.title = kEditorTitle;
  box.buttons = plat::MsgButtons::Ok;
  box.icon = icon;
  Ask(box);
}

plat::MsgAnswer FieldEditor::Ask(const plat::MessageBox& box) {
  const bool wasBusy = busy_;
  if (wasBusy) platform_.SetBusyCursor(false);
  const plat::MsgAnswer answer = showBox ? showBox(box) : platform_.ShowMessageBox(box);
  if (wasBusy) platform_.SetBusyCursor(true);
  return answer;
}

void FieldEditor::Yield() {
  ++loopDepth_;
  platform_.DoEvents();
  KeepRecoveryCopy();
  if (afterYield) afterYield();
  --loopDepth_;
}

// --- start-up and menus ----------------------------------------------------

void FieldEditor::Form_Load() {
  seasons = fld::LoadSeasonList(folders_, seasonIndex);
  ShowTitle();
  // Selecting the entry runs cmbSeason_Click, which with no field open only
  // records the position.
  if (seasons.selected >= 0) seasonIndex = seasons.selected;
}

void FieldEditor::cmbSeason_Click(int index) {
  if (!AskSaveQuestion()) {
    // The list goes back to the season still being edited.
    seasons.selected = seasonIndex < static_cast<int>(seasons.names.size()) ? seasonIndex : -1;
    return;
  }
  seasonIndex = index;
  seasons.selected = index;
  if (fieldNumber == 0) return;
  OpenCurrentField(true);
}

void FieldEditor::mnuField_Click(int n) {
  if (n < 1 || n > fld::kFieldsPerSeason) return;
  if (!AskSaveQuestion()) return;
  const int previous = fieldNumber;
  fieldNumber = n;
  OpenCurrentField(previous != 0);
}

// Steps 2 to 7 of opening a field, for `fieldNumber` of `seasonIndex`.
void FieldEditor::OpenCurrentField(bool keepPreviousOnEmpty) {
  const std::string oldStem = fieldFileStem, oldArt = artFileName;
  fieldFileStem = std::to_string(seasonIndex) + "f" + std::to_string(fieldNumber);
  artFileName = fieldFileStem + ".bmp";
  if (!ReadFieldFile() && !keepPreviousOnEmpty) {
    // An empty file with nothing shown before: there is no field to keep,
    // so the editor stays as it was, with no field open.
    fieldNumber = 0;
    fieldFileStem = oldStem;
    artFileName = oldArt;
    return;
  }
  optTrap_Click(0);
  saveEnabled = true;
  restoreEnabled = RestoreApplies();
  ResetHistory();  // clears `dirty`, shows the title
  OfferRecovery();
}

void FieldEditor::mnuSave_Click() {
  if (!saveEnabled) return;
  SaveField();
}

void FieldEditor::mnuRestore_Click() {
  if (!restoreEnabled) return;
  plat::MessageBox box;
  box.text = "Restore the installed Field " + std::to_string(fieldNumber) +
             "?\r\nYour own copy of it will be deleted, with any changes.";
  box.title = kEditorTitle;
  box.buttons = plat::MsgButtons::YesNo;
  box.icon = plat::MsgIcon::Question;
  box.defaultButton = 1;  // No: the user's own work is at stake
  if (Ask(box) != plat::MsgAnswer::Yes) return;
  DropRecovery();
  std::error_code ec;
  std::filesystem::remove(folders_.user + fieldFileStem + ".fld", ec);
  if (ec) {
    ShowMessage("Your copy of the field file " + fieldFileStem + ".fld could not be deleted.",
                plat::MsgIcon::Warning);
    return;
  }
  dirty = false;
  OpenCurrentField(true);
}

bool FieldEditor::mnuExit_Click() { return AskSaveQuestion(); }

void FieldEditor::mnuTryField_Click() {
  if (fieldNumber == 0) return;
  if (dirty) WriteRecoveryCopy();
  if (!AskSaveQuestion(false)) return;
  // The warnings stop nothing: the list comes up as the game starts.
  const std::vector<CheckWarning> warnings = CheckField(field);
  if (!warnings.empty()) checkList = CheckList{true, warnings};
  const std::string game = plat::ProgramFolder() + fld::kGameProgram;
  if (platform_.StartProgram(game, {"--practice", std::to_string(seasonIndex + 1), std::to_string(fieldNumber)}))
    return;
  ShowMessage(std::string("The game could not be started.\r\nLook for \"") + fld::kGameProgram +
                  "\" in the editor's folder.",
              plat::MsgIcon::Warning);
}

void FieldEditor::mnuHelpContents_Click() {
  const std::string path = folders_.data + fld::kEditorHelp;
  std::error_code ec;
  if (std::filesystem::is_regular_file(path, ec) && platform_.OpenDocument(path)) return;
  ShowMessage(std::string("The help file ") + fld::kEditorHelp + " could not be opened.",
              plat::MsgIcon::Warning);
}

void FieldEditor::mnuAbout_Click() { ShowMessage(kEditorTitle, plat::MsgIcon::Information); }

bool FieldEditor::AskSaveQuestion(bool discardOnNo) {
  if (!dirty) return true;
  plat::MessageBox box;
  box.text = "Field " + std::to_string(fieldNumber) + " has changed. Save changes ?";
  box.title = kEditorTitle;
  box.buttons = plat::MsgButtons::YesNoCancel;
  box.icon = plat::MsgIcon::Question;
  switch (Ask(box)) {
    case plat::MsgAnswer::Yes:
      // A save that failed keeps the changes: the action stops as on Cancel.
      return SaveField();
    case plat::MsgAnswer::No:
      if (discardOnNo) DropRecovery();
      return true;
    default:
      return false;
  }
}

// --- reading ---------------------------------------------------------------

fld::ReadStatus FieldEditor::ParseCurrentFile(fld::FieldData& read) const {
  std::string bytes;
  read = field;
  const fld::ReadStatus status = fld::ReadFileBytes(FieldFilePath(), bytes);
  return status == fld::ReadStatus::Ok ? fld::ParseEditorField(bytes, read) : status;
}

bool FieldEditor::ReadFieldFile() {
  BusyCursor busy(platform_, busy_);
  fld::FieldData read;
  const fld::ReadStatus status = ParseCurrentFile(read);
  switch (status) {
    case fld::ReadStatus::Ok:
      ShowField(std::move(read));
      return true;
    case fld::ReadStatus::Empty:
      ShowMessage(fld::EditorEmptyFileMessage());
      return false;
    case fld::ReadStatus::NotAField: {
      const std::string name = fieldFileStem + ".fld";
      ShowMessage(fld::EditorNotAFieldMessage(name, name + kDamagedSuffix));
      ShowNewField();
      return true;
    }
    default:
      ShowMessage(fld::EditorDamagedFileMessage(fieldNumber));
      // Only a file that is not there at all is made on opening; one that is
      // there waits for the user's save, which keeps it.
      if (SomethingAt(FieldFilePath())) ShowNewField();
      else CreateDefaultField();
      return true;
  }
}

// The display part of reading: caption, marks, range circle, picture.
void FieldEditor::ShowField(fld::FieldData read) {
  field = std::move(read);
  caption = field.caption;
  for (int i = 0; i < field.trapCount; ++i) ShowLoadedTrap(i);
  marks.area.left = marks.traps[0].vector.x1 - kAreaRadius;
  marks.area.top = marks.traps[0].vector.y1 - kAreaRadius;
  marks.area.shown = true;
  LoadPicture();
  editingEnabled = true;
}

void FieldEditor::LoadPicture() {
  // A picture that cannot be read never touches the field file: the traps
  // are shown over a grid that names the missing picture.
  if (plat::LoadBmp(PicturePath(), picField_, fld::kWorldWidth, fld::kWorldHeight)) {
    display.SetPicture(picField_);
  } else {
    picField_.Release();
    display.SetMissingPicture(artFileName, platform_.Text());
  }
  paths.Clear();  // the drawing was wiped with the new picture
  for (TrapMarks& m : marks.traps) m.pathShown = false;
}

void FieldEditor::CreateDefaultField() {
  BusyCursor busy(platform_, busy_);
  fld::FieldData fresh = fld::DefaultField(fieldNumber);
  if (WriteToSaveFolder(fresh)) {
    fld::FieldData read;
    const fld::ReadStatus status = ParseCurrentFile(read);
    if (status == fld::ReadStatus::Empty) {
      ShowMessage(fld::EditorEmptyFileMessage());
      return;
    }
    if (status == fld::ReadStatus::Ok) {
      ShowField(std::move(read));
      dirty = false;
      return;
    }
  }
  // The folder refuses the new file (or it does not read back): show the
  // new field all the same, so that it can be edited and saved again, and
  // never loop writing it.
  ShowMessage("The field file " + fieldFileStem + ".fld could not be written.",
              plat::MsgIcon::Warning);
  ShowNewField();
}

void FieldEditor::ShowNewField() {
  ShowField(fld::DefaultField(fieldNumber));
  dirty = false;
}

// --- saving ------------------------------------------------------------------

bool FieldEditor::SaveField() {
  const std::string prefix = CaptionPrefix(fieldNumber);
  creditsText = caption.size() > kCaptionPrefixLength ? caption.substr(kCaptionPrefixLength) : "";
  credits.text = creditsText;
  credits.cancelled = false;
  credits.open = true;
  while (credits.open) Yield();
  if (credits.cancelled) return false;  // the changes stay unsaved
  creditsText = credits.text;

  BusyCursor busy(platform_, busy_);
  fld::FieldData out = field;
  out.caption = prefix + creditsText;
  if (!WriteToSaveFolder(out)) {
    ShowMessage("The field file " + fieldFileStem + ".fld could not be written. " +
                    "The changes have not been saved.",
                plat::MsgIcon::Warning);
    return false;
  }
  field.caption = out.caption;
  caption = out.caption;
  // New credits are a step of their own, saved with the rest.
  CommitStep("Credits", -1);
  history_.MarkSaved();
  DropRecovery();
  SyncWithHistory(true);
  return true;
}

// The user's folder is made on the first save that goes there.
bool FieldEditor::WriteToSaveFolder(const fld::FieldData& data) {
  const std::string folder = SaveFolder();
  const std::string path = folder + fieldFileStem + ".fld";
  std::error_code ec;
  if (!folder.empty()) std::filesystem::create_directories(folder, ec);
  std::string kept;
  // A damaged file that cannot be kept is not written over either.
  const bool written = KeepDamagedAside(path, kept) && fld::WriteFieldFile(path, data);
  // Nothing saved: the damaged file goes back to its own name.
  if (!written && !kept.empty()) std::filesystem::rename(kept, path, ec);
  restoreEnabled = RestoreApplies();
  return written;
}

bool FieldEditor::KeepDamagedAside(const std::string& path, std::string& kept) const {
  kept.clear();
  std::error_code ec;
  const auto type = std::filesystem::symlink_status(path, ec).type();
  // A folder in the field file's place is never replaced: the write fails.
  if (type == std::filesystem::file_type::not_found || type == std::filesystem::file_type::directory)
    return true;
  std::string bytes;
  fld::FieldData sound;
  const fld::ReadStatus status = fld::ReadFileBytes(path, bytes);
  if (status == fld::ReadStatus::Empty ||
      (status == fld::ReadStatus::Ok && fld::ParseEditorField(bytes, sound) == fld::ReadStatus::Ok))
    return true;
  std::filesystem::rename(path, path + kDamagedSuffix, ec);
  if (ec) return false;
  kept = path + kDamagedSuffix;
  return true;
}

void FieldEditor::cmdDone_Click() { credits.open = false; }

void FieldEditor::cmdCancel_Click() {
  credits.cancelled = true;
  credits.open = false;
}

}  // namespace editor
