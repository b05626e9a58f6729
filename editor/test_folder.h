// Test fixtures: a throwaway program folder with season and field files, and
// a headless editor on it.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "editor/field_editor.h"
#include "platform/headless.h"
#include "platform/image_io.h"

namespace editor::testing {

class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = std::filesystem::temp_directory_path() /
            ("fieldsmith-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() { std::filesystem::remove_all(path_); }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // With a trailing '/', as the editor takes it.
  std::string Dir() const { return path_.string() + "/"; }
  std::string Path(const std::string& name) const { return Dir() + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(Path(name), std::ios::binary);
    out << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

  // A 1600 x 800 field picture: top half `sky`, bottom half `ground`.
  void WritePicture(const std::string& name, plat::Pixel sky, plat::Pixel ground) const {
    plat::Surface s(1600, 800, sky);
    plat::FillRect(s, plat::Rect{0, 400, 1600, 400}, ground);
    ASSERT_TRUE(plat::SaveBmp(Path(name), s));
  }

 private:
  std::filesystem::path path_;
};

// A field file's text from its values (integers and floats as the writer
// puts them).
inline std::string FieldText(const fld::FieldData& d) { return fld::ComposeFieldText(d); }

// A headless editor on a folder with season 0 named "Summer".
struct EditorRig {
  TempFolder folder;
  plat::HeadlessPlatform platform;
  FieldEditor editor{platform, folder.Dir()};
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

}  // namespace editor::testing
