#include "gui/ui.h"

#include <algorithm>

#include "formats/text_wrap.h"

namespace plat {

// --- Control -------------------------------------------------------------

void Control::Paint(Surface&, int, int, TextRenderer&) {}

void Control::MouseDown(int button, int shift, float x, float y) {
  if (onMouseDown) onMouseDown(button, shift, x, y);
}

void Control::MouseMove(int button, int shift, float x, float y) {
  if (onMouseMove) onMouseMove(button, shift, x, y);
}

void Control::MouseUp(int button, int shift, float x, float y, bool inside) {
  if (onMouseUp) onMouseUp(button, shift, x, y);
  if (inside && button == kLeftButton && onClick) onClick();
}

void Control::Press() {
  const float x = static_cast<float>(rect.w / 2), y = static_cast<float>(rect.h / 2);
  MouseDown(kLeftButton, 0, x, y);
  MouseUp(kLeftButton, 0, x, y, true);
}

// --- CaptionedControl ----------------------------------------------------

void CaptionedControl::SetCaption(std::string_view caption) {
  if (caption == caption_) return;
  caption_.assign(caption);
  runValid_ = false;
  ++revision_;
}

void CaptionedControl::SetStyle(const TextStyle& style) {
  style_ = style;
  runValid_ = false;
  ++revision_;
}

// --- Label ---------------------------------------------------------------

// Greedy breaking at blanks: each line takes as many words as fit the
// width; a single word wider than the label gets a line of its own.
void Label::RenderLines(TextRenderer& text) {
  lineCount_ = 0;
  WrapText(
      caption_, kLabelWrap,
      [&](std::string_view start) { return !wordWrap || text.MeasureWidth(start, style_) <= rect.w - indent; },
      [&](std::string_view line) {
        if (lineCount_ == runs_.size()) runs_.emplace_back();
        text.Render(line, style_, runs_[lineCount_++]);
      });
  runValid_ = true;
}

void Label::Paint(Surface& frame, int ox, int oy, TextRenderer& text) {
  RecordLook();
  const Rect box{ox + rect.x, oy + rect.y, rect.w, rect.h};
  if (!transparent) FillRect(frame, box, backColor);
  if (caption_.empty()) return;
  if (!runValid_) RenderLines(text);
  int y = box.y;
  for (std::size_t i = 0; i < lineCount_; ++i) {
    const TextRun& run = runs_[i];
    int x = box.x + indent;
    if (align == Align::Center) x = box.x + (box.w - run.width) / 2;
    if (align == Align::Right) x = box.x + box.w - indent - run.width;
    const Rect clip = box.w > 0 && box.h > 0 ? box : Rect{box.x, box.y, run.width, run.height};
    TextRenderer::Blend(frame, x, y, run, foreColor, &clip);
    y += run.height;
  }
}

// --- Layer ---------------------------------------------------------------

Layer::Layer(std::string layerName, int width, int height) : name(std::move(layerName)) {
  canvas_.Reset(width, height);
  picture_.Reset(width, height);
}

void Layer::SetPicture(const Surface& picture, bool resize) {
  if (resize || (picture.Width() == canvas_.Width() && picture.Height() == canvas_.Height())) {
    picture_ = picture;
  } else {
    picture_.Reset(canvas_.Width(), canvas_.Height());
    BlitCopy(picture_, 0, 0, picture, Rect{0, 0, picture.Width(), picture.Height()});
  }
  hasPicture_ = true;
  canvas_ = picture_;
  Changed({0, 0, Width(), Height()});
}

void Layer::RemovePicture() {
  picture_.Fill(kBlack);
  canvas_.Fill(kBlack);
  hasPicture_ = false;
  Changed({0, 0, Width(), Height()});
}

void Layer::Cls() {
  if (canvas_.Width() != picture_.Width() || canvas_.Height() != picture_.Height()) {
    canvas_ = picture_;
  } else {
    std::copy(picture_.Data(),
              picture_.Data() + static_cast<std::size_t>(picture_.Width()) * picture_.Height(),
              canvas_.Data());
  }
  Changed({0, 0, Width(), Height()});
}

void Layer::Changed(const Rect& r) { changed_ = Bounds(changed_, Intersection(r, {0, 0, Width(), Height()})); }

Rect Layer::TakeChanges() {
  const Rect r = changed_;
  changed_ = {};
  return r;
}

// --- Screen --------------------------------------------------------------

Screen::Screen(Platform& platform) : platform_(platform) {}

void Screen::AddLayer(Layer& layer) { layers_.push_back(&layer); }

void Screen::Center(Layer& layer) {
  const Size s = platform_.WindowSize();
  layer.left = (s.width - layer.Width()) / 2;
  layer.top = (s.height - layer.Height()) / 2;
}

void Screen::PushModal(Layer& layer) {
  ReleaseCapture();
  modal_.push_back(&layer);
  layer.visible = true;
}

void Screen::PopModal(Layer& layer) {
  modal_.erase(std::remove(modal_.begin(), modal_.end(), &layer), modal_.end());
  layer.visible = false;
  if (captured_.layer == &layer) ReleaseCapture();
  if (focus_) {
    for (Control* c : layer.controls)
      if (c == focus_) focus_ = nullptr;
  }
}

void Screen::SetFocus(Control* control) {
  focus_ = control;
  if (Layer* l = control ? LayerOf(control) : nullptr) l->focused = control;
}

void Screen::ReleaseCapture() {
  captured_ = Target{};
  capturedButtons_ = 0;
}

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

bool Usable(Layer* l, Control* c) {
  return l && l->enabled && (!c || c->enabled);
}

}  // namespace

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
  return !Modal() || l == Modal();
}

