// Recovery copies: written while a field is dirty, offered when the field
// opens again, gone once the changes are saved or dropped; a killed editor
// loses nothing older than the last copy.
#include "editor/recovery.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "editor/test_folder.h"
#include "testing/hostile_files.h"

namespace editor {
namespace {

using plat::MsgAnswer;
using testing::EditorRig;

constexpr const char* kQuestionStart = "Recover the unsaved changes from ";

// An editor on a folder holding field 1, keeping its copies in the folder's
// "state/recovery/".
struct RecoveryRig : EditorRig {
  RecoveryRig() {
    folder.Write("0f1.fld", testing::FieldText(fld::DefaultField(1)));
    folder.WritePicture("0f1.bmp", plat::Rgb(90, 140, 220), plat::Rgb(60, 120, 40));
    editor.recovery = RecoveryKeeper(CopyFolder());
  }
  std::string CopyFolder() const { return folder.Path("state/recovery/"); }
  std::string CopyPath() const { return CopyFolder() + "0f1.fld"; }
  bool CopyThere() const {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(CopyPath(), ec));
  }
  void OpenField1() {
    editor.Form_Load();
    editor.mnuField_Click(1);
  }
  // Moves trap 1 and lets `seconds` of frames pass.
  void EditAndWait(double seconds) {
    editor.picDisplay_MouseDown(plat::kLeftButton, 50, 60);
    editor.picDisplay_MouseUp();
    editor.Yield();
    platform.Pause(seconds);
    editor.Yield();
  }
  int RecoveryQuestions() const {
    int n = 0;
    for (const auto& b : platform.MessageBoxes()) n += b.box.text.rfind(kQuestionStart, 0) == 0;
    return n;
  }
};

// Reads everything the child writes on `fd` until it closes it or sends a NUL.
std::string ReadUntilNul(int fd) {
  std::string out;
  char c;
  while (::read(fd, &c, 1) == 1 && c != '\0') out.push_back(c);
  return out;
}

TEST(Recovery, AKilledEditorsChangesComeBackByteForByte) {
  RecoveryRig rig;
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The editor that dies: edit, let the copy be written, report what the
    // field holds and wait to be killed.
    ::close(pipeFds[0]);
    rig.OpenField1();
    rig.EditAndWait(kRecoveryInterval + 1);
    const std::string edited = fld::ComposeFieldText(rig.editor.field);
    const bool sent = ::write(pipeFds[1], edited.data(), edited.size()) == static_cast<ssize_t>(edited.size()) &&
                      ::write(pipeFds[1], "", 1) == 1;
    if (!sent) ::_exit(3);
    for (;;) ::pause();
  }
  ::close(pipeFds[1]);
  const std::string edited = ReadUntilNul(pipeFds[0]);
  ::close(pipeFds[0]);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the editor ended by itself";
  ASSERT_FALSE(edited.empty());
  ASSERT_NE(edited, rig.folder.Read("0f1.fld")) << "the edit changed nothing";
  ASSERT_TRUE(rig.CopyThere());

  // Started again: the question, Yes, and the edited field, unsaved.
  rig.platform.QueueAnswer(MsgAnswer::Yes);
  rig.OpenField1();
  ASSERT_EQ(rig.RecoveryQuestions(), 1);
  EXPECT_EQ(rig.platform.MessageBoxes().back().box.buttons, plat::MsgButtons::YesNo);
  EXPECT_EQ(fld::ComposeFieldText(rig.editor.field), edited);
  EXPECT_TRUE(rig.editor.dirty);

  // Saved with its credits as they were: the file is the edited field, and
  // the copy is gone.
  rig.creditsAnswer = "New Field";
  ASSERT_TRUE(rig.editor.SaveField());
  EXPECT_EQ(rig.folder.Read("0f1.fld"), edited);
  EXPECT_FALSE(rig.CopyThere());
}

TEST(Recovery, CopiesAreWrittenEveryIntervalWhileDirtyAndBeforeATry) {
  RecoveryRig rig;
  rig.OpenField1();
  rig.editor.Yield();
  rig.platform.Pause(kRecoveryInterval * 3);
  rig.editor.Yield();
  EXPECT_FALSE(rig.CopyThere()) << "a clean field needs no copy";

  rig.EditAndWait(kRecoveryInterval - 1);
  EXPECT_FALSE(rig.CopyThere()) << "written before the interval";
  rig.platform.Pause(1);
  rig.editor.Yield();
  ASSERT_TRUE(rig.CopyThere());
  EXPECT_EQ(plat::testing::ReadFile(rig.CopyPath()), fld::ComposeFieldText(rig.editor.field));
  EXPECT_EQ(std::filesystem::status(rig.CopyFolder()).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_all);

  // A later change reaches the copy at the next interval.
  rig.editor.picDisplay_MouseDown(plat::kLeftButton, 200, 90);
  rig.editor.picDisplay_MouseUp();
  rig.platform.Pause(kRecoveryInterval);
  rig.editor.Yield();
  EXPECT_EQ(plat::testing::ReadFile(rig.CopyPath()), fld::ComposeFieldText(rig.editor.field));

  // Try This Field writes the copy at once, and No there keeps it (the
  // changes stay in the editor).
  std::filesystem::remove(rig.CopyPath());
  rig.editor.picDisplay_MouseDown(plat::kLeftButton, 300, 120);
  rig.editor.picDisplay_MouseUp();
  rig.platform.QueueAnswer(MsgAnswer::No);
  rig.editor.mnuTryField_Click();
  ASSERT_TRUE(rig.CopyThere());
  EXPECT_EQ(plat::testing::ReadFile(rig.CopyPath()), fld::ComposeFieldText(rig.editor.field));
}

