// fieldsmith: the field editor of pellory.
#include <cstdio>

#include "editor/editor_window.h"
#include "editor/field_editor.h"
#include "platform/imgui_host.h"
#include "platform/paths.h"

int main() {
  plat::MakeProgramFolderCurrent();
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  plat::WindowSpec spec;
  spec.kind = plat::WindowKind::Editor;
  spec.title = editor::kEditorTitle;
  spec.width = editor::kWindowWidth;
  spec.height = editor::kWindowHeight;
  if (!platform->OpenWindow(spec)) {
    std::fprintf(stderr, "fieldsmith: the window could not be opened\n");
    return 1;
  }
  plat::ImGuiHost host(*platform, editor::EditorFontSizes());
  if (!host.Ok()) {
    std::fprintf(stderr, "fieldsmith: the window could not be drawn\n");
    return 1;
  }
  editor::FieldEditor fieldEditor(*platform);
  editor::EditorWindow window(*platform, fieldEditor, &host);
  fieldEditor.Form_Load();
  window.Run();
  return 0;
}
