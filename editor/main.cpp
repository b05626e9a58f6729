// fieldsmith: the field editor of pellory.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "editor/editor_window.h"
#include "editor/field_editor.h"
#include "editor/ui_scale.h"
#include "platform/command_line.h"
#include "platform/imgui_host.h"
#include "platform/paths.h"

namespace {

constexpr const char* kUsage =
    "Usage: fieldsmith [--help | --version]\n"
    "  The field editor of pellory: opens its window on the game's fields and\n"
    "  your own copies of them.\n"
    "  --help     this text\n"
    "  --version  the version\n";

}  // namespace

int main(int argc, char** argv) {
  // Help, version and bad arguments set exitStatus and end the run here, before any window is
  // opened.
  const plat::CommandLineAnswer answer = plat::StandardArguments(plat::ArgumentsOf(argc, argv), "fieldsmith", kUsage);
  if (answer.exitStatus) {
    plat::PrintAnswer(answer);
    return *answer.exitStatus;
  }
  // Done first, before the platform and the editor are created.
  plat::MakeDataFolderCurrent();
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  // A non-empty reason means there is no display to draw on; the run ends with status 1.
  if (const std::string why = platform->NoDisplayReason(); !why.empty()) {
    std::fprintf(stderr, "fieldsmith: %s\n", why.c_str());
    return 1;
  }
  // One scale for the whole run: the desktop's text scale or FIELDSMITH_SCALE,
  // lowered where the window would not fit on the screen.
  const float scale = editor::FitUiScale(
      editor::UiScale(platform->LogicalDpi(), std::getenv("FIELDSMITH_SCALE")),
      {editor::kWindowWidth, editor::kWindowHeight}, platform->ScreenSize());
  plat::WindowSpec shape;
  shape.kind = plat::WindowKind::Editor;
  shape.title = editor::kEditorTitle;
  // The form size times the one scale, rounded: at scale 1.5 each form pixel becomes 1.5 screen
  // pixels.
  shape.width = static_cast<int>(std::lround(editor::kWindowWidth * scale));
  shape.height = static_cast<int>(std::lround(editor::kWindowHeight * scale));
  if (!platform->OpenWindow(shape)) {
    std::fprintf(stderr, "fieldsmith: the window could not be opened\n");
    return 1;
  }
  plat::ImGuiHost host(*platform, editor::EditorFontSizes(), scale);
  if (!host.Ok()) {
    std::fprintf(stderr, "fieldsmith: the window could not be drawn\n");
    return 1;
  }
  editor::FieldEditor fieldEditor(*platform, plat::RunningFolders());
  // The recovery keeper is set before Form_Load, and the window is built before it, so both are in
  // place when the editor loads its first field.
  fieldEditor.recovery = editor::RecoveryKeeper(editor::RecoveryFolder());
  editor::EditorWindow window(*platform, fieldEditor, &host, scale);
  fieldEditor.Form_Load();
  // Returns only when the window's loop ends.
  window.Run();
  return 0;
}
