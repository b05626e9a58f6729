// Test helper: answers the editor window's own message boxes from a script
// and logs them, as plat::HeadlessPlatform does for the desktop's boxes.
// Poll() (from the platform's yield hook) gives a box that opened since the
// last poll its next scripted answer the way a user would: Enter for the
// focused button, Escape for the last, a click on any other. With no answer
// queued a box gets Enter, its default.
#pragma once

#include <cmath>
#include <deque>
#include <vector>

#include "editor/editor_window.h"
#include "editor/test_folder.h"
#include "platform/headless.h"

namespace editor::testing {

class BoxScript {
 public:
  // `scale`: the window's, window px per form px.
  BoxScript(plat::HeadlessPlatform& platform, const EditorWindow& window, float scale = 1)
      : platform_(platform), window_(window), scale_(scale) {}

  void QueueAnswer(plat::MsgAnswer answer) { answers_.push_back(answer); }
  const std::vector<plat::MessageBox>& Shown() const { return shown_; }
  void ClearLog() { shown_.clear(); }

  void Poll() {
    const MessageWindow& box = window_.MessageBoxWindow();
    if (!box.IsOpen() || box.Serial() == answered_) return;
    answered_ = box.Serial();
    shown_.push_back(box.Shown());
    const int button = ButtonFor(box);
    if (button < 0 || button == box.Focus()) {
      platform_.QueueKeyDown(plat::key::kReturn);
    } else if (button == box.ButtonCount() - 1) {
      platform_.QueueKeyDown(plat::key::kEscape);
    } else {
      const classic::Box& b = box.Button(button);
      platform_.QueueClick(plat::kLeftButton, static_cast<int>(std::floor((b.x + b.w / 2) * scale_)),
                           static_cast<int>(std::floor((b.y + b.h / 2) * scale_)));
    }
  }

 private:
  // The button of the next scripted answer; -1 for none.
  int ButtonFor(const MessageWindow& box) {
    if (answers_.empty()) return -1;
    const plat::MsgAnswer want = answers_.front();
    answers_.pop_front();
    const plat::MessageBoxButtons set = plat::ButtonsOf(box.Shown());
    for (int i = 0; i < set.count; ++i)
      if (set.answers[i] == want) return i;
    return -1;
  }

  plat::HeadlessPlatform& platform_;
  const EditorWindow& window_;
  float scale_;
  std::deque<plat::MsgAnswer> answers_;
  std::vector<plat::MessageBox> shown_;
  unsigned answered_ = 0;
};

// The headless editor in its window, without a UI: the credits dialog and
// the window's boxes answered from their scripts.
struct WindowRig : EditorRig {
  EditorWindow window;
  BoxScript boxes;
  explicit WindowRig(float scale = 1) : window(platform, editor, nullptr, scale), boxes(platform, window, scale) {
    platform.SetYieldHook([this] {
      AnswerCredits();
      boxes.Poll();
    });
  }
};

}  // namespace editor::testing
