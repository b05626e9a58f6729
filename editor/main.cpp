// fieldsmith: the field editor of pellory.
#include <cstdio>

#include "editor/editor_window.h"
#include "editor/field_editor.h"
#include "platform/imgui_host.h"
#include "platform/paths.h"

int main() {
  plat::MakeProgramFolderCurrent();
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  plat::WindowSpec shape;
  shape.kind = plat::WindowKind::Editor;
  shape.title = editor::kEditorTitle;
  shape.width = editor::kWindowWidth;
  shape.height = editor::kWindowHeight;
  if (!platform->OpenWindow(shape)) {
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
