/*
 * Routes a window's mouse, key and pad events to a stack of layers and the controls on them, and
 * paints those layers back into the frame. Screen holds pointers to layers it does not own:
 * `layers_` in the order added, plus `modal_` for layers opened with PushModal. While Modal()
 * gives a layer, only that layer is hit-tested, and screen-wide key and pad-button handlers give
 * way to it. A mouse press captures its layer and control until every button pressed with it is
 * up, so moves and releases reach them even off their rect. Presses move keyboard focus, and the
 * focused control hears keys only while FocusHearsKeys holds; the tool tip is painted last, over
 * everything.
 */
#include "platform/ui.h"

#include <algorithm>

namespace plat {

// --- Control -------------------------------------------------------------

void Control::Paint(Surface&, int, int, TextRenderer&) {}

void Control::MouseDown(int button, int shift, float x, float y) {
  if (onMouseDown) onMouseDown(button, shift, x, y);
}

void Control::MouseMove(int button, int shift, float x, float y) {
  if (onMouseMove) onMouseMove(button, shift, x, y);
}

// `onMouseUp` hears every release, but `onClick` fires only for a left-button release that Screen
// found inside the control, so a press dragged off the control and released outside is no click.
void Control::MouseUp(int button, int shift, float x, float y, bool inside) {
  if (onMouseUp) onMouseUp(button, shift, x, y);
  if (inside && button == kLeftButton && onClick) onClick();
}

// --- Label ---------------------------------------------------------------

void Label::SetCaption(std::string_view caption) {
  // An unchanged caption keeps the cached runs, so nothing is rendered again.
  if (caption == caption_) return;
  caption_.assign(caption);
  runValid_ = false;
}

void Label::SetStyle(const TextStyle& style) {
  style_ = style;
  runValid_ = false;
}

// Greedy breaking at blanks: each line takes as many words as fit the
// width; a single word wider than the label gets a line of its own.
void Label::RenderLines(TextRenderer& text) {
  // `runs_` only grows and is reused across calls; `lineCount_` says how many of its runs belong
  // to the current caption.
  lineCount_ = 0;
  std::string_view rest = caption_;
  while (!rest.empty()) {
    // Without wordWrap the whole rest is one line; otherwise WrapCut picks the cut from a test of
    // whether a prefix fits in rect.w pixels.
    std::size_t cut = rest.size();
    if (wordWrap)
      cut = WrapCut(rest, [&](std::string_view start) { return text.MeasureWidth(start, style_) <= rect.w; });
    if (lineCount_ == runs_.size()) runs_.emplace_back();
    text.Render(rest.substr(0, cut), style_, runs_[lineCount_++]);
    // One byte at the cut is dropped before the next line starts; e.g. "ab cd" cut at 2 leaves
    // "cd". A cut at the end empties `rest` and ends the loop.
    rest = cut < rest.size() ? rest.substr(cut + 1) : std::string_view{};
  }
  runValid_ = true;
}

void Label::Paint(Surface& frame, int ox, int oy, TextRenderer& text) {
  const Rect box{ox + rect.x, oy + rect.y, rect.w, rect.h};
  if (!transparent) FillRect(frame, box, backColor);
  // An empty caption paints only the background and renders no runs.
  if (caption_.empty()) return;
  if (!runValid_) RenderLines(text);
  int y = box.y;
  for (std::size_t i = 0; i < lineCount_; ++i) {
    const TextRun& run = runs_[i];
    int x = box.x;
    // For box.w 100 and a run 40 wide, Center gives x = box.x + 30. A run wider than the box gives
    // a negative offset, and the clip trims it.
    if (align == Align::Center) x = box.x + (box.w - run.width) / 2;
    if (align == Align::Right) x = box.x + box.w - run.width;
    // A label with no width or height is clipped to a run-sized rect at its top-left instead of an
    // empty box, so its text still shows.
    const Rect clip = box.w > 0 && box.h > 0 ? box : Rect{box.x, box.y, run.width, run.height};
    TextRenderer::Blend(frame, x, y, run, foreColor, &clip);
    y += run.height;
  }
}

// --- Layer ---------------------------------------------------------------

Layer::Layer(std::string layerName, int width, int height) : name(std::move(layerName)) {
  canvas.Reset(width, height);
  picture_.Reset(width, height);
}

// With `resize`, or when the sizes already match, the picture is taken whole and sets the layer's
// size; otherwise it is copied into a canvas-sized surface at (0, 0), cut off where it is larger.
void Layer::SetPicture(const Surface& picture, bool resize) {
  if (resize || (picture.Width() == canvas.Width() && picture.Height() == canvas.Height())) {
    picture_ = picture;
  } else {
    picture_.Reset(canvas.Width(), canvas.Height());
    BlitCopy(picture_, 0, 0, picture, Rect{0, 0, picture.Width(), picture.Height()});
  }
  hasPicture_ = true;
  // The canvas starts as the picture; Cls later restores it from `picture_`.
  canvas = picture_;
}

void Layer::RemovePicture() {
  picture_.Fill(kBlack);
  canvas.Fill(kBlack);
  hasPicture_ = false;
}

void Layer::Cls() {
  if (canvas.Width() != picture_.Width() || canvas.Height() != picture_.Height()) {
    canvas = picture_;
    return;
  }
  // Copies Width × Height pixels from Data() onward in place, keeping the canvas's storage. This
  // relies on both surfaces storing their pixels contiguously.
  std::copy(picture_.Data(),
            picture_.Data() + static_cast<std::size_t>(picture_.Width()) * picture_.Height(),
            canvas.Data());
}

// --- Screen --------------------------------------------------------------

Screen::Screen(Platform& platform) : platform_(platform) {}

// Layers added later lie above earlier ones, both in Hit and in OnPaint; the layer must outlive
// its place here.
void Screen::AddLayer(Layer& layer) { layers_.push_back(&layer); }

void Screen::Center(Layer& layer) {
  const Size s = platform_.WindowSize();
  // A layer larger than the window gets a negative offset and hangs over both edges equally.
  layer.left = (s.width - layer.Width()) / 2;
  layer.top = (s.height - layer.Height()) / 2;
}

void Screen::PushModal(Layer& layer) {
  // Ends any drag, so the layer beneath hears no more moves. A later release then goes through
  // Hit, which finds the modal layer.
  ReleaseCapture();
  modal_.push_back(&layer);
  layer.visible = true;
}

void Screen::PopModal(Layer& layer) {
  modal_.erase(std::remove(modal_.begin(), modal_.end(), &layer), modal_.end());
  layer.visible = false;
  // Drops capture and focus that belong to the closed layer, so it hears no more drags or keys.
  if (captured_.layer == &layer) ReleaseCapture();
  if (focus_) {
    for (Control* c : layer.controls)
      if (c == focus_) focus_ = nullptr;
  }
}

void Screen::ReleaseCapture() {
  // A null layer is what every handler reads as "nothing captured".
  captured_ = Target{};
  capturedButtons_ = 0;
}

// Searches from the top. With a modal layer open only that layer is searched; otherwise layers go
// from last added to first, and controls from last to first, so later controls win where they
// overlap. A point on a visible layer but on no control gives {layer, nullptr}; a point outside
// every visible layer gives {}.
Screen::Target Screen::Hit(int x, int y) const {
  auto search = [&](Layer* l) -> Target {
    if (!l->visible) return {};
    const int lx = x - l->left, ly = y - l->top;
    if (lx < 0 || ly < 0 || lx >= l->Width() || ly >= l->Height()) return {};
    for (auto it = l->controls.rbegin(); it != l->controls.rend(); ++it) {
      Control* c = *it;
      if (c->visible && c->rect.Contains(lx, ly)) return {l, c};
    }
    return {l, nullptr};
  };
  if (Layer* m = Modal()) return search(m);
  for (auto it = layers_.rbegin(); it != layers_.rend(); ++it) {
    Target t = search(*it);
    if (t.layer) return t;
  }
  return {};
}

namespace {

// A disabled control blocks the pointer outright; it is not passed on to its layer's handler.
bool Usable(Layer* l, Control* c) {
  return l && l->enabled && (!c || c->enabled);
}

}  // namespace

// Modal layers are searched first, and the first layer holding the control is returned.
Layer* Screen::LayerOf(const Control* control) const {
  auto holds = [&](const Layer* l) {
    return std::find(l->controls.begin(), l->controls.end(), control) != l->controls.end();
  };
  for (Layer* l : modal_)
    if (holds(l)) return l;
  for (Layer* l : layers_)
    if (holds(l)) return l;
  return nullptr;
}

// A text box on a hidden screen, or under a modal window, must not take the
// keys typed elsewhere.
bool Screen::FocusHearsKeys() const {
  if (!focus_ || !focus_->enabled || !focus_->visible) return false;
  Layer* l = LayerOf(focus_);
  if (!l || !l->visible || !l->enabled) return false;
  // While a modal layer is open, only a control on that layer hears keys.
  return !Modal() || l == Modal();
}

void Screen::OnMouseMove(int buttons, int shift, int x, int y) {
  pointer_ = {x, y};
  // During capture the captured target hears every move, even outside it, with the buttons
  // recorded since the press rather than the event's `buttons`. Its coordinates may be negative,
  // and hover is not updated.
  if (captured_.layer) {
    Layer* l = captured_.layer;
    if (Control* c = captured_.control) {
      c->MouseMove(capturedButtons_, shift, static_cast<float>(x - l->left - c->rect.x),
                   static_cast<float>(y - l->top - c->rect.y));
    } else if (l->onMouseMove) {
      l->onMouseMove(capturedButtons_, shift, static_cast<float>(x - l->left),
                     static_cast<float>(y - l->top));
    }
    return;
  }
  const Target t = Hit(x, y);
  // A change of hover restarts the tool-tip delay and drops the tip being shown.
  if (t.control != hover_) {
    hover_ = t.control;
    hoverSince_ = platform_.Clock();
    toolTipText_.clear();
  }
  // Hover is still tracked over disabled targets, but they hear no move.
  if (!Usable(t.layer, t.control)) return;
  if (t.control) {
    t.control->MouseMove(buttons, shift, static_cast<float>(x - t.layer->left - t.control->rect.x),
                         static_cast<float>(y - t.layer->top - t.control->rect.y));
  } else if (t.layer->onMouseMove) {
    t.layer->onMouseMove(buttons, shift, static_cast<float>(x - t.layer->left),
                         static_cast<float>(y - t.layer->top));
  }
}

void Screen::OnMouseDown(int button, int shift, int x, int y) {
  pointer_ = {x, y};
  toolTipText_.clear();
  // With hoverSince_ 1e9 clock units ahead, Clock() - hoverSince_ stays below toolTipDelay until a
  // hover change in OnMouseMove or PaintToolTip resets it.
  hoverSince_ = platform_.Clock() + 1e9;  // no tool tip again until the pointer moves on
  Target t = captured_;
  if (t.layer) {
    // Another button while one is held: the captured target hears it too.
    capturedButtons_ |= button;
  } else {
    t = Hit(x, y);
    // A press on nothing or on a disabled target starts no capture, so its release later goes
    // through Hit.
    if (!Usable(t.layer, t.control)) return;
    captured_ = t;
    capturedButtons_ = button;
  }
  if (t.control) {
    // Focus moves only on a press on a control that takes it; a press elsewhere leaves the old
    // focus in place.
    if (t.control->TakesFocus()) focus_ = t.control;
    t.control->MouseDown(button, shift, static_cast<float>(x - t.layer->left - t.control->rect.x),
                         static_cast<float>(y - t.layer->top - t.control->rect.y));
  } else if (t.layer->onMouseDown) {
    t.layer->onMouseDown(button, shift, static_cast<float>(x - t.layer->left),
                         static_cast<float>(y - t.layer->top));
  }
}

void Screen::OnMouseUp(int button, int shift, int x, int y) {
  pointer_ = {x, y};
  if (!captured_.layer) {
    // A release without a press we saw (the press was on nothing, or before
    // a modal window opened): the target under the pointer hears it.
    const Target t = Hit(x, y);
    if (!Usable(t.layer, t.control)) return;
    if (t.control) {
      t.control->MouseUp(button, shift, static_cast<float>(x - t.layer->left - t.control->rect.x),
                         static_cast<float>(y - t.layer->top - t.control->rect.y), false);
    } else if (t.layer->onMouseUp) {
      t.layer->onMouseUp(button, shift, static_cast<float>(x - t.layer->left),
                         static_cast<float>(y - t.layer->top));
    }
    return;
  }
  // A release of a button that is not in the captured mask is dropped.
  if (!(capturedButtons_ & button)) return;
  const Target t = captured_;
  capturedButtons_ &= ~button;
  // Capture ends when the last held button is up: press left, then right, release left, and the
  // target still hears moves until right is released.
  if (capturedButtons_ == 0) ReleaseCapture();
  Layer* l = t.layer;
  if (Control* c = t.control) {
    const int cx = x - l->left - c->rect.x, cy = y - l->top - c->rect.y;
    // `inside` also needs the layer and the control to be visible, so a release over a control
    // hidden during the drag is no click.
    const bool inside = l->visible && c->visible && cx >= 0 && cy >= 0 && cx < c->rect.w && cy < c->rect.h;
    c->MouseUp(button, shift, static_cast<float>(cx), static_cast<float>(cy), inside);
  } else if (l->onMouseUp) {
    l->onMouseUp(button, shift, static_cast<float>(x - l->left), static_cast<float>(y - l->top));
  }
}

void Screen::OnKeyDown(int keyCode, int shift) {
  // A modal layer's handler takes the key instead of the screen's; the focused control may hear it
  // as well.
  if (Layer* m = Modal()) {
    if (m->onKeyDown) m->onKeyDown(keyCode, shift);
  } else if (onKeyDown) {
    onKeyDown(keyCode, shift);
  }
  if (FocusHearsKeys()) focus_->KeyDown(keyCode, shift);
}

void Screen::OnKeyUp(int keyCode, int shift) {
  // Key releases and pad buttons are dropped while a modal layer is open; close requests, pad
  // connection and stick motion always pass.
  if (!Modal() && onKeyUp) onKeyUp(keyCode, shift);
}

void Screen::OnKeyPress(int character) {
  if (Layer* m = Modal()) {
    if (m->onKeyPress) m->onKeyPress(character);
  } else if (onKeyPress) {
    onKeyPress(character);
  }
  if (FocusHearsKeys()) focus_->KeyPress(character);
}

void Screen::OnCloseRequest() {
  if (onCloseRequest) onCloseRequest();
}

void Screen::OnPadConnection(bool connected) {
  if (onPadConnection) onPadConnection(connected);
}

void Screen::OnPadStick(float x, float y) {
  if (onPadStick) onPadStick(x, y);
}

void Screen::OnPadButton(PadButton button, bool down) {
  if (!Modal() && onPadButton) onPadButton(button, down);
}

void Screen::PaintLayer(Surface& frame, Layer& layer) {
  // The border lies one pixel outside the layer's rect on every side.
  if (layer.border)
    DrawRect(frame, Rect{layer.left - 1, layer.top - 1, layer.Width() + 2, layer.Height() + 2}, kBlack);
  // The canvas goes down first; controls then paint over it in list order, matching Hit's rule
  // that later controls lie on top.
  BlitCopy(frame, layer.left, layer.top, layer.canvas, Rect{0, 0, layer.Width(), layer.Height()});
  TextRenderer& text = platform_.Text();
  for (Control* c : layer.controls)
    if (c->visible) c->Paint(frame, layer.left, layer.top, text);
}

void Screen::PaintToolTip(Surface& frame) {
  // The control under the pointer may have gone (a screen hidden by a key,
  // a modal window closed and destroyed) without the pointer moving, so
  // `hover_` is only used once Hit has found it under the pointer again.
  const Target under = Hit(pointer_.x, pointer_.y);
  if (under.control != hover_) {
    hover_ = under.control;
    hoverSince_ = platform_.Clock();
  }
  // No tip while a button is held (capture), over a disabled target, or for a control without tip
  // text.
  if (!hover_ || !Usable(under.layer, hover_) || hover_->toolTip.empty() || captured_.layer) {
    toolTipText_.clear();
    return;
  }
  if (platform_.Clock() - hoverSince_ < toolTipDelay) {
    toolTipText_.clear();
    return;
  }
  TextRenderer& text = platform_.Text();
  // `toolTipRun_` is rendered again only when the tip text changes.
  if (toolTipText_ != hover_->toolTip) {
    toolTipText_ = hover_->toolTip;
    text.Render(toolTipText_, TextStyle{FontFace::Sans, 11}, toolTipRun_);
  }
  // The tip sits 20 px below the pointer. E.g. pointer y 590, frame height 600, box height 18: 610
  // + 18 > 600, so y = 590 − 18 − 4 = 568. x is pulled left so the box ends at the right edge, and
  // goes negative for a tip wider than the frame.
  Rect box{pointer_.x, pointer_.y + 20, toolTipRun_.width + 8, toolTipRun_.height + 4};
  box.x = std::min(box.x, frame.Width() - box.w);
  if (box.y + box.h > frame.Height()) box.y = pointer_.y - box.h - 4;
  FillRect(frame, box, Rgb(255, 255, 225));
  DrawRect(frame, box, kBlack);
  TextRenderer::Blend(frame, box.x + 4, box.y + 2, toolTipRun_, kBlack);
}

namespace {

// True when the layer's rect contains the whole frame.
bool Covers(const Layer& l, const Surface& frame) {
  return l.left <= 0 && l.top <= 0 && l.left + l.Width() >= frame.Width() && l.top + l.Height() >= frame.Height();
}

}  // namespace

// Layers paint bottom to top, the modal ones last. Whatever lies under the
// topmost layer that covers the whole frame is never seen, so painting
// starts there (in play: one copy of the play picture instead of a fill and
// a copy).
void Screen::OnPaint(Surface& frame) {
  // `from` ends as the topmost visible layer covering the frame, and modal layers count as above
  // all others.
  const auto isModal = [this](const Layer* l) { return std::find(modal_.begin(), modal_.end(), l) != modal_.end(); };
  const Layer* from = nullptr;
  for (Layer* l : layers_)
    if (l->visible && !isModal(l) && Covers(*l, frame)) from = l;
  for (Layer* l : modal_)
    if (l->visible && Covers(*l, frame)) from = l;
  // The background fill is needed only when no layer covers the frame.
  if (!from) frame.Fill(background);
  bool painting = from == nullptr;
  for (Layer* l : layers_) {
    // Painting starts at `from`, skipping everything under it. Modal layers are skipped in
    // `layers_` and painted in `modal_` order.
    if (l == from) painting = true;
    if (painting && l->visible && !isModal(l)) PaintLayer(frame, *l);
  }
  for (Layer* l : modal_) {
    if (l == from) painting = true;
    if (painting && l->visible) PaintLayer(frame, *l);
  }
  PaintToolTip(frame);
}

}  // namespace plat
