// The Screen's focus: moving through the navigated layer's controls with
// the arrows, Tab and the pad, pressing them with Enter or A, the layer's
// way back with Escape or B, and the ring round the focused control.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "gui/ui.h"

namespace plat {

namespace {

bool Usable(const Control* c) { return c->visible && c->enabled && c->Focusable(); }

bool HasFocusable(const Layer& l) {
  return std::any_of(l.controls.begin(), l.controls.end(), [](const Control* c) { return Usable(c); });
}

bool IsArrow(int k) { return k == key::kLeft || k == key::kRight || k == key::kUp || k == key::kDown; }

int KeyOf(PadButton b) {
  switch (b) {
    case PadButton::DpadUp: return key::kUp;
    case PadButton::DpadDown: return key::kDown;
    case PadButton::DpadLeft: return key::kLeft;
    case PadButton::DpadRight: return key::kRight;
    case PadButton::A: return key::kReturn;
    case PadButton::B: return key::kEscape;
    default: return 0;
  }
}

// Centre coordinates, doubled so that they stay whole.
int MidX(const Rect& r) { return 2 * r.x + r.w; }
int MidY(const Rect& r) { return 2 * r.y + r.h; }

// Gap between the spans [a0, a0 + al) and [b0, b0 + bl); 0 when they meet.
int Gap(int a0, int al, int b0, int bl) { return std::max({0, b0 - (a0 + al), a0 - (b0 + bl)}); }
bool Overlap(int a0, int al, int b0, int bl) { return a0 < b0 + bl && b0 < a0 + al; }

}  // namespace

Layer* Screen::TopLayer() const {
  Layer* top = Modal();
  for (auto it = layers_.rbegin(); !top && it != layers_.rend(); ++it)
    if ((*it)->visible && !IsModal(*it)) top = *it;
  return top;
}

Layer* Screen::NavLayer() const {
  Layer* top = TopLayer();
  return top && top->visible && top->enabled && !top->holdsNavigation && HasFocusable(*top) ? top : nullptr;
}

bool Screen::FocusOn(const Layer* layer) const {
  return focus_ && layer && Usable(focus_) &&
         std::find(layer->controls.begin(), layer->controls.end(), focus_) != layer->controls.end();
}

Control* Screen::RingShowing() const {
  if (!ringShown_) return nullptr;
  Layer* l = NavLayer();
  return FocusOn(l) ? focus_ : nullptr;
}

Control* Screen::FirstOn(Layer& layer) {
  if (layer.focused && Usable(layer.focused) &&
      std::find(layer.controls.begin(), layer.controls.end(), layer.focused) != layer.controls.end())
    return layer.focused;
  return NextInOrder(layer, false);
}

void Screen::MoveFocus(Layer& layer, Control* to) {
  if (!to) return;
  const bool moved = to != focus_;
  focus_ = layer.focused = to;
  if (moved && to->onGotFocus) to->onGotFocus();
}

// Tab's order: the layer's own, or by rows (controls whose heights overlap
// the first of a row belong to it), each left to right. From a control that
// is not in it (or none), the first (or, backward, the last).
Control* Screen::NextInOrder(Layer& layer, bool backward) {
  order_.clear();
  for (Control* c : layer.focusOrder.empty() ? layer.controls : layer.focusOrder)
    if (Usable(c)) order_.push_back(c);
  if (order_.empty()) return nullptr;
  if (layer.focusOrder.empty()) {
    std::stable_sort(order_.begin(), order_.end(),
                     [](const Control* a, const Control* b) { return a->FocusRect().y < b->FocusRect().y; });
    for (auto row = order_.begin(); row != order_.end();) {
      const Rect first = (*row)->FocusRect();
      const auto end = std::find_if(row, order_.end(), [&](const Control* c) { return c->FocusRect().y >= first.y + std::max(first.h, 1); });
      std::stable_sort(row, end, [](const Control* a, const Control* b) { return a->FocusRect().x < b->FocusRect().x; });
      row = end;
    }
  }
  const auto at = std::find(order_.begin(), order_.end(), FocusOn(&layer) ? focus_ : nullptr);
  const auto n = static_cast<long>(order_.size());
  if (at == order_.end()) return backward ? order_.back() : order_.front();
  const long i = (at - order_.begin() + (backward ? n - 1 : 1)) % n;
  return order_[static_cast<std::size_t>(i)];
}

// The nearest control whose middle lies that way. Those level with the
// focused one (their extent across the way overlaps its own: the same row
// or column) come first; among either kind the one with the least
// 13 x gap^2 + offset^2 wins, the gap measured from edge to edge along the
// way and the offset between the middles across it.
Control* Screen::Nearest(const Layer& layer, int keyCode) const {
  const Rect from = focus_->FocusRect();
  const bool across = keyCode == key::kLeft || keyCode == key::kRight;
  const bool less = keyCode == key::kLeft || keyCode == key::kUp;
  Control* best = nullptr;
  long long bestScore = LLONG_MAX;
  for (Control* c : layer.controls) {
    if (c == focus_ || !Usable(c)) continue;
    const Rect r = c->FocusRect();
    const int ahead = across ? MidX(r) - MidX(from) : MidY(r) - MidY(from);
    if (less ? ahead >= 0 : ahead <= 0) continue;
    const long long gap = across ? Gap(from.x, from.w, r.x, r.w) : Gap(from.y, from.h, r.y, r.h);
    const long long off = std::abs(across ? MidY(r) - MidY(from) : MidX(r) - MidX(from)) / 2;
    const bool level = across ? Overlap(from.y, from.h, r.y, r.h) : Overlap(from.x, from.w, r.x, r.w);
    const long long score = (level ? 0 : 1LL << 50) + 13 * gap * gap + off * off;
    if (score < bestScore) bestScore = score, best = c;
  }
  return best;
}

bool Screen::Navigate(int keyCode, int shift, bool fromPad) {
  const bool press = keyCode == key::kReturn || keyCode == key::kSpace;
  if (!IsArrow(keyCode) && keyCode != key::kTab && !press && keyCode != key::kEscape) return false;
  Layer* layer = NavLayer();
  if (!layer) return false;
  SyncRing();
  const bool focused = FocusOn(layer);
  // The focused control's own keys: those it takes while navigated, or,
  // before the ring shows, every key of a control that a click focused.
  if (focused && keyCode != key::kTab &&
      (focus_->TakesKey(keyCode, shift) || (!ringShown_ && !fromPad && keyCode != key::kEscape && focus_->TakesFocus()))) {
    ringShown_ = ringShown_ || fromPad;
    return false;
  }
  if (keyCode == key::kEscape) {
    if (!layer->onBack) return false;
    layer->onBack();
    return true;
  }
  const bool wasShown = ringShown_;
  ringShown_ = true;
  if (!focused || !wasShown) {
    // The first key only shows where the focus is (Tab moves on at once).
    MoveFocus(*layer, focused ? focus_ : FirstOn(*layer));
    if (keyCode != key::kTab || !focused) return true;
  }
  if (press) {
    focus_->Press();
  } else if (keyCode == key::kTab) {
    MoveFocus(*layer, NextInOrder(*layer, (shift & kShiftMask) != 0));
  } else {
    MoveFocus(*layer, Nearest(*layer, keyCode));
  }
  return true;
}

void Screen::PadNavigate(PadButton button) {
  const int keyCode = KeyOf(button);
  if (Navigate(keyCode, kPadMask, true)) return;
  // The focused control's own key (an open list's, a slider's).
  if (FocusOn(NavLayer())) focus_->KeyDown(keyCode, kPadMask);
}

// While the ring shows, a layer newly navigated (a screen shown, a window
// closed) shows it at once on the control it had last, or its first.
void Screen::SyncRing() {
  if (!ringShown_) return;
  Layer* l = NavLayer();
  if (l && !FocusOn(l)) focus_ = l->focused = FirstOn(*l);
}

namespace {

// Whether the ground along the top and bottom of `ring` is light, on the
// whole (0..255 luma above the middle).
bool LightGround(const Surface& frame, const Rect& ring) {
  long sum = 0, n = 0;
  for (const int y : {ring.y, ring.y + ring.h - 1}) {
    if (y < 0 || y >= frame.Height()) continue;
    const Pixel* row = frame.Row(y);
    for (int x = std::max(ring.x, 0); x < std::min(ring.x + ring.w, frame.Width()); ++x, ++n)
      sum += (3 * ((row[x] >> 16) & 255) + 6 * ((row[x] >> 8) & 255) + (row[x] & 255)) / 10;
  }
  return n > 0 && sum / n > 127;
}

}  // namespace

// Two pixels of the ring's colour just outside the control and one of the
// edge's outside that (swapped on a light ground); clipped to the frame.
void Screen::PaintFocusRing(Surface& frame) {
  ringPainted_ = {};
  Control* c = RingShowing();
  if (!c) return;
  const Layer* l = LayerOf(c);
  const Rect r = c->FocusRect();
  const Rect box{l->left + r.x, l->top + r.y, r.w, r.h};
  ringPainted_ = {box.x - 3, box.y - 3, box.w + 6, box.h + 6};
  const bool light = LightGround(frame, {box.x - 2, box.y - 2, box.w + 4, box.h + 4});
  const Pixel ring = light ? focusRingEdge : focusRing, edge = light ? focusRing : focusRingEdge;
  DrawRect(frame, ringPainted_, edge);
  DrawRect(frame, {box.x - 2, box.y - 2, box.w + 4, box.h + 4}, ring);
  DrawRect(frame, {box.x - 1, box.y - 1, box.w + 2, box.h + 2}, ring);
}

}  // namespace plat
