// Check boxes and option buttons.
#include <algorithm>

#include "gui/widgets.h"
#include "gui/widgets_draw.h"

namespace plat {

namespace {

constexpr int kMarkSize = 13;  // the drawn box or circle, when there is no picture

}  // namespace

void Toggle::SetValue(int value) {
  // Any nonzero value is stored as 1.
  value_ = value != 0 ? 1 : 0;
  // The program's choice clears the other options of the group through Chose. No handler runs, and
  // setting 0 leaves the group alone.
  if (value_ == 1 && kind_ == Kind::Option && group_ != nullptr) group_->Chose(*this);
}

void Toggle::MouseUp(int button, int shift, float x, float y, bool inside) {
  bool acted = false;
  // Only a left release inside acts. A check box flips. An option turns on only if it is off, but
  // it still counts as acted, so onClick runs again. The value changes before onMouseUp and
  // onClick, so both see the new state. A release outside runs nothing.
  if (inside && button == kLeftButton) {
    if (kind_ == Kind::Check) {
      value_ = 1 - value_;
    } else if (value_ == 0) {
      value_ = 1;
      if (group_ != nullptr) group_->Chose(*this);
    }
    acted = true;
  }
  if (inside && onMouseUp) onMouseUp(button, shift, x, y);
  if (acted && onClick) onClick();
}

void Toggle::PaintMark(Surface& frame, int x, int y) {
  const Surface* pic = value_ ? pressedPicture : plainPicture;
  if (pic != nullptr && !pic->Empty()) {
    BlitCopy(frame, x, y, *pic, Rect{0, 0, pic->Width(), pic->Height()});
    if (!enabled) widgets::Dim(frame, Rect{x, y, pic->Width(), pic->Height()}, palette.face);
    return;
  }
  const int my = y + (rect.h - kMarkSize) / 2;
  const Pixel ink = enabled ? foreColor : palette.disabledText;
  if (kind_ == Kind::Check) {
    const Rect box{x, my, kMarkSize, kMarkSize};
    if (transparent) FillRect(frame, box, palette.field);
    DrawRect(frame, box, ink);
    if (value_) {  // a tick
      DrawLine(frame, x + 3, my + 6, x + 5, my + 9, ink, 2);
      DrawLine(frame, x + 5, my + 9, x + 10, my + 3, ink, 2);
    }
    return;
  }
  // The option's circle has radius 6, and its dot has radius 3.
  const int r = kMarkSize / 2;
  if (transparent) FillCircle(frame, x + r, my + r, r, palette.field);
  DrawCircle(frame, x + r, my + r, r, ink);
  if (value_) FillCircle(frame, x + r, my + r, r - 3, ink);
}

void Toggle::Paint(Surface& frame, int ox, int oy, TextRenderer& text) {
  const Rect box{ox + rect.x, oy + rect.y, rect.w, rect.h};
  if (!transparent) FillRect(frame, box, backColor);
  int textX = box.x;
  if (showMark) {
    PaintMark(frame, box.x, box.y);
    // The caption starts 5 px after the mark. The width comes from the plain picture even while
    // the pressed one shows, or from kMarkSize: 13 + 5 = 18 px.
    const Surface* pic = plainPicture;
    textX += (pic != nullptr && !pic->Empty() ? pic->Width() : kMarkSize) + 5;
  }
  if (caption_.empty()) return;
  // The caption is rendered once and reused until runValid_ is cleared.
  if (!runValid_) {
    text.Render(caption_, style_, run_);
    runValid_ = true;
  }
  const int textY = box.y + (box.h - run_.height) / 2;
  if (run_.width > 0) TextRenderer::Blend(frame, textX, textY, run_, enabled ? foreColor : palette.disabledText, &box);
}

// --- ToggleGroup -------------------------------------------------------------

void ToggleGroup::Add(Toggle& toggle) {
  // The toggle keeps only the group it was added to last.
  toggle.group_ = this;
  members_.push_back(&toggle);
}

int ToggleGroup::SelectedIndex() const {
  // Returns the first member whose value is 1, or -1 if none is.
  for (std::size_t i = 0; i < members_.size(); ++i)
    if (members_[i]->Value() == 1) return static_cast<int>(i);
  return -1;
}

void ToggleGroup::Select(int index) {
  // Sets values directly and runs no handler. An index outside the members, such as -1, clears
  // them all.
  for (std::size_t i = 0; i < members_.size(); ++i)
    members_[i]->value_ = static_cast<int>(i) == index ? 1 : 0;
}

void ToggleGroup::Chose(Toggle& chosen) {
  // Only clears the others; the caller has already set the chosen one.
  for (Toggle* t : members_)
    if (t != &chosen) t->value_ = 0;
}

}  // namespace plat
