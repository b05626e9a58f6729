// The field display's zoom and pan: the window's side of display_view.h.
#include "editor/editor_window.h"

namespace editor {

void EditorWindow::ViewChanged() { editor_.windowScale = scale_ * view_.Zoom(); }

void EditorWindow::OnMouseWheel(int notches, int /*shift*/, int x, int y) {
  if (PopupOpen() || !editor_.editingEnabled || panButton_ != 0) return;
  const plat::Point p = DisplayPointAt(x, y);
  if (!OnDisplay(p)) return;
  ZoomAt(view_, notches, p.x + 0.5f, p.y + 0.5f);
  ViewChanged();
  // The readout, and a dragged vector's end, follow the world under the
  // pointer.
  const HandlerPoint h = HandlerPointAt(view_, p);
  editor_.picDisplay_MouseMove(h.x, h.y);
}

void EditorWindow::OnKeyUp(int keyCode, int /*shift*/) {
  if (keyCode == plat::key::kSpace) spaceHeld_ = false;
}

bool EditorWindow::StartPan(int button, plat::Point p) {
  const bool pan = button == plat::kMiddleButton || (button == plat::kLeftButton && spaceHeld_);
  if (!pan) return false;
  // Not in the middle of another drag on the display.
  if (displayButtons_ == 0 && panButton_ == 0) {
    panButton_ = button;
    panFrom_ = p;
  }
  return true;
}

void EditorWindow::PanTo(plat::Point p) {
  PanBy(view_, static_cast<float>(p.x - panFrom_.x), static_cast<float>(p.y - panFrom_.y));
  panFrom_ = p;
}

bool EditorWindow::EndPan(int button) {
  if (button != panButton_ || button == 0) return false;
  panButton_ = 0;
  return true;
}

}  // namespace editor