// What becomes of a copy as the field is opened, saved or dropped.
struct FateCase {
  const char* name;
  MsgAnswer recoverAnswer;  // to the recovery question, when asked
  bool copyOlderThanField;
  bool asked;
  bool dirtyAfter;
  bool copyKept;
};

const FateCase kFates[] = {
    {"yes_loads_it_dirty", MsgAnswer::Yes, false, true, true, true},
    {"no_deletes_it", MsgAnswer::No, false, true, false, false},
    {"older_than_the_field_is_not_offered", MsgAnswer::Yes, true, false, false, true},
};

class RecoveryFate : public ::testing::TestWithParam<FateCase> {};

TEST_P(RecoveryFate, OpeningOffersOnlyANewerCopy) {
  const FateCase& c = GetParam();
  RecoveryRig rig;
  fld::FieldData edited = fld::DefaultField(1);
  edited.traps[2].x = 777;
  ASSERT_TRUE(std::filesystem::create_directories(rig.CopyFolder()));
  plat::testing::WriteFile(rig.CopyPath(), fld::ComposeFieldText(edited));
  const auto fieldTime = std::filesystem::last_write_time(rig.folder.Path("0f1.fld"));
  std::filesystem::last_write_time(rig.CopyPath(),
                                   fieldTime + std::chrono::seconds(c.copyOlderThanField ? -60 : 60));
  rig.platform.QueueAnswer(c.recoverAnswer);
  rig.OpenField1();
  EXPECT_EQ(rig.RecoveryQuestions(), c.asked ? 1 : 0);
  EXPECT_EQ(rig.editor.dirty, c.dirtyAfter);
  EXPECT_EQ(rig.editor.field.traps[2].x, c.dirtyAfter ? 777 : 300);
  EXPECT_EQ(rig.CopyThere(), c.copyKept);
}

INSTANTIATE_TEST_SUITE_P(Cases, RecoveryFate, ::testing::ValuesIn(kFates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Recovery, SavingOrDroppingTheChangesRemovesTheCopy) {
  for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
    SCOPED_TRACE(answer == MsgAnswer::Yes ? "saved" : "dropped");
    RecoveryRig rig;
    rig.OpenField1();
    rig.EditAndWait(kRecoveryInterval);
    ASSERT_TRUE(rig.CopyThere());
    // Opening another field asks to save first.
    rig.platform.QueueAnswer(answer);
    rig.editor.mnuField_Click(2);
    EXPECT_FALSE(rig.CopyThere());
    EXPECT_EQ(rig.editor.fieldNumber, 2);
  }
}

// Recovered changes are one undo step: undoing it shows the field as on
// disk, clean, and the copy goes (it would only offer the same field again);
// the same for changes undone back to the saved field.
TEST(Recovery, UndoingBackToTheFileRemovesTheCopy) {
  {
    SCOPED_TRACE("recovered, then undone");
    RecoveryRig rig;
    fld::FieldData edited = fld::DefaultField(1);
    edited.traps[2].x = 777;
    ASSERT_TRUE(std::filesystem::create_directories(rig.CopyFolder()));
    plat::testing::WriteFile(rig.CopyPath(), fld::ComposeFieldText(edited));
    std::filesystem::last_write_time(rig.CopyPath(), std::filesystem::last_write_time(rig.folder.Path("0f1.fld")) +
                                                         std::chrono::seconds(60));
    rig.platform.QueueAnswer(MsgAnswer::Yes);
    rig.OpenField1();
    ASSERT_TRUE(rig.editor.dirty);
    EXPECT_EQ(rig.editor.UndoMenuText(), "&Undo Recover Unsaved Changes");
    rig.editor.mnuUndo_Click();
    rig.editor.Yield();
    EXPECT_FALSE(rig.editor.dirty);
    EXPECT_EQ(rig.editor.field.traps[2].x, 300);
    EXPECT_FALSE(rig.CopyThere());
  }
  {
    SCOPED_TRACE("edited, copied, undone");
    RecoveryRig rig;
    rig.OpenField1();
    rig.EditAndWait(kRecoveryInterval);
    ASSERT_TRUE(rig.CopyThere());
    rig.editor.mnuUndo_Click();
    rig.editor.Yield();
    EXPECT_FALSE(rig.editor.dirty);
    EXPECT_FALSE(rig.CopyThere());
  }
}

