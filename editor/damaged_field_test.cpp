// fieldsmith on field files that are there but hold no field it can show:
// opening one writes nothing, and the first save over it keeps it beside
// the new file as its name + ".damaged". Each case runs in a watched child
// (as the user nobody where root's rights would hide or do harm), killed if
// it blocks.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "editor/test_folder.h"
#include "testing/hostile_files.h"

namespace editor {
namespace {

namespace fs = std::filesystem;
using plat::testing::Hostile;

// What is at `path`, enough to tell it from anything else: its kind, size,
// mode, link target and (when readable) bytes.
std::string Snapshot(const std::string& path) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return "nothing";
  std::string s = std::to_string(st.st_mode) + "/" + std::to_string(st.st_size);
  std::error_code ec;
  if (S_ISLNK(st.st_mode)) return s + " -> " + fs::read_symlink(path, ec).string();
  if (S_ISREG(st.st_mode)) s += ":" + plat::testing::ReadFile(path);
  return s;
}

fld::FieldData Meadow() {
  fld::FieldData d = fld::DefaultField(1);
  d.caption = "Field 1 - Meadow";
  d.traps[2] = {1200, 450, -2.0f, 7.75f, 650, 0, 1};
  return d;
}

enum class Says { Nothing, Damaged, NotAField };
enum class Save { Writes, KeepsTheOld, Fails };

struct DamagedCase {
  const char* name;
  std::function<bool(const std::string& path)> make;  // lays the field file out
  Says says;
  Save save;
  bool olderCopy = false;  // a .damaged from an earlier save is there
  bool asNobody = false;   // root reads and writes any file whatever its mode
};
void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

std::function<bool(const std::string&)> Text(std::string text) {
  return [text](const std::string& path) {
    plat::testing::WriteFile(path, text);
    return true;
  };
}

std::function<bool(const std::string&)> Kind(Hostile kind) {
  return [kind](const std::string& path) {
    return plat::testing::MakeHostile(path, kind, testing::FieldText(Meadow()), "Field 1 - Absurd\r\n30000\r\n");
  };
}

std::string FiveTraps() {
  std::string t = testing::FieldText(Meadow());
  return t.replace(t.find("\r\n 4 \r\n"), 7, "\r\n 5 \r\n") + t.substr(t.find("---> Trap #3"));
}

std::string StyleThree() {
  fld::FieldData d = Meadow();
  d.traps[1].flightStyle = 3;
  return testing::FieldText(d);
}

const DamagedCase kCases[] = {
    {"sound field", Text(testing::FieldText(Meadow())), Says::Nothing, Save::Writes},
    {"five traps", Text(FiveTraps()), Says::Damaged, Save::KeepsTheOld},
    {"five traps over an older copy", Text(FiveTraps()), Says::Damaged, Save::KeepsTheOld, true},
    {"flight style 3", Text(StyleThree()), Says::Damaged, Save::KeepsTheOld},
    {"note line on top", Text("my notes: trap 3 is too fast\r\n" + testing::FieldText(Meadow())), Says::NotAField,
     Save::KeepsTheOld},
    {"a letter", Text("Dear Sir,\r\nthank you for the traps.\r\n"), Says::NotAField, Save::KeepsTheOld},
    {"cut off", Kind(Hostile::Truncated), Says::Damaged, Save::KeepsTheOld},
    {"absurd count", Kind(Hostile::AbsurdHeader), Says::Damaged, Save::KeepsTheOld},
    {"no read permission", Kind(Hostile::NoReadPermission), Says::Damaged, Save::KeepsTheOld, false, true},
    // As nobody, so that a save that wrote through the link could not touch /dev.
    {"link to a device", Kind(Hostile::Device), Says::Damaged, Save::KeepsTheOld, false, true},
    {"FIFO", Kind(Hostile::Fifo), Says::Damaged, Save::KeepsTheOld},
    {"folder", Kind(Hostile::Folder), Says::Damaged, Save::Fails},
};

class DamagedField : public ::testing::TestWithParam<DamagedCase> {};

std::string MessageOf(Says says) {
  switch (says) {
    case Says::Nothing: return "";
    case Says::Damaged: return fld::EditorDamagedFileMessage(1);
    case Says::NotAField: return fld::EditorNotAFieldMessage("0f1.fld", "0f1.fld.damaged");
  }
  return "?";
}

// Open: the message, the new field in the editor only, nothing written,
// nothing asked on leaving. Save: the new field in the file's place and the
// old one kept (or a refused save that keeps both).
std::string OpenAndSave(testing::EditorRig& rig, const DamagedCase& c) {
  std::string report;
  const std::string path = rig.folder.Path("0f1.fld"), kept = path + ".damaged";
  const std::string before = Snapshot(path), olderCopy = Snapshot(kept);
  TestFieldEditor& e = rig.editor;
  e.Form_Load();
  e.mnuField_Click(1);
  const auto& boxes = rig.platform.MessageBoxes();
  const std::string said = boxes.empty() ? "" : boxes[0].box.text;
  if (said != MessageOf(c.says) || boxes.size() > 1) report += "opening said \"" + said + "\"; ";
  const bool shown = c.says == Says::Nothing ? e.field.traps == Meadow().traps
                                             : e.field.traps == fld::DefaultField(1).traps;
  if (!shown || e.dirty || !e.saveEnabled) report += "the wrong field is open; ";
  if (Snapshot(path) != before || Snapshot(kept) != olderCopy) report += "opening changed the disk; ";
  if (!e.mnuExit_Click() || boxes.size() > 1) report += "leaving asked about an untouched field; ";

  rig.creditsAnswer = "Rebuilt";
  const bool saved = e.SaveField();
  std::string bytes;
  fld::FieldData now;
  const bool newField = fld::ReadFileBytes(path, bytes) == fld::ReadStatus::Ok &&
                        fld::ParseEditorField(bytes, now) == fld::ReadStatus::Ok && now.caption == "Field 1 - Rebuilt";
  switch (c.save) {
    case Save::Writes:
      if (!saved || !newField || Snapshot(kept) != "nothing") report += "the plain save went wrong; ";
      break;
    case Save::KeepsTheOld:
      if (!saved || !newField) report += "the new field was not saved; ";
      if (Snapshot(kept) != before) report += "the damaged file was not kept as it was; ";
      break;
    case Save::Fails:
      if (saved || Snapshot(path) != before || Snapshot(kept) != olderCopy) report += "the refused save moved something; ";
      if (boxes.back().box.text != "The field file 0f1.fld could not be written. The changes have not been saved.")
        report += "no message about the refused save; ";
      break;
  }
  return report;
}

TEST_P(DamagedField, OpeningWritesNothingAndSavingKeepsTheOldFile) {
  const DamagedCase& c = GetParam();
  testing::EditorRig rig;
  // Open to the user nobody, for the unreadable file's case.
  ::chmod(rig.folder.Dir().c_str(), 0777);
  if (c.olderCopy) plat::testing::WriteFile(rig.folder.Path("0f1.fld.damaged"), "older damage\r\n");
  ASSERT_TRUE(c.make(rig.folder.Path("0f1.fld"))) << "cannot lay this file out here";
  const plat::safety::Outcome o =
      plat::safety::InWatchedChild(20, c.asNobody, [&] { return OpenAndSave(rig, c); });
  if (!o.ran) GTEST_SKIP() << o.report;
  EXPECT_EQ(o.report, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedField, ::testing::ValuesIn(kCases),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace editor
