// fieldsmith saving onto a full disk: the save fails with the editor's
// message, the field file on disk stays the old one, the changes stay in
// the editor, and once there is room again the same save goes through.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/test_folder.h"
#include "testing/failing_disk.h"

namespace editor {
namespace {

using namespace plat::safety;

fld::FieldData Ridge() {
  fld::FieldData d;
  d.caption = "Field 3 - Long Ridge";
  d.trapCount = 2;
  d.traps[0] = {250, 400, 3.125f, 6.5f, 700, 1, 0};
  d.traps[1] = {800, 500, -4.25f, 5.0f, 720, 2, 0};
  return d;
}

TEST(EditorSaveSafety, FullDiskKeepsTheOldFileAndTheChanges) {
  testing::EditorRig rig;
  rig.creditsAnswer = "Long Ridge, rabbits added";
  const std::string dir = rig.folder.Dir();
  const std::string text = testing::FieldText(Ridge());
  const Outcome o = OnTinyDisk(
      dir, 64 * 1024,
      [&] {
        // No picture: the editor shows the traps over its missing-picture grid.
        rig.folder.Write("0s.txt", "Summer\r\n");
        rig.folder.Write("0f3.fld", text);
        FillDisk(rig.folder.Path("filler"));
        return rig.folder.Read("0f3.fld") == text ? std::string() : "could not lay out the field file";
      },
      [&] {
        std::string report;
        TestFieldEditor& e = rig.editor;
        e.Form_Load();
        e.mnuField_Click(3);
        if (e.field.traps != Ridge().traps) return std::string("the field did not open");
        e.optFF_Click(1);  // trap 1 now throws rabbits
        if (!e.dirty) report += "the change did not mark the field; ";
        const std::size_t boxes = rig.platform.MessageBoxes().size();
        e.mnuSave_Click();
        if (rig.platform.MessageBoxes().size() != boxes + 1 ||
            rig.platform.MessageBoxes().back().box.text !=
                "The field file 0f3.fld could not be written. The changes have not been saved.")
          report += "no message about the failed save; ";
        if (rig.folder.Read("0f3.fld") != text) report += "the old file changed; ";
        if (!e.dirty || e.field.traps[0].trapStyle != 1) report += "the change was dropped; ";
        if (e.caption != "Field 3 - Long Ridge") report += "the caption took the unsaved credits; ";
        if (!Leftovers(dir, {"0s.txt", "0f3.fld", "filler"}).empty()) report += "a temporary file was left behind; ";
        // Leaving with Yes to the save question is refused while the disk is full.
        rig.platform.QueueAnswer(plat::MsgAnswer::Yes);
        if (e.mnuExit_Click()) report += "the editor would close and lose the changes; ";
        // Room again: the same save goes through.
        std::filesystem::remove(rig.folder.Path("filler"));
        e.mnuSave_Click();
        fld::FieldData saved;
        if (fld::ParseEditorField(rig.folder.Read("0f3.fld"), saved) != fld::ReadStatus::Ok ||
            saved.traps[0].trapStyle != 1 || saved.caption != "Field 3 - Long Ridge, rabbits added")
          report += "the save after freeing room did not write the field; ";
        if (e.dirty) report += "the field still counts as changed; ";
        return report;
      });
  if (!o.ran) GTEST_SKIP() << o.report;
  EXPECT_EQ(o.report, "");
}

}  // namespace
}  // namespace editor
