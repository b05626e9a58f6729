// `FieldEditor`: the state of fieldsmith's main window `frmEdit` and every
// handler of its menus, buttons and field display. It draws nothing itself
// and knows no widget library: the window (editor_window.h) shows this state
// and calls these handlers; tests call them directly on the headless
// platform.
//
// Handlers may yield (`Yield()`), and while they do, further handlers run
// inside the yield: the flight preview, the fine-adjust buttons and the
// modal credits dialog are loops of that kind.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "editor/edit_history.h"
#include "editor/field_check.h"
#include "editor/field_display.h"
#include "editor/flight_paths.h"
#include "editor/grounds_dialog.h"
#include "editor/recovery.h"
#include "formats/field_file.h"
#include "field/season_list.h"
#include "platform/paths.h"
#include "platform/platform.h"

namespace editor {

inline constexpr const char* kEditorTitle = "Pellory Field Editor";
// Added to a damaged field file's name when a save puts a new field in its
// place: the one copy kept of what was there.
inline constexpr const char* kDamagedSuffix = ".damaged";

// The fine-adjust buttons of "Flight Vector Fine Adjust".
enum class FineButton { XPos, XNeg, YPos, YNeg };

// The shared state of the flight preview (one set for all previews).
struct PreviewState {
  float x = 0, y = 0;     // world px
  float vx = 0, vy = 0;   // world px per step; vy up
  float drag = 0;         // added to vx every third step
  float gravity = 0;      // grows 1 % every third step, then leaves vy
  int stepCount = 0;      // steps since the last gravity step, 0..3
  bool flying = false;
  bool previewDone = false;
  plat::Pixel dotColor = kTrapColors[0];
  unsigned generation = 0;  // which preview owns the state
  int trap = -1;            // whose flight it is, 0..3
};

// Puts the preview model at trap `t`'s launch: its place and vector, the
// starting gravity and a drag against its horizontal speed; flying.
void StartPreview(PreviewState& p, const fld::TrapRecord& t);

// One step of the preview model for trap `t`; returns whether the flight
// ended in this step (its dots are still drawn).
bool PreviewStep(PreviewState& p, const fld::TrapRecord& t);

// The modal credits dialog `frmCredits`.
struct CreditsDialog {
  bool open = false;
  std::string text;  // `txtCredits`, 8-bit as the field file holds it
  bool cancelled = false;  // closed by Cancel (or Escape): nothing is saved
};

class FieldEditor {
 public:
  // `folders`: where the season and field files are read from (the user's
  // folder first, then the data folder; platform/paths.h) and the help
  // page is. The default is the working folder and no user folder.
  explicit FieldEditor(plat::Platform& platform, plat::Folders folders = {});

  // --- frmEdit: start-up, menus, season list --------------------------
  void Form_Load();
  void mnuField_Click(int n);
  void mnuSave_Click();
  // "Check Field": the warnings of the open field in the check list.
  void mnuCheckField_Click();
  // "Restore Installed Field": after a Yes/No question, deletes the user's
  // copy of the open field file and opens the installed one.
  void mnuRestore_Click();
  // Returns whether the program should end (false when the user cancelled).
  bool mnuExit_Click();
  // "Try This Field": after the save question (Cancel, or a failed save,
  // stops it) starts the game from the program folder with --practice
  // SEASON FIELD (both from 1), without waiting for it.
  void mnuTryField_Click();
  void mnuHelpContents_Click();
  void mnuAbout_Click();
  void cmbSeason_Click(int index);

  // --- frmCredits ------------------------------------------------------
  void cmdDone_Click();
  void cmdCancel_Click();

  // --- new grounds from the designer's own pictures (grounds_dialog.cpp) --
  // "New Season..." opens `grounds` for five pictures; "Replace Field
  // Picture..." (with a field open) for the open field's picture alone.
  void mnuNewSeason_Click();
  void mnuReplacePicture_Click();
  // Reads the picture at `grounds.pathText` into picture `slot`; a bad
  // picture is a message box and changes nothing.
  void cmdGroundsChoose_Click(int slot);
  // Writes the new season, or the open field's new picture (into the folder
  // its picture is read from when that is the user's, else the save folder)
  // and shows it; a failure is a message box and the window stays.
  void cmdGroundsOk_Click();
  void cmdGroundsCancel_Click();
  GroundsDialog grounds;

