/*
 * Lists a box's buttons: OK alone, or Yes and No, plus Cancel for YesNoCancel.
 */
#include <algorithm>

#include "platform/platform.h"

namespace plat {

MessageBoxButtons ButtonsOf(const MessageBox& box) {
  MessageBoxButtons b;
  auto add = [&b](MsgAnswer a, const char* caption) {
    b.answers[b.count] = a;
    b.captions[b.count++] = caption;
  };
  if (box.buttons == MsgButtons::Ok) {
    add(MsgAnswer::Ok, "OK");
  } else {
    add(MsgAnswer::Yes, "Yes");
    add(MsgAnswer::No, "No");
    if (box.buttons == MsgButtons::YesNoCancel) add(MsgAnswer::Cancel, "Cancel");
  }
  // count is at least 1; a default of 5 on Yes/No becomes 1.
  b.defaultButton = std::clamp(box.defaultButton, 0, b.count - 1);
  return b;
}

}  // namespace plat
