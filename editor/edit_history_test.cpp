// Undo and redo: sequences of edits, undos and redos (keys through the
// window's event side) and the field and dirty flag they end in; the
// history's own limits; the title, the credits box's Cancel and the flight
// paths of a changed trap.
#include "editor/edit_history.h"

#include <functional>

#include <gtest/gtest.h>

#include "editor/box_script.h"
#include "editor/editor_window.h"

namespace editor {
namespace {

// Ctrl is the modifier of every undo, redo and save key the rig sends.
constexpr int kCtrl = plat::kCtrlMask;

// Field 1 with two traps, open in the headless window.
struct UndoRig : testing::WindowRig {
  // The field as opened, before any edit; each sequence case applies its expected change to a copy
  // of it.
  fld::FieldData opened;
  UndoRig() {
    fld::FieldData f = fld::DefaultField(1);
    f.trapCount = 2;
    f.caption = "Field 1 - Meadow";
    Open(1, testing::FieldText(f));
    opened = editor.field;
    // A fine-adjust press is a click: released at its first yield.
    platform.SetYieldHook([this] {
      // Each yield also calls AnswerCredits and polls the message boxes, so dialogs a handler
      // opens get answered while it waits.
      AnswerCredits();
      boxes.Poll();
      editor.cmdFine_MouseUp();
    });
  }
  // Delivers the queued platform events, then runs the actions the window queued from them, so one
  // call carries a key through to its handler.
  void Pass() {
    platform.DoEvents();
    window.RunPending();
  }
  void Key(int code, int shift) {
    platform.QueueKeyDown(code, shift);
    Pass();
  }
  // Ctrl+Z undoes; Ctrl+Y and Ctrl+Shift+Z both redo, and the sequence cases check both.
  void Undo() { Key('Z', kCtrl); }
  void Redo() { Key('Y', kCtrl); }
  void RedoShifted() { Key('Z', kCtrl | plat::kShiftMask); }
  // A press on trap `trap` at display (x, y), dragged by (dx, dy).
  void Move(int trap, float x, float y, float dx, float dy) {
    editor.optTrap_Click(trap);
    editor.picDisplay_MouseDown(plat::kLeftButton, x, y);
    editor.picDisplay_MouseMove(x + dx, y + dy);
    editor.picDisplay_MouseMove(x + 2 * dx, y + 2 * dy);  // a drag is many moves
    editor.picDisplay_MouseUp();
  }
  // Sets the platform clock to `at` seconds before the press, since whether two fine-adjust steps
  // merge depends on their start times.
  void Fine(FineButton b, double at) {
    platform.SetClock(at);
    editor.cmdFine_MouseDown(b);
  }
  // Stores the credits text for the rig to answer with, then saves with Ctrl+S.
  void Save(const std::string& credits) {
    creditsAnswer = credits;
    Key('S', kCtrl);
  }
};

// Trap 2 pressed at (100, 100) and dragged to (132, 84): world 250, 250,
// velocity (4, 2).
void Moved(fld::FieldData& f) {
  f.traps[1].x = 250;
  f.traps[1].y = 250;
  f.traps[1].vx = 4;
  f.traps[1].vy = 2;
}

struct SequenceCase {
  const char* name;
  std::function<void(UndoRig&)> run;
  std::function<void(fld::FieldData&)> expect;  // applied to the opened field
  // Expected value of both the editor's dirty flag and the history's IsDirty.
  bool dirty;
  const char* undoText;  // the Edit menu's first item afterwards
  const char* redoText;
};

// The expectation for sequences that must end in the opened field unchanged.
void Nothing(fld::FieldData&) {}

TEST(UndoSequences, EachSequenceEndsInItsFieldAndDirtyFlag) {
  // The two one-button fine-adjust cases differ only in the gap between presses: 0.6 s is within
  // kMergeSeconds (1 s), 2 s is not.
  const SequenceCase cases[] = {
      {"a drag undone", [](UndoRig& r) { r.Move(1, 100, 100, 16, -8); r.Undo(); }, Nothing, false,
       "&Undo", "&Redo Move Trap 2"},
      {"a drag undone and redone",
       [](UndoRig& r) { r.Move(1, 100, 100, 16, -8); r.Undo(); r.Redo(); }, Moved, true,
       "&Undo Move Trap 2", "&Redo"},
      {"redo by Ctrl+Shift+Z",
       [](UndoRig& r) { r.Move(1, 100, 100, 16, -8); r.Undo(); r.RedoShifted(); }, Moved, true,
       "&Undo Move Trap 2", "&Redo"},
      {"undo with nothing to undo", [](UndoRig& r) { r.Undo(); r.Redo(); }, Nothing, false, "&Undo",
       "&Redo"},
      {"two quick clicks of one button are one step",
       [](UndoRig& r) { r.Fine(FineButton::XPos, 10); r.Fine(FineButton::XPos, 10.6); r.Undo(); },
       Nothing, false, "&Undo", "&Redo Fine Adjust Trap 1"},
      {"clicks two seconds apart are two steps",
       [](UndoRig& r) { r.Fine(FineButton::XPos, 10); r.Fine(FineButton::XPos, 12); r.Undo(); },
       [](fld::FieldData& f) { f.traps[0].vx += 0.01f; }, true, "&Undo Fine Adjust Trap 1",
       "&Redo Fine Adjust Trap 1"},
      {"quick clicks of two buttons are two steps",
       [](UndoRig& r) { r.Fine(FineButton::XPos, 10); r.Fine(FineButton::YPos, 10.2); r.Undo(); },
       [](fld::FieldData& f) { f.traps[0].vx += 0.01f; }, true, "&Undo Fine Adjust Trap 1",
       "&Redo Fine Adjust Trap 1"},
      {"ground and styles undone one by one",
       [](UndoRig& r) {
         // A right press at display y 200 gives trap 2 a ground line at 500; flight style and trap
         // style follow, and the two undos leave only the ground step.
         r.editor.optTrap_Click(1);
         r.editor.picDisplay_MouseDown(plat::kRightButton, 50, 200);
         r.editor.picDisplay_MouseUp();
         r.editor.optFlight_Click(2);
         r.editor.optFF_Click(1);
         r.Undo();
         r.Undo();
       },
       [](fld::FieldData& f) { f.traps[1].groundY = 500; }, true, "&Undo Ground Line of Trap 2",
       "&Redo Flight Style of Trap 2"},
      {"a new edit drops what could be redone",
       [](UndoRig& r) {
         r.Move(1, 100, 100, 16, -8);
         r.Undo();
         // This new step erases the undone drag, so the following Redo has nothing to take.
         r.editor.optFlight_Click(1);
         r.Redo();
       },
       // The undo made Trap 2, the step's trap, the active one.
       [](fld::FieldData& f) { f.traps[1].flightStyle = 1; }, true, "&Undo Flight Style of Trap 2",
       "&Redo"},
      {"placing a third trap counts it, and undo takes it back",
       [](UndoRig& r) { r.Move(2, 40, 40, 8, 8); r.Undo(); }, Nothing, false, "&Undo",
       "&Redo Move Trap 3"},
      {"placing a third trap redone",
       [](UndoRig& r) { r.Move(2, 40, 40, 8, 8); r.Undo(); r.Redo(); },
       [](fld::FieldData& f) {
         // Moving trap index 2 in a two-trap field raises trapCount to 3; the press at display
         // (40, 40) lands at world (100, 100).
         f.trapCount = 3;
         f.traps[2].x = 100, f.traps[2].y = 100;
         f.traps[2].vx = 2, f.traps[2].vy = -2;
       },
       true, "&Undo Move Trap 3", "&Redo"},
      {"undo past the save is dirty, redo to it is clean",
       [](UndoRig& r) { r.Move(1, 100, 100, 16, -8); r.Save("Meadow"); r.Undo(); }, Nothing, true,
       "&Undo", "&Redo Move Trap 2"},
      {"back to the save",
       [](UndoRig& r) { r.Move(1, 100, 100, 16, -8); r.Save("Meadow"); r.Undo(); r.Redo(); }, Moved,
       false, "&Undo Move Trap 2", "&Redo"},
      {"new credits are a step of the save",
       [](UndoRig& r) { r.Save("Oak Hollow"); r.Undo(); }, Nothing, true, "&Undo", "&Redo Credits"},
      {"new credits redone are the saved state",
       [](UndoRig& r) { r.Save("Oak Hollow"); r.Undo(); r.Redo(); },
       [](fld::FieldData& f) { f.caption = "Field 1 - Oak Hollow"; }, false, "&Undo Credits",
       "&Redo"},
  };
  // A fresh rig per case keeps each sequence free of the others' history and files.
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(c.name);
    UndoRig rig;
    c.run(rig);
    fld::FieldData want = rig.opened;
    c.expect(want);
    const fld::FieldData& got = rig.editor.field;
    EXPECT_EQ(got.caption, want.caption);
    // The editor's own caption copy must follow the field's caption through undo and redo.
    EXPECT_EQ(rig.editor.caption, want.caption);
    EXPECT_EQ(got.trapCount, want.trapCount);
    for (int i = 0; i < fld::kMaxTraps; ++i) EXPECT_EQ(got.traps[i], want.traps[i]) << "trap " << i + 1;
    EXPECT_EQ(rig.editor.dirty, c.dirty);
    EXPECT_EQ(rig.editor.History().IsDirty(), c.dirty);
    EXPECT_EQ(rig.editor.UndoMenuText(), c.undoText);
    EXPECT_EQ(rig.editor.RedoMenuText(), c.redoText);
  }
}

TEST(UndoSequences, UndoShowsTheMarksAndTheTrapOfTheStep) {
  UndoRig rig;
  // Marks are compared as drawn, in display px, not recomputed from the field.
  const DisplayMarks before = rig.editor.marks;
  rig.Move(1, 100, 100, 16, -8);
  rig.editor.optTrap_Click(0);
  // Undo makes the step's trap active, although Trap 1 was made active just before.
  rig.Undo();
  EXPECT_EQ(rig.editor.marks.traps, before.traps);
  EXPECT_EQ(rig.editor.activeTrap, 1);
  EXPECT_EQ(rig.editor.lblVelX, "4.00");
  rig.Redo();
  // Redo brings back the drag's vector mark: from the press at x 100 to the last move at 132.
  EXPECT_FLOAT_EQ(rig.editor.marks.traps[1].vector.x1, 100);
  EXPECT_FLOAT_EQ(rig.editor.marks.traps[1].vector.x2, 132);
}

TEST(UndoSequences, TheEditMenuUndoesAndIsGreyWithNoStep) {
  UndoRig rig;
  // Greyed: its access key picks nothing.
  rig.Key('E', plat::kAltMask);
  rig.Key('U', 0);
  EXPECT_FALSE(rig.editor.dirty);
  rig.Move(1, 100, 100, 16, -8);
  // With a step recorded, Alt+E then U undoes it, and Alt+E then R redoes it.
  rig.Key('E', plat::kAltMask);
  rig.Key('U', 0);
  EXPECT_EQ(rig.editor.field.traps[1], rig.opened.traps[1]);
  rig.Key('E', plat::kAltMask);
  rig.Key('R', 0);
  EXPECT_EQ(rig.editor.field.traps[1].x, 250);
}

TEST(UndoSequences, NoUndoWhileAButtonIsHeldOnTheDisplay) {
  UndoRig rig;
  rig.Move(1, 100, 100, 16, -8);
  // A left button held on the display makes CanUndo false, so this Ctrl+Z does nothing.
  rig.editor.picDisplay_MouseDown(plat::kLeftButton, 200, 200);
  rig.Undo();
  // The press at display x 200 put trap 2 at world 500, just as the drag's press at 100 put it at
  // 250.
  EXPECT_EQ(rig.editor.field.traps[1].x, 500);  // the press stands
  rig.editor.picDisplay_MouseUp();
  rig.Undo();
  EXPECT_EQ(rig.editor.field.traps[1].x, 250);
}

TEST(UndoSequences, AnotherFieldStartsANewHistory) {
  UndoRig rig;
  rig.Move(1, 100, 100, 16, -8);
  // Answering No to the save question discards the drag and lets field 2 open.
  rig.boxes.QueueAnswer(plat::MsgAnswer::No);
  rig.editor.mnuField_Click(2);
  ASSERT_EQ(rig.editor.fieldNumber, 2);
  // Field 2 starts with a single state: nothing to undo and not dirty.
  EXPECT_FALSE(rig.editor.CanUndo());
  EXPECT_FALSE(rig.editor.dirty);
  const fld::FieldData shown = rig.editor.field;
  rig.Undo();
  EXPECT_EQ(rig.editor.field.traps, shown.traps);
}

TEST(UndoTitle, AStarShowsUnsavedChanges) {
  UndoRig rig;
  // rfind at position 0 checks that the title begins with the caption; a leading star marks
  // unsaved changes.
  EXPECT_EQ(rig.platform.Title().rfind("Field 1 - Meadow", 0), 0u) << rig.platform.Title();
  rig.Move(1, 100, 100, 16, -8);
  EXPECT_EQ(rig.platform.Title().rfind("*Field 1 - Meadow", 0), 0u) << rig.platform.Title();
  rig.Undo();
  EXPECT_EQ(rig.platform.Title().rfind("Field 1 - Meadow", 0), 0u) << rig.platform.Title();
  rig.Redo();
  // Saving the redone drag makes it the saved state, so the star goes.
  rig.Save("Meadow");
  EXPECT_EQ(rig.platform.Title().rfind("Field 1 - Meadow", 0), 0u) << rig.platform.Title();
}

// --- the credits box's Cancel -------------------------------------------------

TEST(CreditsCancel, EscapeCancelsTheSaveAndTheQuestionsAction) {
  UndoRig rig;
  // The file's bytes before any edit, to show that neither cancelled save writes it.
  const std::string fileBefore = rig.folder.Read("0f1.fld");
  rig.Move(1, 100, 100, 16, -8);
  // Escape in the credits box: nothing written, still dirty.
  rig.platform.SetYieldHook([&rig] {
    // While the credits box is open, every yield sends it Escape.
    if (rig.editor.credits.open) rig.platform.QueueKeyDown(plat::key::kEscape);
    rig.boxes.Poll();
  });
  rig.Key('S', kCtrl);
  EXPECT_FALSE(rig.editor.credits.open);
  EXPECT_EQ(rig.folder.Read("0f1.fld"), fileBefore);
  EXPECT_TRUE(rig.editor.dirty);
  EXPECT_EQ(rig.editor.caption, "Field 1 - Meadow");
  // Yes to the save question, then Cancel: the other field is not opened.
  rig.boxes.QueueAnswer(plat::MsgAnswer::Yes);
  rig.editor.mnuField_Click(2);
  // Escape in the credits box cancels the save and, with it, the switch, so field 1 and its
  // unsaved drag remain.
  EXPECT_EQ(rig.editor.fieldNumber, 1);
  EXPECT_EQ(rig.folder.Read("0f1.fld"), fileBefore);
  EXPECT_EQ(rig.editor.field.traps[1].x, 250);
}

// --- flight paths of a changed trap ---------------------------------------------

// Draws flight paths and reads the display's drawing back.
struct PathRig : UndoRig {
  void Draw(int trap) {
    editor.optTrap_Click(trap);
    editor.cmdTestPath_Click();
  }
  // Copies every pixel row by row, so two drawings compare equal only when all pixels match.
  std::vector<plat::Pixel> Drawing() const {
    const plat::Surface& s = editor.display.Drawing();
    std::vector<plat::Pixel> out;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) out.push_back(s.Row(y)[x]);
    return out;
  }
};

