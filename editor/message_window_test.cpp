// fieldsmith's own message boxes, driven through the headless platform's
// scripted keys, clicks and close requests: which answer each input gives,
// that nothing under a box runs meanwhile, and that none reaches the desktop.
#include "editor/message_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "editor/box_script.h"

namespace editor {
namespace {

using plat::MsgAnswer;
using plat::MsgButtons;

plat::MessageBox Box(MsgButtons buttons, int defaultButton, plat::MsgIcon icon = plat::MsgIcon::Question) {
  plat::MessageBox b;
  b.text = "Field 1 has changed. Save changes ?";
  b.title = kEditorTitle;
  b.buttons = buttons;
  b.icon = icon;
  b.defaultButton = defaultButton;
  return b;
}

// What a user does while the box is up, in the window's pixels.
struct Input {
  enum Kind { Key, ShiftKey, Click, PressAndSlideOff, Close } kind;
  int what = 0;  // a key code, or a button index
};

struct BoxCase {
  const char* name;
  plat::MessageBox box;
  std::vector<Input> inputs;
  MsgAnswer answer;
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

const plat::MessageBox kOk = Box(MsgButtons::Ok, 0, plat::MsgIcon::Information);
const plat::MessageBox kYesNoSayNo = Box(MsgButtons::YesNo, 1);
const plat::MessageBox kYesNoCancel = Box(MsgButtons::YesNoCancel, 0);
using plat::key::kEscape;
using plat::key::kLeft;
using plat::key::kReturn;
using plat::key::kRight;
using plat::key::kSpace;
using plat::key::kTab;

const BoxCase kCases[] = {
    {"ok enter", kOk, {{Input::Key, kReturn}}, MsgAnswer::Ok},
    {"ok escape", kOk, {{Input::Key, kEscape}}, MsgAnswer::Ok},
    {"ok click", kOk, {{Input::Click, 0}}, MsgAnswer::Ok},
    {"ok close", kOk, {{Input::Close}}, MsgAnswer::Ok},
    {"default no: enter", kYesNoSayNo, {{Input::Key, kReturn}}, MsgAnswer::No},
    {"default no: space", kYesNoSayNo, {{Input::Key, kSpace}}, MsgAnswer::No},
    {"default no: escape", kYesNoSayNo, {{Input::Key, kEscape}}, MsgAnswer::No},
    {"default no: click yes", kYesNoSayNo, {{Input::Click, 0}}, MsgAnswer::Yes},
    {"default no: tab wraps to yes", kYesNoSayNo, {{Input::Key, kTab}, {Input::Key, kReturn}}, MsgAnswer::Yes},
    {"default no: left to yes", kYesNoSayNo, {{Input::Key, kLeft}, {Input::Key, kReturn}}, MsgAnswer::Yes},
    {"slid off yes, then escape", kYesNoSayNo, {{Input::PressAndSlideOff, 0}, {Input::Key, kEscape}}, MsgAnswer::No},
    {"three: enter", kYesNoCancel, {{Input::Key, kReturn}}, MsgAnswer::Yes},
    {"three: escape", kYesNoCancel, {{Input::Key, kEscape}}, MsgAnswer::Cancel},
    {"three: click no", kYesNoCancel, {{Input::Click, 1}}, MsgAnswer::No},
    {"three: right right", kYesNoCancel, {{Input::Key, kRight}, {Input::Key, kRight}, {Input::Key, kReturn}},
     MsgAnswer::Cancel},
    {"three: shift tab", kYesNoCancel, {{Input::ShiftKey, kTab}, {Input::Key, kReturn}}, MsgAnswer::Cancel},
    {"three: close", kYesNoCancel, {{Input::Close}}, MsgAnswer::Cancel},
};

class BoxInput : public ::testing::TestWithParam<BoxCase> {};

// At a scale of 2, so clicks must land on the box's scaled buttons.
TEST_P(BoxInput, AnswersAsADesktopBoxDoes) {
  const BoxCase& c = GetParam();
  constexpr float kScale = 2;
  testing::WindowRig rig(kScale);
  const MessageWindow& box = rig.window.MessageBoxWindow();
  const auto at = [&](float formPx) { return static_cast<int>(std::floor(formPx * kScale)); };
  rig.platform.SetYieldHook([&] {
    if (box.Serial() != 1 || rig.platform.Yields() != 1) return;
    for (const Input& in : c.inputs) {
      const classic::Box& b = in.kind == Input::Click || in.kind == Input::PressAndSlideOff
                                  ? box.Button(in.what) : box.Outer();
      switch (in.kind) {
        case Input::Key: rig.platform.QueueKeyDown(in.what); break;
        case Input::ShiftKey: rig.platform.QueueKeyDown(in.what, plat::kShiftMask); break;
        case Input::Click: rig.platform.QueueClick(plat::kLeftButton, at(b.x + 3), at(b.y + b.h - 2)); break;
        case Input::PressAndSlideOff:
          rig.platform.QueueMouseDown(plat::kLeftButton, at(b.x + 3), at(b.y + 3));
          rig.platform.QueueMouseUp(plat::kLeftButton, at(b.x + 3), at(b.y - 5));
          break;
        case Input::Close: rig.platform.QueueCloseRequest(); break;
      }
    }
  });
  EXPECT_EQ(rig.window.ShowBox(c.box), c.answer);
  EXPECT_FALSE(box.IsOpen());
  EXPECT_TRUE(rig.platform.MessageBoxes().empty()) << "the desktop's box was used";
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxInput, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string n = info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// The box is centred in the window with the default button focused, its
// text on lines of the desktop box's width, the buttons side by side
// under it; a text too long for the window keeps the lines that fit.
TEST(MessageWindowLayout, CentredWithItsButtonsUnderTheText) {
  const TextMetrics metrics{[](std::string_view s) { return 6.0f * static_cast<float>(s.size()); }, 13};
  const ImVec2 window(kWindowWidth, kWindowHeight);
  MessageWindow w;
  w.Open(Box(MsgButtons::YesNoCancel, 2), metrics, window);
  const classic::Box o = w.Outer();
  EXPECT_NEAR(o.x + o.w / 2, kWindowWidth / 2.0f, 1);
  EXPECT_NEAR(o.y + o.h / 2, kWindowHeight / 2.0f, 1);
  ASSERT_EQ(w.ButtonCount(), 3);
  EXPECT_EQ(w.Focus(), 2);
  EXPECT_EQ(w.Button(0).y, w.Button(2).y);
  EXPECT_LT(w.Button(0).x + w.Button(0).w, w.Button(1).x);
  EXPECT_EQ(w.Lines(), std::vector<std::string>{"Field 1 has changed. Save changes ?"});

  plat::MessageBox longBox = Box(MsgButtons::Ok, 0);
  for (int i = 0; i < 200; ++i) longBox.text += "\r\nline " + std::to_string(i);
  w.Open(longBox, metrics, window);
  EXPECT_GE(w.Outer().y, 0);
  EXPECT_LE(w.Outer().y + w.Outer().h, kWindowHeight);
  EXPECT_LT(w.Lines().size(), 200u);
  EXPECT_EQ(w.Serial(), 2u);
}

// Under a box the window is inert: the display, the menus and the other
// handlers wait for the answer.
TEST(MessageWindowModal, NothingUnderTheBoxRunsUntilItIsAnswered) {
  testing::WindowRig rig;
  rig.editor.Form_Load();
  rig.editor.mnuField_Click(1);
  rig.editor.dirty = false;
  const MessageWindow& box = rig.window.MessageBoxWindow();
  bool sawInert = false;
  int step = 0;
  rig.platform.SetYieldHook([&] {
    if (!box.IsOpen()) return;
    switch (step++) {
      case 0:  // a menu key, a press on the display, another handler
        rig.platform.QueueKeyDown('L', plat::kAltMask);
        rig.platform.QueueClick(plat::kLeftButton, 40, 40 + kMenuBarHeight);
        rig.window.Post(ActionKind::Field, 2);
        break;
      case 1:
        sawInert = rig.window.OpenMenu() == -1 && !rig.editor.dirty && rig.editor.fieldNumber == 1;
        [[fallthrough]];
      default: rig.platform.QueueKeyDown(kReturn); break;
    }
  });
  rig.window.Post(ActionKind::About);
  rig.window.RunPending();
  EXPECT_TRUE(sawInert);
  // Once it is answered the queued handler runs: field 2 opens.
  EXPECT_EQ(rig.editor.fieldNumber, 2);
}

// A box asked while the hourglass is up (opening a damaged field) shows the
// normal pointer while it waits for the user; the hourglass comes back
// for the rest of the work and goes with it.
TEST(MessageWindowModal, TheHourglassIsDownWhileABoxWaits) {
  testing::WindowRig rig;
  rig.folder.Write("0f1.fld", "Field 1 - Cut\r\n 4 \r\n---> Trap #0\r\n 100 \r\n");
  rig.editor.Form_Load();
  const MessageWindow& box = rig.window.MessageBoxWindow();
  int busyUnderBox = -1;
  rig.platform.SetYieldHook([&] {
    if (!box.IsOpen()) return;
    busyUnderBox = rig.platform.Cursor().busy;
    rig.platform.QueueKeyDown(kReturn);
  });
  rig.editor.mnuField_Click(1);
  EXPECT_EQ(busyUnderBox, 0);
  EXPECT_FALSE(rig.platform.Cursor().busy);
  EXPECT_EQ(rig.editor.caption, "Field 1 - New Field");
}

// A close request while a box is up answers it as Escape does and then
// closes as ever, with the save question for a changed field; a close
// while that question is up is its Cancel and asks nothing more.
TEST(MessageWindowModal, ACloseRequestAnswersTheBoxThenCloses) {
  testing::WindowRig rig;
  rig.editor.Form_Load();
  rig.editor.mnuField_Click(1);
  rig.editor.optFF_Click(1);
  rig.boxes.ClearLog();
  const MessageWindow& box = rig.window.MessageBoxWindow();
  std::vector<std::string> seen;
  unsigned handled = 0;
  rig.platform.SetYieldHook([&] {
    if (!box.IsOpen() || box.Serial() == handled) return;
    handled = box.Serial();
    seen.push_back(box.Shown().text);
    rig.platform.QueueCloseRequest();
  });
  rig.window.Post(ActionKind::About);
  rig.window.RunPending();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "Pellory Field Editor");
  EXPECT_EQ(seen[1], "Field 1 has changed. Save changes ?");
  EXPECT_FALSE(rig.window.Ended());  // the second close was the question's Cancel
  rig.window.RunPending();
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(rig.editor.dirty);
}

}  // namespace
}  // namespace editor