  // --- field display and trap editing -------------------------------------
  void picDisplay_MouseDown(int button, float x, float y);
  void picDisplay_MouseMove(float x, float y);
  void picDisplay_MouseUp();
  void cmdFine_MouseDown(FineButton which);
  void cmdFine_MouseUp();
  void optTrap_Click(int i);
  void optFlight_Click(int k);
  void optFF_Click(int k);

  // --- flight preview -------------------------------------------------------
  void cmdTestPath_Click();
  void cmdDrawAll_Click();
  void cmdClearPaths_Click();

  // --- undo and redo ("Edit" menu, Ctrl+Z, Ctrl+Y) ----------------------
  // Each takes one step of the history and shows the field as it was;
  // nothing happens with no field open, or while a drag, a held
  // fine-adjust button or the credits dialog is on.
  void mnuUndo_Click();
  void mnuRedo_Click();
  bool CanUndo() const;
  bool CanRedo() const;
  // The Edit menu's items: "&Undo <step>" / "&Redo <step>", or "&Undo" /
  // "&Redo" when there is no step.
  const std::string& UndoMenuText() const { return undoMenuText_; }
  const std::string& RedoMenuText() const { return redoMenuText_; }

  // --- the window's hooks ---------------------------------------------------
  // Runs after every yield: the window's queued handlers.
  std::function<void()> afterYield;
  // Shows a message box and waits for its answer: the window's own modal
  // box once it has set this, the platform's (the desktop's) until then.
  std::function<plat::MsgAnswer(const plat::MessageBox&)> showBox;

  // --- recovery copies -----------------------------------------------------
  // Called every frame: writes the open field's recovery copy when one is
  // due (a dirty field, every kRecoveryInterval seconds).
  void KeepRecoveryCopy();
  RecoveryKeeper recovery;  // keeps nothing until given a folder (RecoveryFolder())

  // --- the check list -------------------------------------------------------
  // The list window of "Check Field"; a line clicked selects its trap.
  struct CheckList {
    bool open = false;
    std::vector<CheckWarning> lines;
  } checkList;
  void lstCheck_Click(int line);
  void cmdCheckClose_Click();

  // --- what the controls show (the window reads these) ----------------
  int fieldNumber = 0;  // 1..5; 0 until a field is open
  std::string artFileName;
  fld::SeasonList seasons;  // `cmbSeason`
  int optTrapValue = 0;     // the selected option buttons
  int optFlightValue = 0;
  int optFFValue = 0;
  std::string lblMouseLoc = "0:0";
  std::string lblVelX = "0";
  std::string lblVelY = "0";
  bool editingEnabled = false;  // display and Frame1..Frame4
  bool saveEnabled = false;     // "Save Field..."
  bool restoreEnabled = false;  // "Restore Installed Field": the user's copy hides an installed one
  CreditsDialog credits;        // the window types into `credits.text`
  DisplayMarks marks;
  FieldDisplay display;
  // Set by the window: window px per field display px (the pointer's px).
  float windowScale = 1;

 protected:
  // --- file steps --------------------------------------------------------
  // Reads the current field file and shows it. Returns false when the file
  // was empty and the editor kept what it showed before. A file that is
  // there but damaged, unreadable or not a field at all is never written
  // here: the new default field is shown in its place, in the editor only.
  bool ReadFieldFile();
  // For a field file that is not there: writes the new default field and
  // shows it.
  void CreateDefaultField();
  // Returns whether the file was written. What the save replaces, when it
  // is not a sound field file, is first kept as its name + kDamagedSuffix
  // (replacing an older copy); an empty file or a folder is not kept.
  bool SaveField();
  // The save question; true to go on (Yes after a successful save, or No).
  // `discardOnNo`: No drops the changes (and their recovery copy); false
  // where No only goes on without saving (Try This Field).
  bool AskSaveQuestion(bool discardOnNo = true);

  void DrawFlightPath();