TEST(FlightPaths, AChangedTrapLosesItsPathsAndOnlyItsOwn) {
  PathRig onlySecond;
  // Only trap 2's path: the drawing that each change to trap 1 must end in.
  onlySecond.Draw(1);
  const std::vector<plat::Pixel> second = onlySecond.Drawing();
  PathRig clean;
  const std::vector<plat::Pixel> none = clean.Drawing();
  // The comparisons below mean something only if a drawn path changes the display.
  ASSERT_FALSE(second == none);

  struct Change {
    const char* name;
    std::function<void(PathRig&)> change;
  };
  const Change changes[] = {
      {"moved", [](PathRig& r) { r.Move(0, 60, 60, 8, -8); }},
      {"fine adjusted", [](PathRig& r) { r.editor.optTrap_Click(0); r.Fine(FineButton::YNeg, 5); }},
      {"given a ground line", [](PathRig& r) {
         // A right press alone sets the ground line; no release is sent.
         r.editor.optTrap_Click(0);
         r.editor.picDisplay_MouseDown(plat::kRightButton, 10, 100);
       }},
      {"undone back", [](PathRig& r) {
         // Trap 1's path is drawn after the move, then the undo changes its flight back, so that
         // path must go as well.
         r.Move(0, 60, 60, 8, -8);
         r.Draw(0);
         r.Undo();
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    PathRig rig;
    // Both traps' paths are drawn; each change touches trap 1 (index 0) only.
    rig.Draw(0);
    rig.Draw(1);
    c.change(rig);
    EXPECT_TRUE(rig.Drawing() == second);
  }
  // A style is not the flight: the paths stay.
  PathRig styled;
  styled.Draw(0);
  const std::vector<plat::Pixel> first = styled.Drawing();
  // A trap-style change must leave the drawn path in place.
  styled.editor.optFF_Click(1);
  EXPECT_TRUE(styled.Drawing() == first);
}

TEST(FlightPaths, AFlightBeingDrawnEndsWhenItsTrapMoves) {
  PathRig clean;
  const std::vector<plat::Pixel> none = clean.Drawing();
  PathRig rig;
  int yields = 0;
  // On the fifth yield of the path preview, a left press and release at display (300, 100) moves
  // trap 1 while its flight is being drawn.
  rig.platform.SetYieldHook([&rig, &yields] {
    if (++yields != 5) return;
    rig.editor.picDisplay_MouseDown(plat::kLeftButton, 300, 100);
    rig.editor.picDisplay_MouseUp();
  });
  rig.Draw(0);
  // Exactly five yields: moving the trap ended the preview loop at once instead of letting it run
  // on.
  EXPECT_EQ(yields, 5) << "the preview went on";
  EXPECT_TRUE(rig.Drawing() == none);
}

// --- the history itself ---------------------------------------------------------------

FieldSnapshot State(std::int16_t x) {
  // A state that differs from the others only in trap 1's x, so each x gives a distinct snapshot.
  FieldSnapshot s;
  s.field = fld::DefaultField(1);
  s.field.traps[0].x = x;
  return s;
}

TEST(EditHistoryLimits, TheOldestStepsGoAndASavedStateGoneStaysDirty) {
  EditHistory h;
  h.Reset(State(0));
  const std::uint64_t start = h.ChangeCount();
  // Recording the current state again records nothing and leaves the change count unchanged.
  EXPECT_FALSE(h.Record("Same", 0, State(0)));
  EXPECT_EQ(h.ChangeCount(), start);
  const int total = static_cast<int>(EditHistory::kMaxSteps) + 50;
  // Each step has a new x and merge key 0, so none is equal to the one before or merged: 10050
  // records in all.
  for (int i = 1; i <= total; ++i) ASSERT_TRUE(h.Record("Step", 0, State(static_cast<std::int16_t>(i))));
  EXPECT_EQ(h.Size(), EditHistory::kMaxSteps + 1);
  EXPECT_EQ(h.ChangeCount(), start + static_cast<std::uint64_t>(total));
  int undone = 0;
  while (h.CanUndo()) undone += h.Undo() == 0;
  EXPECT_EQ(undone, static_cast<int>(EditHistory::kMaxSteps));
  // States 0 to 49 were dropped: the entries hold x 50 through 10050, 10001 in all.
  EXPECT_EQ(h.Current().field.traps[0].x, 50);
  // The saved index fell from 0 to -1 when state 0, the one Reset made saved, was dropped.
  EXPECT_TRUE(h.IsDirty()) << "the opened state is no longer held";
}

TEST(EditHistoryLimits, AMergeNeverSwallowsTheSavedState) {
  EditHistory h;
  h.Reset(State(0));
  // Never merged: the current index is 0, so there is no step before to merge with.
  h.Record("Fine", 0, State(1), 10.0, 1);
  h.MarkSaved();
  // Same key and trap, only 0.2 s later, but the state before is the saved one, so this becomes a
  // new step.
  h.Record("Fine", 0, State(2), 10.2, 1);
  EXPECT_TRUE(h.IsDirty());
  h.Undo();
  EXPECT_FALSE(h.IsDirty());
  EXPECT_EQ(h.Current().field.traps[0].x, 1);
  // Redone and merged while not saved: one step.
  h.Redo();
  // Now the saved state is one step back, so this record merges into the step begun at 10.2, and
  // one undo reaches x 1.
  h.Record("Fine", 0, State(3), 10.4, 1);
  h.Undo();
  EXPECT_EQ(h.Current().field.traps[0].x, 1);
}

TEST(EditHistoryLimits, AStepOutOfTheSavedStatesFutureLeavesItUnreachable) {
  EditHistory h;
  h.Reset(State(0));
  h.Record("A", 0, State(1));
  h.MarkSaved();
  h.Undo();
  // Recording after the undo erases A, the saved state, and the saved index falls to -1.
  h.Record("B", 0, State(2));  // the saved state A is dropped from the redo
  EXPECT_TRUE(h.IsDirty());
  h.Undo();
  EXPECT_TRUE(h.IsDirty());
  EXPECT_EQ(h.RedoName(), "B");
}

}  // namespace
}  // namespace editor
