// The game's message box, drawn in its own picture, so it is scaled with the
// picture like everything else (a desktop's box keeps its own small size on
// a large screen). It lays the box out once, paints it over whatever the
// picture shows, and turns mouse, keys and pad buttons into the answer:
// - Enter or Space (or the pad's A) answers the focused button, at first
//   the box's default; Left, Right and Tab move the focus.
// - Escape (or the pad's B or Start) and closing the window answer the last
//   button: OK, No or Cancel.
// - Y, N and C answer Yes, No and Cancel where the box has them, O answers OK.
// - A press on a button and its release on the same button answer it.
// All positions are the picture's pixels.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/text.h"
#include "raster/surface.h"

namespace plat {

class MessageBoxView : public ModalBox {
 public:
  // Lays `box` out centred in a picture of `picture` size.
  MessageBoxView(const MessageBox& box, TextRenderer& text, Size picture);

  void Paint(Surface& frame) override;

  void MouseMove(Point p) override;
  void MouseDown(int button, Point p) override;
  void MouseUp(int button, Point p) override;
  void KeyDown(int keyCode) override;
  void PadButtonDown(PadButton button) override;
  // The window was asked to close: the last button's answer.
  void CloseRequested() override;

  // The answer, once the box has one.
  std::optional<MsgAnswer> Answer() const override { return answer_; }

  Rect Box() const { return box_; }  // its edge is two pixels of `border`
  Rect TitleBar() const { return title_bar_; }  // `buttonBackground`, inside the edge
  int ButtonCount() const { return buttonSet_.count; }
  Rect ButtonRect(int i) const { return buttons_[i]; }
  int Focus() const { return focus_; }
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  int ButtonAt(Point p) const;  // -1 for none
  void Choose(int i) { answer_ = buttonSet_.answers[i]; }

  TextRenderer& text_;
  std::string title_;
  std::vector<std::string> lines_;
  MsgIcon icon_;
  MessageBoxButtons buttonSet_;
  int focus_ = 0;
  int pressed_ = -1;  // the button a press began on
  int hover_ = -1;
  Rect box_, title_bar_, body_;
  Rect buttons_[3] = {};
  int lineHeight_ = 0;
  std::optional<MsgAnswer> answer_;
};

// The game window's box maker (Platform::SetModalBoxMaker): a
// MessageBoxView.
std::unique_ptr<ModalBox> MakeMessageBoxView(const MessageBox& box, TextRenderer& text, Size picture);

}  // namespace plat
