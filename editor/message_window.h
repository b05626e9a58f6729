// fieldsmith's message boxes as modal windows of its own, in its classic
// look: drawn inside the editor's window, so they scale with it and answer
// while its event loop runs (a close request or SIGTERM reaches them). The
// words, buttons, icon and default are the plat::MessageBox's. Laid out once
// per box in form px, centred in the window; input arrives as the window's
// events, in form px:
// - Enter or Space answers the focused button, at first the default; Tab
//   (Shift+Tab back), Left and Right move the focus.
// - Escape and a close request answer the last button: OK, No or Cancel.
// - A left press on a button and its release on the same button answer it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/classic_ui.h"
#include "platform/platform.h"

namespace editor {

// How the box's text is measured: the width of a UTF-8 line and the
// distance between lines, in form px, in the font it is drawn in.
struct TextMetrics {
  std::function<float(std::string_view)> width;
  float lineHeight = 13;
};

class MessageWindow {
 public:
  // Shows `box` centred in a window of `window` form px. Replaces any box
  // shown before and any answer it had.
  void Open(const plat::MessageBox& box, const TextMetrics& metrics, ImVec2 window);
  void Close() { open_ = false; }
  bool IsOpen() const { return open_; }
  // The answer, once given (the box stays open until Close).
  std::optional<plat::MsgAnswer> Answer() const { return answer_; }

  void KeyDown(int keyCode, int shift);
  void MouseDown(int button, ImVec2 p);
  void MouseMove(ImVec2 p);
  void MouseUp(int button, ImVec2 p);
  // The window was asked to close: the last button's answer.
  void CloseRequested() { Choose(buttons_.count - 1); }

  // Draws the open box; `iconFont` writes the glyph on its icon. Allocates
  // nothing.
  void Draw(ImDrawList* dl, ImFont* font, ImFont* iconFont) const;

  // The layout, in form px.
  const classic::Box& Outer() const { return outer_; }
  int ButtonCount() const { return buttons_.count; }
  const classic::Box& Button(int i) const { return buttonBoxes_[i]; }
  int Focus() const { return focus_; }
  const std::vector<std::string>& Lines() const { return lines_; }  // UTF-8
  const plat::MessageBox& Shown() const { return box_; }
  // Counts the boxes opened so far: tells one box from the next.
  unsigned Serial() const { return serial_; }

 private:
  int ButtonAt(ImVec2 p) const;  // -1 for none
  void Choose(int i);
  void LayOut(const TextMetrics& metrics, ImVec2 window);
  float BreakLines(const TextMetrics& metrics, float maxWidth);

  bool open_ = false;
  unsigned serial_ = 0;
  plat::MessageBox box_;
  std::string title_;  // UTF-8
  std::vector<std::string> lines_;
  plat::MessageBoxButtons buttons_;
  std::optional<plat::MsgAnswer> answer_;
  int focus_ = 0;
  int pressed_ = -1;     // the button a left press began on
  bool overPressed_ = false;
  float lineHeight_ = 13;
  classic::Box outer_, icon_, text_;
  classic::Box buttonBoxes_[3];
};

}  // namespace editor