// Odd things in the copies' place: never followed, never fatal.
TEST(Recovery, LinksAndDamagedCopiesAreLeftAlone) {
  const std::string sound = testing::FieldText(fld::DefaultField(1));
  {
    SCOPED_TRACE("a damaged copy is passed over");
    RecoveryRig rig;
    ASSERT_TRUE(std::filesystem::create_directories(rig.CopyFolder()));
    plat::testing::WriteFile(rig.CopyPath(), sound.substr(0, 30));
    std::filesystem::last_write_time(rig.CopyPath(), std::filesystem::file_time_type::clock::now() +
                                                         std::chrono::seconds(60));
    rig.OpenField1();
    EXPECT_EQ(rig.RecoveryQuestions(), 0);
    EXPECT_FALSE(rig.editor.dirty);
  }
  {
    SCOPED_TRACE("a link in the copy's place is neither read nor written through");
    RecoveryRig rig;
    fld::FieldData other = fld::DefaultField(1);
    other.traps[0].x = 555;
    rig.folder.Write("elsewhere.fld", testing::FieldText(other));
    ASSERT_TRUE(std::filesystem::create_directories(rig.CopyFolder()));
    std::filesystem::create_symlink(rig.folder.Path("elsewhere.fld"), rig.CopyPath());
    rig.OpenField1();
    EXPECT_EQ(rig.RecoveryQuestions(), 0);
    rig.EditAndWait(kRecoveryInterval);
    EXPECT_FALSE(std::filesystem::is_symlink(rig.CopyPath()));
    EXPECT_EQ(rig.folder.Read("elsewhere.fld"), testing::FieldText(other));
    EXPECT_EQ(plat::testing::ReadFile(rig.CopyPath()), fld::ComposeFieldText(rig.editor.field));
  }
  {
    SCOPED_TRACE("a link in the folder's place: nothing is written");
    RecoveryRig rig;
    ASSERT_TRUE(std::filesystem::create_directories(rig.folder.Path("state")));
    ASSERT_TRUE(std::filesystem::create_directories(rig.folder.Path("other")));
    std::filesystem::create_directory_symlink(rig.folder.Path("other"), rig.folder.Path("state/recovery"));
    rig.OpenField1();
    rig.EditAndWait(kRecoveryInterval);
    EXPECT_FALSE(rig.folder.Exists("other/0f1.fld"));
    EXPECT_TRUE(rig.editor.dirty);
  }
  {
    SCOPED_TRACE("a folder in the copy's place stays");
    RecoveryRig rig;
    ASSERT_TRUE(std::filesystem::create_directories(rig.CopyPath()));
    rig.OpenField1();
    rig.EditAndWait(kRecoveryInterval);
    rig.creditsAnswer = "Kept";
    EXPECT_TRUE(rig.editor.SaveField());
    EXPECT_TRUE(std::filesystem::is_directory(rig.CopyPath()));
  }
}

// Something hostile in the copy's place: no question, no hang, and the next
// copy takes its place (a folder stays), never writing through it.
TEST(Recovery, HostileThingsInTheCopysPlaceAreNeverOffered) {
  using plat::testing::Hostile;
  for (const Hostile kind : {Hostile::Folder, Hostile::Fifo, Hostile::Device, Hostile::Truncated,
                             Hostile::AbsurdHeader}) {
    SCOPED_TRACE(plat::testing::HostileName(kind));
    RecoveryRig rig;
    ASSERT_TRUE(std::filesystem::create_directories(rig.CopyFolder()));
    if (!plat::testing::MakeHostile(rig.CopyPath(), kind, testing::FieldText(fld::DefaultField(1)),
                                    "Field 1 - Absurd\r\n30000\r\n"))
      continue;
    const plat::safety::Outcome o = plat::testing::ReadHostile(kind, [&]() -> std::string {
      rig.OpenField1();
      if (rig.RecoveryQuestions() != 0) return "offered";
      rig.EditAndWait(kRecoveryInterval);
      const bool replaced = std::filesystem::is_regular_file(std::filesystem::symlink_status(rig.CopyPath()));
      if (replaced != (kind != Hostile::Folder)) return "the copy's place is wrong";
      return replaced && plat::testing::ReadFile(rig.CopyPath()) != fld::ComposeFieldText(rig.editor.field)
                 ? "the copy is not the field"
                 : "";
    });
    if (!o.ran) continue;
    EXPECT_EQ(o.report, "");
  }
}

TEST(Recovery, TheQuestionNamesTheCopysLocalTime) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 13;
  when.tm_hour = 16;
  when.tm_min = 5;
  when.tm_isdst = -1;
  EXPECT_EQ(FormatRecoveryTime(static_cast<std::int64_t>(std::mktime(&when))), "2026-12-13 16:05");
}

}  // namespace
}  // namespace editor
