// fieldsmith on an installed game: fields read from the user's folder first,
// saved there when the installed folder takes no files, and "Restore
// Installed Field" going back to the installed copy.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/field_editor_test_access.h"
#include "editor/test_folder.h"
#include "platform/headless.h"
#include "platform/testing/installed_folders.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using plat::MsgAnswer;

fld::FieldData Field(int n, const std::string& credits, std::int16_t x) {
  fld::FieldData d = fld::DefaultField(n);
  d.caption = "Field " + std::to_string(n) + " - " + credits;
  d.traps[0].x = x;
  return d;
}

// An installed data folder with season 0 and field 2, a user's folder that
// does not exist yet (blanks, quotes, a dollar and a non-ASCII letter in its
// path), and the editor on both. Tests run with rights to write anywhere,
// so whether the data folder takes files is set here.
struct InstalledRig {
  plat::testing::InstalledFolders installed;
  const std::string& data = installed.folders.data;
  const std::string& user = installed.folders.user;
  plat::HeadlessPlatform platform;
  TestFieldEditor editor{platform, installed.folders};
  bool dataWritable = false;

  InstalledRig() {
    fs::create_directories(data);
    plat::testing::WriteFile(data + "0s.txt", "Summer\r\n");
    fld::WriteFieldFile(data + "0f2.fld", Field(2, "Installed", 111));
    editor.canWriteFolder = [this](const std::string& folder) { return dataWritable && folder == data; };
    platform.SetYieldLimit(100000);
    platform.SetYieldHook([this] {
      if (editor.credits.open) editor.cmdDone_Click();
    });
  }
  void UserCopy(int n, const std::string& credits) {
    fs::create_directories(user);
    fld::WriteFieldFile(user + "0f" + std::to_string(n) + ".fld", Field(n, credits, 222));
  }
  void Open(int n) {
    editor.Form_Load();
    editor.mnuField_Click(n);
  }
  // The field the game plays: its look-up, its reader.
  fld::FieldData Played(int n) const {
    const plat::Folders folders("", data, user);
    std::string bytes;
    fld::FieldData d;
    EXPECT_EQ(fld::ReadFileBytes(folders.Find("0f" + std::to_string(n) + ".fld"), bytes), fld::ReadStatus::Ok);
    EXPECT_EQ(fld::ParseEditorField(bytes, d), fld::ReadStatus::Ok);
    return d;
  }
};

struct TargetCase {
  const char* name;
  bool dataWritable;
  bool userCopy;
  bool savesToUser;
};
void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class SaveTarget : public ::testing::TestWithParam<TargetCase> {};

