// A message box drawn in the game's own picture, so it is scaled with the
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

#include <optional>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "raster/surface.h"
#include "platform/text.h"

namespace plat {

// The game's colours for message boxes, in the picture and where the desktop
// draws the box itself: cream lettering on dark walnut, brass-edged buttons.
struct MessageBoxColors {
  Pixel background, text, border, buttonBackground, buttonSelected;
  Pixel shadow;  // under the picture's box, below and to the right
};
inline constexpr MessageBoxColors kMessageBoxColors{Rgb(43, 31, 22),  Rgb(240, 226, 196), Rgb(190, 150, 80),
                                                   Rgb(74, 54, 38),  Rgb(112, 82, 52),   Rgb(12, 8, 5)};

// A box's buttons, left to right, with their captions and answers, and the
// default among them (kept in range); the last is the one Escape takes.
struct MessageBoxButtons {
  const char* captions[3] = {};
  MsgAnswer answers[3] = {};
  int count = 0;
  int defaultButton = 0;
};
MessageBoxButtons ButtonsOf(const MessageBox& box);

class MessageBoxView {
 public:
  // Lays `box` out centred in a picture of `picture` size.
  MessageBoxView(const MessageBox& box, TextRenderer& text, Size picture);

  void Paint(Surface& frame);

  void MouseMove(Point p);
  void MouseDown(int button, Point p);
  void MouseUp(int button, Point p);
  void KeyDown(int keyCode);
  void PadButtonDown(PadButton button);
  // The window was asked to close: the last button's answer.
  void CloseRequested();

  // The answer, once the box has one.
  std::optional<MsgAnswer> Answer() const { return answer_; }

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

}  // namespace plat