void Screen::OnMouseMove(int buttons, int shift, int x, int y) {
  pointer_ = {x, y};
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
  if (t.control != hover_) {
    hover_ = t.control;
    hoverSince_ = platform_.Clock();
    toolTipText_.clear();
  }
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
  ringShown_ = false;  // the mouse is in use: no ring until the keys or the pad move on
  toolTipText_.clear();
  hoverSince_ = platform_.Clock() + 1e9;  // no tool tip again until the pointer moves on
  Target t = captured_;
  if (t.layer) {
    // Another button while one is held: the captured target hears it too.
    capturedButtons_ |= button;
  } else {
    t = Hit(x, y);
    if (!Usable(t.layer, t.control)) return;
    captured_ = t;
    capturedButtons_ = button;
  }
  if (t.control) {
    if (t.control->TakesFocus()) focus_ = t.layer->focused = t.control;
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
  if (!(capturedButtons_ & button)) return;
  const Target t = captured_;
  capturedButtons_ &= ~button;
  if (capturedButtons_ == 0) ReleaseCapture();
  Layer* l = t.layer;
  if (Control* c = t.control) {
    const int cx = x - l->left - c->rect.x, cy = y - l->top - c->rect.y;
    const bool inside = l->visible && c->visible && cx >= 0 && cy >= 0 && cx < c->rect.w && cy < c->rect.h;
    c->MouseUp(button, shift, static_cast<float>(cx), static_cast<float>(cy), inside);
  } else if (l->onMouseUp) {
    l->onMouseUp(button, shift, static_cast<float>(x - l->left), static_cast<float>(y - l->top));
  }
}

void Screen::OnKeyDown(int keyCode, int shift) {
  // Read before the handlers run: the key that ends a hold is still held.
  const Layer* top = TopLayer();
  const bool held = top && top->holdsNavigation;
  if (Layer* m = Modal()) {
    if (m->onKeyDown) m->onKeyDown(keyCode, shift);
  } else if (onKeyDown) {
    onKeyDown(keyCode, shift);
  }
  if (held) return;
  if (Navigate(keyCode, shift, false)) return;
  if (FocusHearsKeys()) focus_->KeyDown(keyCode, shift);
}

void Screen::OnKeyUp(int keyCode, int shift) {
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
  const auto step = stickSteps_.Feed(x, y);
  if (step && NavLayer()) PadNavigate(*step);
}

namespace {

bool Navigates(PadButton b) {
  switch (b) {
    case PadButton::A: case PadButton::B:
    case PadButton::DpadUp: case PadButton::DpadDown: case PadButton::DpadLeft: case PadButton::DpadRight:
      return true;
    default:
      return false;
  }
}

}  // namespace

void Screen::OnPadButton(PadButton button, bool down) {
  if (Navigates(button) && NavLayer()) {
    if (down) PadNavigate(button);
    return;
  }
  if (!Modal() && onPadButton) onPadButton(button, down);
}

void Screen::PaintLayer(Surface& frame, Layer& layer) {
  if (layer.border)
    DrawRect(frame, Rect{layer.left - 1, layer.top - 1, layer.Width() + 2, layer.Height() + 2}, kBlack);
  BlitCopy(frame, layer.left, layer.top, layer.Pixels(), Rect{0, 0, layer.Width(), layer.Height()});
  TextRenderer& text = platform_.Text();
  for (Control* c : layer.controls)
    if (c->visible) c->Paint(frame, layer.left, layer.top, text);
}

bool Screen::UpdateToolTip() {
  // The control under the pointer may have gone (a screen hidden by a key,
  // a modal window closed and destroyed) without the pointer moving, so
  // `hover_` is only used once Hit has found it under the pointer again.
  const Target under = Hit(pointer_.x, pointer_.y);
  if (under.control != hover_) {
    hover_ = under.control;
    hoverSince_ = platform_.Clock();
  }
  if (!hover_ || !Usable(under.layer, hover_) || hover_->toolTip.empty() || captured_.layer ||
      platform_.Clock() - hoverSince_ < toolTipDelay) {
    toolTipText_.clear();
    return false;
  }
  if (toolTipText_ != hover_->toolTip) {
    toolTipText_ = hover_->toolTip;
    platform_.Text().Render(toolTipText_, TextStyle{FontFace::Sans, 11}, toolTipRun_);
  }
  return true;
}

// Below the pointer, as the desktop places tips, unless that covers another
// control of the screen the pointer is on (a button beside the one pointed
// at): then above it, or either way off to its left; the first place that
// covers none and stays in the frame.
Rect Screen::ToolTipPlace(const Surface& frame) const {
  const int w = toolTipRun_.width + 8, h = toolTipRun_.height + 4;
  const int right = std::min(pointer_.x, frame.Width() - w), left = std::max(0, pointer_.x - w);
  const int below = pointer_.y + 20, above = std::max(0, pointer_.y - h - 4);
  const Rect places[] = {{right, below, w, h}, {right, above, w, h}, {left, below, w, h}, {left, above, w, h}};
  const Layer* layer = Hit(pointer_.x, pointer_.y).layer;
  const auto coversAControl = [&](const Rect& box) {
    if (!layer) return false;
    for (const Control* c : layer->controls) {
      const Rect r{c->rect.x + layer->left, c->rect.y + layer->top, c->rect.w, c->rect.h};
      if (c != hover_ && c->visible && c->enabled && !Intersection(r, box).Empty()) return true;
    }
    return false;
  };
  for (const Rect& box : places)
    if (box.y + h <= frame.Height() && !coversAControl(box)) return box;
  return places[below + h <= frame.Height() ? 0 : 1];
}

void Screen::PaintToolTip(Surface& frame) {
  if (!UpdateToolTip()) return;
  const Rect box = toolTipPlace_ = ToolTipPlace(frame);
  FillRect(frame, box, Rgb(255, 255, 225));
  DrawRect(frame, box, kBlack);
  TextRenderer::Blend(frame, box.x + 4, box.y + 2, toolTipRun_, kBlack);
}

namespace {

bool Covers(const Layer& l, const Surface& frame) {
  return l.left <= 0 && l.top <= 0 && l.left + l.Width() >= frame.Width() && l.top + l.Height() >= frame.Height();
}

}  // namespace

bool Screen::IsModal(const Layer* layer) const {
  return std::find(modal_.begin(), modal_.end(), layer) != modal_.end();
}

const Layer* Screen::TopCovering(const Surface& frame) const {
  const Layer* from = nullptr;
  for (Layer* l : layers_)
    if (l->visible && !IsModal(l) && Covers(*l, frame)) from = l;
  for (Layer* l : modal_)
    if (l->visible && Covers(*l, frame)) from = l;
  return from;
}

Layer* Screen::SoleLayer(const Surface& frame) const {
  const Layer* from = TopCovering(frame);
  if (!from) return nullptr;
  Layer* sole = nullptr;
  int painted = 0;
  bool painting = false;
  for (Layer* l : layers_) {
    painting = painting || l == from;
    if (painting && l->visible && !IsModal(l)) ++painted, sole = l;
  }
  for (Layer* l : modal_) {
    painting = painting || l == from;
    if (painting && l->visible) ++painted, sole = l;
  }
  return painted == 1 ? sole : nullptr;
}

// Layers paint bottom to top, the modal ones last. Whatever lies under the
// topmost layer that covers the whole frame is never seen, so painting
// starts there (in play: one copy of the play picture instead of a fill and
// a copy).
void Screen::OnPaint(Surface& frame) {
  SyncRing();
  const Layer* from = TopCovering(frame);
  if (!from) frame.Fill(background);
  bool painting = from == nullptr;
  for (Layer* l : layers_) {
    if (l == from) painting = true;
    if (painting && l->visible && !IsModal(l)) PaintLayer(frame, *l);
  }
  for (Layer* l : modal_) {
    if (l == from) painting = true;
    if (painting && l->visible) PaintLayer(frame, *l);
  }
  PaintFocusRing(frame);
  PaintToolTip(frame);
  // Everything shows as it is now.
  for (Layer* l : layers_) l->TakeChanges();
  for (Layer* l : modal_) l->TakeChanges();
  const Layer* sole = toolTipText_.empty() ? SoleLayer(frame) : nullptr;
  shown_ = {sole, sole ? Rect{sole->left, sole->top, sole->Width(), sole->Height()} : Rect{},
            {frame.Width(), frame.Height()}};
}

namespace {

// A label that paints inside its rectangle (a caption on an empty one
// spills over it), and that is all the layer holds.
bool OnlyBoundedLabels(const Layer& layer) {
  for (const Control* c : layer.controls) {
    const auto* label = dynamic_cast<const Label*>(c);
    if (!label || (label->rect.Empty() && !label->Caption().empty())) return false;
  }
  return true;
}

bool Meet(const Rect& a, const Rect& b) { return !Intersection(a, b).Empty(); }

}  // namespace

bool Screen::OnRepaint(Surface& frame, ChangedRects& changed) {
  SyncRing();
  Layer* sole = SoleLayer(frame);
  const bool same = sole && sole == shown_.sole && shown_.frame.width == frame.Width() &&
                    shown_.frame.height == frame.Height() &&
                    shown_.place == Rect{sole->left, sole->top, sole->Width(), sole->Height()} &&
                    OnlyBoundedLabels(*sole);
  if (!same || UpdateToolTip() || RingShowing() || !ringPainted_.Empty()) {
    OnPaint(frame);
    return false;
  }
  // Of what was drawn, only what differs from the frame goes in (a view
  // drawn again the same costs a comparison and nothing for the window to
  // do); the labels on what was drawn paint again over it.
  const Rect drawn = sole->TakeChanges();
  const Rect part = DifferingPart(sole->Pixels(), frame, drawn, {sole->left, sole->top});
  if (!part.Empty()) BlitCopy(frame, sole->left + part.x, sole->top + part.y, sole->Pixels(), part);
  changed.Add({sole->left + part.x, sole->top + part.y, part.w, part.h});
  RepaintLabels(frame, *sole, drawn, changed);
  return true;
}

// The labels that look different, or lie on the canvas's changed part or on
// another label repainted, get the canvas back under where they were and
// are, then paint again in their order.
void Screen::RepaintLabels(Surface& frame, Layer& layer, const Rect& canvasChanged, ChangedRects& changed) {
  const std::size_t n = layer.controls.size();
  repaint_.assign(n, 0);
  const auto label = [&layer](std::size_t i) { return static_cast<Label*>(layer.controls[i]); };
  const auto meets = [&](std::size_t i, const Rect& r) { return Meet(label(i)->rect, r) || Meet(label(i)->RecordedRect(), r); };
  for (std::size_t i = 0; i < n; ++i) repaint_[i] = !label(i)->LooksAsRecorded() || meets(i, canvasChanged);
  for (bool more = true; more;) {
    more = false;
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = 0; j < n && !repaint_[i]; ++j)
        if (repaint_[j] && (meets(i, label(j)->rect) || meets(i, label(j)->RecordedRect()))) repaint_[i] = more = true;
  }
  const Point o{layer.left, layer.top};
  for (std::size_t i = 0; i < n; ++i) {
    if (!repaint_[i]) continue;
    for (const Rect& r : {label(i)->RecordedRect(), label(i)->rect}) {
      const Rect part = Intersection(r, {0, 0, layer.Width(), layer.Height()});
      if (part.Empty()) continue;
      BlitCopy(frame, o.x + part.x, o.y + part.y, layer.Pixels(), part);
      changed.Add({o.x + part.x, o.y + part.y, part.w, part.h});
    }
  }
  TextRenderer& text = platform_.Text();
  for (std::size_t i = 0; i < n; ++i) {
    if (!repaint_[i]) continue;
    if (label(i)->visible)
      label(i)->Paint(frame, o.x, o.y, text);
    else
      label(i)->RecordLook();
  }
}

}  // namespace plat