// Wherever the save goes, the game then plays the saved field.
TEST_P(SaveTarget, TheSavedFieldIsTheOneTheGamePlays) {
  const TargetCase& c = GetParam();
  InstalledRig rig;
  rig.dataWritable = c.dataWritable;
  if (c.userCopy) rig.UserCopy(2, "Mine");
  rig.Open(2);
  const std::string from = (c.userCopy ? rig.user : rig.data) + "0f2.fld";
  const std::string to = (c.savesToUser ? rig.user : rig.data) + "0f2.fld";
  EXPECT_EQ(rig.editor.FieldFilePath(), from);
  EXPECT_EQ(rig.editor.SavePath(), to);
  const std::string caption = c.userCopy ? "Field 2 - Mine" : "Field 2 - Installed";
  EXPECT_EQ(rig.platform.Title(),
            caption + "  [" + from + (from == to ? "" : ", saving to " + to) + "]");

  rig.editor.picDisplay_MouseDown(1, 40, 40);
  ASSERT_TRUE(rig.editor.dirty);
  ASSERT_TRUE(rig.editor.SaveField());
  EXPECT_FALSE(rig.editor.dirty);
  EXPECT_EQ(rig.Played(2).traps[0], rig.editor.field.traps[0]);
  EXPECT_EQ(rig.platform.Title(), caption + "  [" + to + "]");
  if (c.savesToUser && !c.userCopy) {
    // The installed copy is untouched, and now there is one to go back to.
    EXPECT_EQ(plat::testing::ReadFile(rig.data + "0f2.fld"), fld::ComposeFieldText(Field(2, "Installed", 111)));
    EXPECT_TRUE(rig.editor.restoreEnabled);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Editor, SaveTarget,
    ::testing::Values(TargetCase{"WritableProgramFolder", true, false, false},
                      TargetCase{"ReadOnlyProgramFolder", false, false, true},
                      TargetCase{"WritableButTheUsersCopyIsPlayed", true, true, true},
                      TargetCase{"ReadOnlyWithTheUsersCopy", false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A field found in neither folder: the new default field goes where saves
// go, creating the user's folder on the way.
TEST(UserFolderEditor, ANewFieldOfAReadOnlyInstallIsMadeInTheUsersFolder) {
  InstalledRig rig;
  rig.Open(4);
  ASSERT_EQ(rig.platform.MessageBoxes().size(), 1u);
  EXPECT_EQ(rig.platform.MessageBoxes()[0].box.text, fld::EditorDamagedFileMessage(4));
  EXPECT_EQ(plat::testing::ReadFile(rig.user + "0f4.fld"), fld::ComposeFieldText(fld::DefaultField(4)));
  EXPECT_FALSE(fs::exists(rig.data + "0f4.fld"));
  EXPECT_EQ(rig.platform.Title(), "Field 4 - New Field  [" + rig.user + "0f4.fld]");
  EXPECT_FALSE(rig.editor.restoreEnabled);  // nothing installed to go back to
}

// A user's folder that cannot be made (its parent is a regular file, which
// stops even root): the save fails with the editor's message and keeps the
// changes open.
TEST(UserFolderEditor, AUsersFolderThatCannotBeMadeKeepsTheChanges) {
  InstalledRig rig;
  plat::testing::WriteFile(rig.installed.root.Path("home"), "a file, not a folder");
  rig.Open(2);
  rig.editor.picDisplay_MouseDown(1, 40, 40);
  EXPECT_FALSE(rig.editor.SaveField());
  ASSERT_FALSE(rig.platform.MessageBoxes().empty());
  EXPECT_EQ(rig.platform.MessageBoxes().back().box.text,
            "The field file 0f2.fld could not be written. The changes have not been saved.");
  EXPECT_TRUE(rig.editor.dirty);
  EXPECT_EQ(rig.editor.field.traps[0].x, 100);
  EXPECT_EQ(plat::testing::ReadFile(rig.data + "0f2.fld"), fld::ComposeFieldText(Field(2, "Installed", 111)));
}

// The write test of the data folder is the real one here: a folder under a
// regular file takes no files, even for root, so the save goes to the
// user's folder.
TEST(UserFolderEditor, TheRealWriteTestSendsSavesAwayFromAFolderThatTakesNone) {
  testing::TempFolder root;
  plat::HeadlessPlatform platform;
  plat::testing::WriteFile(root.Path("usr"), "a file");
  TestFieldEditor blocked{platform, plat::Folders(root.Dir(), root.Path("usr/share/"), root.Path("user/"))};
  blocked.fieldFileStem = "0f1";
  EXPECT_EQ(blocked.SavePath(), root.Path("user/0f1.fld"));
  TestFieldEditor own{platform, plat::Folders(root.Dir(), root.Dir(), root.Path("user/"))};
  own.fieldFileStem = "0f1";
  EXPECT_EQ(own.SavePath(), root.Path("0f1.fld"));
}

TEST(UserFolderEditor, RestoreInstalledFieldDeletesTheUsersCopyAfterAsking) {
  InstalledRig rig;
  rig.UserCopy(2, "Mine");
  rig.Open(2);
  ASSERT_TRUE(rig.editor.restoreEnabled);
  rig.editor.picDisplay_MouseDown(1, 40, 40);
  rig.platform.ClearLogs();

  rig.platform.QueueAnswer(MsgAnswer::No);
  rig.editor.mnuRestore_Click();
  ASSERT_EQ(rig.platform.MessageBoxes().size(), 1u);
  const plat::MessageBox& q = rig.platform.MessageBoxes()[0].box;
  EXPECT_EQ(q.text, "Restore the installed Field 2?\r\nYour own copy of it will be deleted, with any changes.");
  EXPECT_EQ(q.buttons, plat::MsgButtons::YesNo);
  EXPECT_EQ(q.defaultButton, 1);
  EXPECT_TRUE(fs::exists(rig.user + "0f2.fld"));
  EXPECT_TRUE(rig.editor.dirty);
  EXPECT_EQ(rig.editor.caption, "Field 2 - Mine");

  rig.platform.QueueAnswer(MsgAnswer::Yes);
  rig.editor.mnuRestore_Click();
  EXPECT_FALSE(fs::exists(rig.user + "0f2.fld"));
  EXPECT_EQ(rig.editor.caption, "Field 2 - Installed");
  EXPECT_EQ(rig.editor.field.traps[0].x, 111);
  EXPECT_FALSE(rig.editor.dirty);
  EXPECT_FALSE(rig.editor.restoreEnabled);
  EXPECT_EQ(rig.platform.MessageBoxes().size(), 2u);  // the two questions, nothing else
  EXPECT_EQ(rig.platform.Title(), "Field 2 - Installed  [" + rig.data + "0f2.fld, saving to " + rig.user + "0f2.fld]");
  EXPECT_EQ(rig.Played(2).caption, "Field 2 - Installed");

  // With no user's copy left the item does nothing.
  rig.editor.mnuRestore_Click();
  EXPECT_EQ(rig.platform.MessageBoxes().size(), 2u);
}

TEST(UserFolderEditor, RestoreIsOffWithoutAnInstalledCopyOrAUserFolder) {
  InstalledRig rig;
  rig.UserCopy(3, "Only mine");
  rig.Open(3);
  EXPECT_EQ(rig.editor.caption, "Field 3 - Only mine");
  EXPECT_FALSE(rig.editor.restoreEnabled);
  rig.editor.mnuField_Click(2);
  EXPECT_FALSE(rig.editor.restoreEnabled);  // the installed one is open

  // A program folder laid out as the build makes it, used as both.
  testing::EditorRig plain;
  plain.Open(1, fld::ComposeFieldText(Field(1, "Plain", 5)));
  EXPECT_FALSE(plain.editor.restoreEnabled);
}

}  // namespace
}  // namespace editor
