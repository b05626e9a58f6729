// Test fixtures: a throwaway program folder with season and field files, and
// a headless editor on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/field_editor_test_access.h"
#include "platform/headless.h"
#include "formats/image_io.h"
#include "testing/test_files.h"

namespace editor::testing {

// A throwaway program folder of the running test, removed with it.
class TempFolder : public plat::testing::TestFolder {
 public:
  TempFolder() : TestFolder("fieldsmith-") {}

  void Write(const std::string& name, const std::string& bytes) const { plat::testing::WriteFile(Path(name), bytes); }
  std::string Read(const std::string& name) const { return plat::testing::ReadFile(Path(name)); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

  // A 1600 x 800 field picture: top half `sky`, bottom half `ground`.
  void WritePicture(const std::string& name, plat::Pixel sky, plat::Pixel ground) const {
    plat::Surface s(1600, 800, sky);
    plat::FillRect(s, plat::Rect{0, 400, 1600, 400}, ground);
    ASSERT_TRUE(plat::SaveBmp(Path(name), s));
  }
};

// A field file's text from its values (integers and floats as the writer
// puts them).
inline std::string FieldText(const fld::FieldData& d) { return fld::ComposeFieldText(d); }

// A headless editor on a folder with season 0 named "Summer".
struct EditorRig {
  TempFolder folder;
  plat::HeadlessPlatform platform;
  TestFieldEditor editor{platform, folder.Dir()};
  std::string creditsAnswer;  // typed into the credits dialog when it opens
  int creditsShown = 0;
  std::string creditsOffered;

  EditorRig() {
    folder.Write("0s.txt", "Summer\r\n");
    platform.SetYieldLimit(100000);
    platform.SetYieldHook([this] { AnswerCredits(); });
  }

  void AnswerCredits() {
    if (!editor.credits.open) return;
    ++creditsShown;
    creditsOffered = editor.credits.text;
    editor.credits.text = creditsAnswer;
    editor.cmdDone_Click();
  }

  // Opens field n of season 0 from the given field file text (and a picture).
  void Open(int n, const std::string& fieldText, bool withPicture = true) {
    const std::string stem = "0f" + std::to_string(n);
    folder.Write(stem + ".fld", fieldText);
    if (withPicture) folder.WritePicture(stem + ".bmp", plat::Rgb(90, 140, 220), plat::Rgb(60, 120, 40));
    editor.Form_Load();
    editor.mnuField_Click(n);
  }
};

// The editor with the default field 1 open and the logs cleared.
struct OpenRig : EditorRig {
  OpenRig() {
    editor.Form_Load();
    editor.mnuField_Click(1);
    platform.ClearLogs();
  }
  fld::TrapRecord& Trap(int i) { return editor.field.traps[i]; }
};

}  // namespace editor::testing
