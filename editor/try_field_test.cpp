// "Try This Field": the save question first, then the game started from the
// program folder on the field being edited.
#include <gtest/gtest.h>

#include "editor/box_script.h"
#include "editor/editor_window.h"
#include "platform/paths.h"

namespace editor {
namespace {

using plat::MsgAnswer;

// Field 3 of the second season open in the window, without a UI.
struct TryRig : testing::WindowRig {
  // Writes a season file, picks season index 1 and opens field 3, then clears the logs so that
  // each test sees only its own boxes and program starts.
  TryRig() {
    folder.Write("1s.txt", "Winter\r\n");
    editor.Form_Load();
    editor.cmbSeason_Click(1);
    editor.mnuField_Click(3);  // a new default field: its message box
    platform.ClearLogs();
    boxes.ClearLog();
  }
  // Queues the keys, dispatches them, then runs the window's pending work so that the shortcut or
  // menu handler actually runs.
  void Keys(std::initializer_list<std::pair<int, int>> keys) {
    for (auto [code, shift] : keys) platform.QueueKeyDown(code, shift);
    platform.DoEvents();
    window.RunPending();
  }
  // A press and release at a new point is one committed edit, leaving the field dirty.
  void MoveTrap() {
    editor.picDisplay_MouseDown(plat::kLeftButton, 50, 60);
    editor.picDisplay_MouseUp();
    ASSERT_TRUE(editor.dirty);
  }
};

// The arguments the game should receive for season index 1 and field 3.
const std::vector<std::string> kPractice{"--practice", "2", "3"};

struct AnswerCase {
  const char* name;
  bool changed;
  MsgAnswer answer;
  bool started;
  bool saved;
};

// Unchanged fields show no question, so the queued Ok is never used. Only Cancel stops the start,
// and only Yes writes the file.
const AnswerCase kAnswers[] = {
    {"unchanged_no_question", false, MsgAnswer::Ok, true, false},
    {"yes_saves_then_starts", true, MsgAnswer::Yes, true, true},
    {"no_starts_without_saving", true, MsgAnswer::No, true, false},
    {"cancel_starts_nothing", true, MsgAnswer::Cancel, false, false},
};

class TryFieldAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(TryFieldAnswers, StartTheGameOnTheFieldAfterTheSaveQuestion) {
  const AnswerCase& c = GetParam();
  // Each case is run once by F5 and once by Alt+F then T.
  for (const bool byKey : {true, false}) {
    TryRig rig;
    rig.creditsAnswer = "Tried";
    const std::string before = rig.folder.Read("1f3.fld");
    if (c.changed) rig.MoveTrap();
    rig.boxes.QueueAnswer(c.answer);
    if (byKey) rig.Keys({{plat::key::kF5, 0}});
    else rig.Keys({{'F', plat::kAltMask}, {'T', 0}});

    EXPECT_EQ(rig.boxes.Shown().size(), c.changed ? 1u : 0u);
    if (c.changed) {
      EXPECT_EQ(rig.boxes.Shown()[0].text, "Field 3 has changed. Save changes ?");
    }
    // The file counts as saved exactly when its bytes differ from before.
    EXPECT_EQ(rig.folder.Read("1f3.fld") != before, c.saved);
    if (!c.started) {
      EXPECT_TRUE(rig.platform.StartedPrograms().empty());
      continue;
    }
    ASSERT_EQ(rig.platform.StartedPrograms().size(), 1u);
    EXPECT_EQ(rig.platform.StartedPrograms()[0], plat::ProgramFolder() + "pellory");
    EXPECT_EQ(rig.platform.StartedArguments()[0], kPractice) << "by key " << byKey;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, TryFieldAnswers, ::testing::ValuesIn(kAnswers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TryField, NeedsAnOpenFieldAndSaysWhenTheGameCannotStart) {
  // With no field open, neither the key nor the menu starts anything or shows a box.
  testing::WindowRig bare;
  bare.editor.Form_Load();
  bare.platform.QueueKeyDown(plat::key::kF5, 0);
  bare.platform.DoEvents();
  bare.window.RunPending();
  bare.editor.mnuTryField_Click();
  EXPECT_TRUE(bare.platform.StartedPrograms().empty());
  EXPECT_TRUE(bare.boxes.Shown().empty());

  TryRig rig;
  // When the program cannot be started, a single message box tells where to look for it.
  rig.platform.SetProgramsStartable(false);
  rig.Keys({{plat::key::kF5, 0}});
  ASSERT_EQ(rig.boxes.Shown().size(), 1u);
  EXPECT_EQ(rig.boxes.Shown()[0].text,
            "The game could not be started.\r\nLook for \"pellory\" in the editor's folder.");
}

}  // namespace
}  // namespace editor
