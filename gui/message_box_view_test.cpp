// The game's message box in its picture: its layout in the 640 x 480
// picture and every way of answering it.
#include "gui/message_box_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace plat {
namespace {

// Builds a question box titled "Pellory"; `defaultButton` indexes the buttons of `buttons`, so 1
// in YesNoCancel is No, as the "Enter takes the default" case below relies on.
MessageBox Box(MsgButtons buttons, int defaultButton, std::string text = "Save changes?") {
  return MessageBox{std::move(text), "Pellory", buttons, MsgIcon::Question, defaultButton};
}

// Halves round down: a 75 x 23 rect at (10, 20) gives (47, 31).
Point Centre(const Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

TEST(MessageBoxView, IsCentredInThePictureAndHoldsItsTextAndButtons) {
  TextRenderer text;
  // A 400-letter word with no blank is wider than any line of the box, so it must get a line of
  // its own, followed by a short word.
  const std::string longText = std::string(400, 'a') + " " + std::string(30, 'b');
  for (const MessageBox& box : {Box(MsgButtons::Ok, 0), Box(MsgButtons::YesNoCancel, 1),
                                Box(MsgButtons::YesNo, 0, longText),
                                Box(MsgButtons::Ok, 0, [] {
                                  std::string many;
                                  // Many short lines, each ended by "\r\n", so the box must stay
                                  // inside the picture however tall its text is.
                                  for (int i = 0; i < 80; ++i) many += "line\r\n";
                                  return many;
                                }())}) {
    // Names a failing box by the first 20 characters of its text.
    SCOPED_TRACE(box.text.substr(0, 20));
    MessageBoxView view(box, text, kPictureSize);
    const Rect b = view.Box();
    EXPECT_GE(b.x, 0);
    EXPECT_GE(b.y, 0);
    EXPECT_LE(b.x + b.w, 640);
    EXPECT_LE(b.y + b.h, 480);
    // Within one pixel, since halving an odd width or height rounds down.
    EXPECT_NEAR(b.x + b.w / 2, 320, 1);
    EXPECT_NEAR(b.y + b.h / 2, 240, 1);
    for (int i = 0; i < view.ButtonCount(); ++i) {
      const Rect r = view.ButtonRect(i);
      // Tests the top-left and bottom-right pixels of the button, so the whole button lies in the
      // box.
      EXPECT_TRUE(b.Contains(r.x, r.y) && b.Contains(r.x + r.w - 1, r.y + r.h - 1)) << "button " << i;
    }
    Surface frame(640, 480, kBlack);
    view.Paint(frame);
    // The box's corner pixel shows the border colour painted over the black frame.
    EXPECT_EQ(frame.Get(b.x, b.y), kMessageBoxColors.border);
    EXPECT_EQ(frame.Get(0, 0), kBlack) << "nothing outside the box and its shadow";
  }
}

TEST(MessageBoxView, EveryWayOfAnsweringGivesItsButton) {
  TextRenderer text;
  struct Case {
    const char* name;
    MsgButtons buttons;
    int defaultButton;
    std::function<void(MessageBoxView&)> act;
    std::optional<MsgAnswer> answer;
  };
  const auto press = [](int key) { return [key](MessageBoxView& v) { v.KeyDown(key); }; };
  // Presses and releases the left button at the centre of button `i`, the
  // press-and-release-on-the-same-button path.
  const auto click = [](int i) {
    return [i](MessageBoxView& v) {
      v.MouseDown(kLeftButton, Centre(v.ButtonRect(i)));
      v.MouseUp(kLeftButton, Centre(v.ButtonRect(i)));
    };
  };
  // A null answer means the input must leave the box unanswered. "Right then Enter" from button 2
  // of YesNoCancel answers Yes, so Right wraps from the last button to the first; "Left then
  // Enter" from button 0 of YesNo answers No, so Left wraps from the first to the last.
  const Case cases[] = {
      {"Enter takes the default", MsgButtons::YesNoCancel, 1, press(key::kReturn), MsgAnswer::No},
      {"Space takes the default", MsgButtons::YesNo, 0, press(key::kSpace), MsgAnswer::Yes},
      {"Escape takes the last", MsgButtons::YesNoCancel, 0, press(key::kEscape), MsgAnswer::Cancel},
      {"Escape on OK", MsgButtons::Ok, 0, press(key::kEscape), MsgAnswer::Ok},
      {"Y", MsgButtons::YesNo, 1, press('Y'), MsgAnswer::Yes},
      {"N", MsgButtons::YesNoCancel, 0, press('N'), MsgAnswer::No},
      {"C only where there is Cancel", MsgButtons::YesNo, 0, press('C'), std::nullopt},
      {"Right then Enter", MsgButtons::YesNoCancel, 2,
       [](MessageBoxView& v) { v.KeyDown(key::kRight), v.KeyDown(key::kReturn); }, MsgAnswer::Yes},
      {"Left then Enter", MsgButtons::YesNo, 0,
       [](MessageBoxView& v) { v.KeyDown(key::kLeft), v.KeyDown(key::kReturn); }, MsgAnswer::No},
      {"a click", MsgButtons::YesNoCancel, 0, click(2), MsgAnswer::Cancel},
      {"a press moved off before the release", MsgButtons::YesNo, 0,
       [](MessageBoxView& v) {
         // The press begins on Yes and ends on No, so neither button answers.
         v.MouseDown(kLeftButton, Centre(v.ButtonRect(0)));
         v.MouseUp(kLeftButton, Centre(v.ButtonRect(1)));
       },
       std::nullopt},
      {"the right button does nothing", MsgButtons::YesNo, 0,
       [](MessageBoxView& v) {
         // Only the left mouse button answers a button.
         v.MouseDown(kRightButton, Centre(v.ButtonRect(0)));
         v.MouseUp(kRightButton, Centre(v.ButtonRect(0)));
       },
       std::nullopt},
      {"pad A", MsgButtons::YesNo, 1, [](MessageBoxView& v) { v.PadButtonDown(PadButton::A); }, MsgAnswer::No},
      {"pad B", MsgButtons::YesNoCancel, 0, [](MessageBoxView& v) { v.PadButtonDown(PadButton::B); },
       MsgAnswer::Cancel},
      {"pad right then A", MsgButtons::YesNoCancel, 0,
       [](MessageBoxView& v) { v.PadButtonDown(PadButton::DpadRight), v.PadButtonDown(PadButton::A); }, MsgAnswer::No},
      {"pad left then A", MsgButtons::YesNo, 0,
       [](MessageBoxView& v) { v.PadButtonDown(PadButton::DpadLeft), v.PadButtonDown(PadButton::A); }, MsgAnswer::No},
      {"closing the window", MsgButtons::YesNo, 0, [](MessageBoxView& v) { v.CloseRequested(); }, MsgAnswer::No},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh view for each case, so no focus, hover or pressed button carries over from the case
    // before.
    MessageBoxView view(Box(c.buttons, c.defaultButton), text, kPictureSize);
    c.act(view);
    // Comparing the optionals checks both that an answer exists and which one it is.
    EXPECT_EQ(view.Answer(), c.answer);
  }
}

}  // namespace
}  // namespace plat
