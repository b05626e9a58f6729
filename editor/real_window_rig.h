// Test fixture: fieldsmith's real window (SDL under its dummy video driver,
// the ImGui host and frmEdit) on a throwaway program folder, driven by a
// scripted pointer one UI frame at a time.
#pragma once

#include <imgui.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "editor/editor_window.h"
#include "editor/test_folder.h"
#include "platform/imgui_host.h"

namespace editor::testing {

struct RealWindowRig {
  TempFolder folder;
  std::unique_ptr<plat::Platform> platform = plat::CreateSdlPlatform();
  std::unique_ptr<plat::ImGuiHost> host;
  std::unique_ptr<TestFieldEditor> editor;
  std::unique_ptr<EditorWindow> window;
  plat::ScriptedPointer pointer;
  bool creditsTyped = false;  // TypeCreditsWhenAsked's dialog came and was typed into

  // Opens the window at `scale` (window px per form px) and loads the
  // editor on `folder`; false where the video driver gives no window.
  bool Start(float scale = 1) {
    plat::WindowSpec shape{plat::WindowKind::Editor, kEditorTitle,
                           static_cast<int>(std::lround(kWindowWidth * scale)),
                           static_cast<int>(std::lround(kWindowHeight * scale))};
    if (!platform->OpenWindow(shape)) return false;
    host = std::make_unique<plat::ImGuiHost>(*platform, EditorFontSizes(), scale);
    if (!host->Ok()) return false;
    host->SetScriptedPointer(&pointer);
    editor = std::make_unique<TestFieldEditor>(*platform, folder.Dir());
    window = std::make_unique<EditorWindow>(*platform, *editor, host.get(), scale);
    editor->Form_Load();
    return true;
  }
  // One UI frame, then what it asked for.
  void Frame() {
    platform->Repaint();
    window->RunPending();
  }
  void MoveTo(float x, float y) {
    pointer.x = x, pointer.y = y;
    Frame();
  }
  void Click(float x, float y) {
    MoveTo(x, y);
    pointer.down[0] = true;
    Frame();
    pointer.down[0] = false;
    Frame();
  }

  // The first time the credits dialog is up in a yield: lets its text box
  // take the focus (all its text selected), types `text`, runs `thenKeys`
  // (further keys, on frames of their own) and presses Enter.
  void TypeCreditsWhenAsked(std::string text, std::function<void()> thenKeys = {}) {
    creditsTyped = false;
    editor->afterYield = [this, text = std::move(text), thenKeys = std::move(thenKeys)] {
      window->RunPending();
      if (!editor->credits.open || creditsTyped) return;
      creditsTyped = true;
      Frame();
      Frame();
      ImGui::GetIO().AddInputCharactersUTF8(text.c_str());
      Frame();
      if (thenKeys) thenKeys();
      window->OnKeyDown(plat::key::kReturn, 0);
      Frame();
    };
  }
};

}  // namespace editor::testing