  // The open field's history: IsDirty() and ChangeCount() for writers
  // that keep a copy of the unsaved field.
  const EditHistory& History() const { return history_; }
  // Starts a new history from the field as shown, which is taken as saved
  // (clears `dirty`); opening a field does this.
  void ResetHistory();

  // Yields to pending window events (runs further handlers right here),
  // then runs `afterYield`.
  void Yield();
  // How many handler loops are inside a yield now: 0 at the idle loop.
  int LoopDepth() const { return loopDepth_; }

  // --- state (the form-level variables) ------------------------------
  int seasonIndex = 0;
  std::string fieldFileStem;
  fld::FieldData field;  // caption, trapCount, traps
  bool dirty = false;
  int activeTrap = 0;
  std::string creditsText;
  bool dragging = false;
  bool fineAdjustHeld = false;
  bool recoveryKept = false;  // a copy of the open field was written and not yet removed
  std::string caption = kEditorTitle;  // the window caption
  PreviewState preview;
  FlightPaths paths;  // the dots on `display`, per trap

  // Whether a folder takes new files; the test of the data folder that
  // decides where a field is saved (replaceable for tests, which run with
  // rights to write anywhere).
  std::function<bool(const std::string&)> canWriteFolder = plat::CanWriteFolder;

  // Where the open field's files are read from: the user's copy when there
  // is one, else the installed one.
  std::string FieldFilePath() const;
  std::string PicturePath() const;
  // Where the open field is saved: the user's folder when their copy is
  // the one read, else the data folder when it takes new files (a program
  // folder of the user's own), else the user's folder.
  std::string SaveFolder() const;
  std::string SavePath() const;

 private:
  void OpenCurrentField(bool keepPreviousOnEmpty);
  fld::ReadStatus ParseCurrentFile(fld::FieldData& read) const;
  void ShowField(fld::FieldData read);
  // The new default field in the editor only, for a file that is there but
  // holds no field it can show.
  void ShowNewField();
  void ShowLoadedTrap(int i);
  void TouchTrap(int i);
  void ShowVelocities(int i);
  void LoadPicture();
  void ShowMessage(const std::string& text, plat::MsgIcon icon = plat::MsgIcon::None);
  // Every box goes through here; the hourglass is down while one is up.
  plat::MsgAnswer Ask(const plat::MessageBox& box);
  // The title bar: the caption, and with a field open where it was read
  // from and where it is saved.
  void ShowTitle();
  bool WriteToSaveFolder(const fld::FieldData& data);
  // Renames what is at `path` to its kept name when it is not a sound field
  // file, and sets `kept` to that name ("" when nothing needed keeping).
  // False when it needed keeping and could not be moved.
  bool KeepDamagedAside(const std::string& path, std::string& kept) const;
  // Whether the open field's file is the user's copy of an installed one.
  bool RestoreApplies() const;
  void FineStep(FineButton which);
  void WaitFineRepeat(double until);
  // Recovery copies of the open field.
  std::string RecoveryName() const;
  void WriteRecoveryCopy();
  void OfferRecovery();
  void DropRecovery();

  // Undo steps (edit_steps.cpp).
  FieldSnapshot Snapshot() const;
  // Ends an edit: a step named `name` on trap `trap` (-1: none) when the
  // field changed; `dirty` and the title then follow the history.
  void CommitStep(const std::string& name, int trap, double startedAt = 0, int mergeKey = 0);
  // Shows the history's current state; `trap` becomes the active one.
  void ShowHistoryState(int trap);
  // `dirty` and the menu texts from the history; the title when `dirty`
  // changed or `captionChanged` (the title reads the disk for its paths).
  void SyncWithHistory(bool captionChanged = false);
  // Sets `dirty` and shows it in the title.
  void MarkDirty();
  // Takes trap i's flight paths off the display, and ends its flight
  // when one is being drawn.
  void ForgetPaths(int i);
  EditHistory history_;
  std::string undoMenuText_ = "&Undo";
  std::string redoMenuText_ = "&Redo";

  plat::Platform& platform_;
  plat::Folders folders_;
  int loopDepth_ = 0;
  bool busy_ = false;  // the hourglass is up
  plat::Surface picField_;  // the field picture at full size
};

// "0.00": two decimals, never "-0.00".
std::string FormatVelocity(float v);

}  // namespace editor
