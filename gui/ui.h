// The game's small window toolkit, drawn in software: layers (picture boxes
// with a picture and a drawing over it), controls laid over them (labels,
// click areas and the widgets built on Control), and the Screen that
// composes the visible layers into the window and routes mouse and key
// events to them.
//
// Routing rules:
// - A modal layer, while one is pushed, takes every mouse and key event.
// - Otherwise mouse events go to the topmost visible layer under the pointer
//   and there to its topmost visible control under the pointer, else to the
//   layer itself. A disabled layer or control takes nothing.
// - A press captures: moves and the release go to the pressed target until
//   the release. Another button pressed meanwhile goes to the same target
//   (a right-button hold does not swallow a left click); the capture ends
//   when the last held button is released. onClick fires when a left
//   release ends over the pressed control.
// - Keys go first to the Screen's preview handlers (the main window's
//   KeyDown/KeyPress), then to the focused control, which hears them only
//   while it and its layer are visible and enabled (and, while a modal
//   layer is up, only if it is on that layer).
// - The game pad goes to the Screen's pad handlers; its buttons not while a
//   modal layer is up (but for navigation, below), its connections and
//   stick always, so the aim never keeps a stick position it missed.
// - Arrows, Tab, Enter, Escape and the pad's D-pad, stick, A and B move
//   through the navigated layer's controls (Screen::NavLayer).
// - A tool tip shows while the pointer rests on the control it belongs to,
//   toolTipDelay seconds after it arrived there.
// Handler positions are relative to the control (or the layer).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pad_input.h"
#include "platform/platform.h"
#include "raster/surface.h"
#include "platform/text.h"

namespace plat {

class Layer;

using MouseHandler = std::function<void(int button, int shift, float x, float y)>;

class Control {
 public:
  virtual ~Control() = default;

  Rect rect;  // in pixels of its layer
  bool visible = true;
  bool enabled = true;
  std::string toolTip;

  MouseHandler onMouseDown;
  MouseHandler onMouseMove;
  MouseHandler onMouseUp;
  std::function<void()> onClick;

  // Drawing at compose time; (ox, oy) is the layer's position in the frame.
  virtual void Paint(Surface& frame, int ox, int oy, TextRenderer& text);
  // Input, relative to the control. The defaults call the handlers.
  virtual void MouseDown(int button, int shift, float x, float y);
  virtual void MouseMove(int button, int shift, float x, float y);
  virtual void MouseUp(int button, int shift, float x, float y, bool inside);
  virtual void KeyDown(int /*keyCode*/, int /*shift*/) {}
  virtual void KeyPress(int /*character*/) {}
  // Controls that take keyboard focus when pressed (text boxes).
  virtual bool TakesFocus() const { return false; }

  // Moving through a screen without the mouse (see Screen): the arrows, Tab
  // and the pad stop on focusable controls, by default those with a mouse
  // handler (click areas, buttons); `tabStop` false passes one by.
  bool tabStop = true;
  virtual bool Focusable() const { return tabStop && (onClick || onMouseDown || onMouseUp); }
  // Enter, Space or the pad's A on the focused control: by default a left
  // click (press and release) in its middle.
  virtual void Press();
  // A key the control keeps for itself while it has the focus by
  // navigation (a slider's arrows along its length, an open list's keys);
  // the Screen then passes it to KeyDown instead of moving on. `shift` has
  // kPadMask for the pad's D-pad or A.
  virtual bool TakesKey(int /*keyCode*/, int /*shift*/) const { return false; }
  // Where the focus ring goes round it, layer pixels: `ringRect` where the
  // control is drawn smaller than the area it answers clicks in (a printed
  // button with room round it), else the whole rect.
  Rect ringRect{};
  virtual Rect FocusRect() const { return ringRect.w > 0 && ringRect.h > 0 ? ringRect : rect; }
  // The focus arrived here by navigation.
  std::function<void()> onGotFocus;
};

enum class Align { Left, Center, Right };

// A control that draws a caption in a style, on its back colour or on
// nothing (transparent): the label and the check box.
class CaptionedControl : public Control {
 public:
  void SetCaption(std::string_view caption);
  const std::string& Caption() const { return caption_; }
  void SetStyle(const TextStyle& style);

  Pixel foreColor = kBlack;
  Pixel backColor = kBlack;
  bool transparent = true;

 protected:
  std::string caption_;
  TextStyle style_;
  bool runValid_ = false;  // the caption's rendering is up to date
  unsigned revision_ = 0;  // a new caption or style
};

// A label: text on a colour or on nothing (transparent). A transparent label
// without caption is a click area.
class Label : public CaptionedControl {
 public:
  Align align = Align::Left;
  // A caption wider than the label is broken into lines drawn one under
  // the other (as many as the label's height shows) by kLabelWrap
  // (formats/text_wrap.h); otherwise one line, cut at the label's edge.
  bool wordWrap = false;
  // Pixels kept blank inside the label on the side its text is aligned to
  // (left or right), so the text keeps clear of what lies beside the label.
  int indent = 0;

  void Paint(Surface& frame, int ox, int oy, TextRenderer& text) override;

  // Whether the label would look as it did when last painted (or recorded):
  // same caption, style, colours, place and visibility. A screen that
  // repaints only what changed uses it.
  bool LooksAsRecorded() const { return recorded_ == Now(); }
  Rect RecordedRect() const { return recorded_.rect; }  // its place then, layer pixels
  void RecordLook() { recorded_ = Now(); }

 private:
  void RenderLines(TextRenderer& text);
  struct Look {
    unsigned revision = 0;
    Pixel fore = 0, back = 0;
    bool transparent = false, wordWrap = false, visible = false;
    Align align = Align::Left;
    Rect rect;
    int indent = 0;
    bool operator==(const Look&) const = default;
  };
  Look Now() const { return {revision_, foreColor, backColor, transparent, wordWrap, visible, align, rect, indent}; }

  Look recorded_;

  std::vector<TextRun> runs_;  // lines 0 .. lineCount_ - 1; storage kept for the next caption
  std::size_t lineCount_ = 0;
};

// A picture box used as a screen. Its canvas is what shows: the picture plus
// whatever was drawn on it; Cls() restores the picture. The layer keeps the
// rectangle of its canvas that changed since the screen last showed it:
// drawing through Canvas() counts as changing all of it, through
// CanvasFor(r) as changing `r` only.
class Layer {
 public:
  Layer(std::string name, int width, int height);

  std::string name;
  int left = 0;
  int top = 0;
  bool visible = false;
  bool enabled = true;
  bool persistent = false;  // "persistent drawing" flag; drawing always goes to canvas
  bool border = false;      // a one-pixel black border just outside it

  Surface& Canvas() {
    Changed({0, 0, Width(), Height()});
    return canvas_;
  }
  // For a writer that changes only `changed` (layer pixels) of the canvas.
  Surface& CanvasFor(const Rect& changed) {
    Changed(changed);
    return canvas_;
  }
  const Surface& Pixels() const { return canvas_; }

  int Width() const { return canvas_.Width(); }
  int Height() const { return canvas_.Height(); }

  // The changed rectangle since the last call (w == 0: nothing), for the
  // screen; it starts afresh.
  Rect TakeChanges();

  // Sets the picture; the layer takes its size when `resize` is set.
  void SetPicture(const Surface& picture, bool resize = true);
  // Removes the picture (it becomes black), and clears the drawing.
  void RemovePicture();
  const Surface& Picture() const { return picture_; }
  bool HasPicture() const { return hasPicture_; }
  // Clears the drawing back to the picture (no allocation).
  void Cls();
  // Shows the layer anew: its picture, without what was drawn over it while
  // it last showed (a wipe's blinds), as a picture box shown again repaints
  // from its picture.
  void ShowAnew() {
    Cls();
    visible = true;
  }

  void Add(Control& control) { controls.push_back(&control); }
  std::vector<Control*> controls;  // not owned; later ones on top

  MouseHandler onMouseDown;
  MouseHandler onMouseMove;
  MouseHandler onMouseUp;
  // Keys for a modal layer (a secondary window); the main window's keys are
  // the Screen's.
  std::function<void(int keyCode, int shift)> onKeyDown;
  std::function<void(int character)> onKeyPress;
  // Escape or the pad's B while this layer is the one navigated: the
  // screen's way back (its Done or Cancel). None: those keys do nothing more.
  std::function<void()> onBack;
  // While set, the keys and the pad reach the screen's handlers alone: no
  // focus moves, presses or goes back (a card waiting for the key or button
  // to bind). A key whose handler clears it still goes no further.
  bool holdsNavigation = false;
  // Tab's order through the focusable controls; empty: by position, rows
  // top to bottom, then left to right.
  std::vector<Control*> focusOrder;
  // The control focused on this layer last (or to be first when navigation
  // reaches it); not owned, kept by the Screen.
  Control* focused = nullptr;

 private:
  void Changed(const Rect& r);

  Surface canvas_;
  Surface picture_;
  bool hasPicture_ = false;
  Rect changed_;  // w == 0: none
};

class Screen : public WindowClient {
 public:
  explicit Screen(Platform& platform);

  // Layers in z-order: later ones on top.
  void AddLayer(Layer& layer);
  // Centres a layer in the window.
  void Center(Layer& layer);

  // A modal layer takes all input until popped (it is shown on top).
  void PushModal(Layer& layer);
  void PopModal(Layer& layer);
  Layer* Modal() const { return modal_.empty() ? nullptr : modal_.back(); }

  void SetFocus(Control* control);
  Control* Focus() const { return focus_; }

  // Navigation without the mouse. The layer navigated is the modal one, or
  // else the topmost visible layer, when it is enabled and has a focusable
  // control (the play view has none: its keys and pad stay its own).
  // - Arrows, the D-pad and the stick move the focus to the nearest
  //   focusable control that way; Tab and Shift+Tab by the layer's order.
  //   The first such key only shows where the focus is.
  // - Enter, Space and the pad's A press the focused control; Escape and B
  //   run the layer's onBack.
  // - A focused control keeps the keys it TakesKey; one focused by a click
  //   (a list, a text box) keeps all its keys until the ring shows.
  // - The ring shows round the focused control from the first navigation
  //   key or pad press until the next mouse press.
  // The preview handlers still hear every key first; the pad's D-pad, A and
  // B go to navigation instead of onPadButton while a layer is navigated.
  Layer* NavLayer() const;
  // The modal layer, else the top visible one; nullptr when none shows.
  Layer* TopLayer() const;
  // The control the ring is round now, null when none shows.
  Control* RingShowing() const;
  // The ring's colours: `focusRing` two pixels wide, `focusRingEdge` one
  // pixel outside it, so it reads on dark paint and on paper alike.
  Pixel focusRing = Rgb(244, 232, 196);
  Pixel focusRingEdge = Rgb(64, 46, 28);

  // Keyboard preview: the main window sees every key first.
  std::function<void(int keyCode, int shift)> onKeyDown;
  std::function<void(int keyCode, int shift)> onKeyUp;
  std::function<void(int character)> onKeyPress;
  std::function<void()> onCloseRequest;
  std::function<void(bool connected)> onPadConnection;
  std::function<void(float x, float y)> onPadStick;
  std::function<void(PadButton button, bool down)> onPadButton;

  Pixel background = kBlack;
  // Seconds the pointer must rest on a control before its tool tip shows.
  double toolTipDelay = 0.6;
  // The tool tip showing now (empty when none): for tests.
  const std::string& ToolTipShowing() const { return toolTipText_; }
  // Where it was painted last (frame pixels): for tests.
  Rect ToolTipBox() const { return toolTipText_.empty() ? Rect{} : toolTipPlace_; }

  // WindowClient
  void OnMouseMove(int buttons, int shift, int x, int y) override;
  void OnMouseDown(int button, int shift, int x, int y) override;
  void OnMouseUp(int button, int shift, int x, int y) override;
  void OnKeyDown(int keyCode, int shift) override;
  void OnKeyUp(int keyCode, int shift) override;
  void OnKeyPress(int character) override;
  void OnCloseRequest() override;
  void OnPadConnection(bool connected) override;
  void OnPadStick(float x, float y) override;
  void OnPadButton(PadButton button, bool down) override;
  void OnPaint(Surface& frame) override;
  // Only what changed, when the frame shows one layer covering it whose
  // controls are all labels, the same layer in the same place as last time,
  // and no tool tip (play's screen): the canvas's changed rectangle and the
  // labels that look different or lie on something repainted.
  bool OnRepaint(Surface& frame, ChangedRects& changed) override;

  // Forget a pressed target (when its layer is hidden under it).
  void ReleaseCapture();

 private:
  struct Target {
    Layer* layer = nullptr;
    Control* control = nullptr;
  };
  Target Hit(int x, int y) const;
  Layer* LayerOf(const Control* control) const;
  bool FocusHearsKeys() const;
  bool FocusOn(const Layer* layer) const;  // focus_ usable and on `layer`
  // A navigation key (arrows, Tab, Enter, Space, Escape); false when it is
  // not one or is the focused control's own.
  bool Navigate(int keyCode, int shift, bool fromPad);
  void MoveFocus(Layer& layer, Control* to);
  Control* Nearest(const Layer& layer, int keyCode) const;
  Control* NextInOrder(Layer& layer, bool backward);
  Control* FirstOn(Layer& layer);
  void PadNavigate(PadButton button);
  void SyncRing();
  void PaintFocusRing(Surface& frame);
  void PaintLayer(Surface& frame, Layer& layer);
  bool UpdateToolTip();  // whether a tip shows now
  void PaintToolTip(Surface& frame);
  Rect ToolTipPlace(const Surface& frame) const;
  bool IsModal(const Layer* layer) const;
  const Layer* TopCovering(const Surface& frame) const;
  Layer* SoleLayer(const Surface& frame) const;  // the one layer painted, covering the frame
  void RepaintLabels(Surface& frame, Layer& layer, const Rect& canvasChanged, ChangedRects& changed);

  // What the last paint showed, for telling whether a repaint can keep it.
  struct Shown {
    const Layer* sole = nullptr;  // null: more than one layer, or a tool tip
    Rect place;                   // the sole layer's, frame pixels
    Size frame;
  };
  Shown shown_;
  std::vector<char> repaint_;  // per control of the sole layer; storage kept

  Platform& platform_;
  std::vector<Layer*> layers_;
  std::vector<Layer*> modal_;
  Control* focus_ = nullptr;
  bool ringShown_ = false;
  Rect ringPainted_;  // where the last paint drew the ring, frame pixels; empty: none
  std::vector<Control*> order_;  // Tab's order on a layer; storage kept
  StickSteps stickSteps_;
  Target captured_;
  int capturedButtons_ = 0;  // buttons held since the capturing press
  Control* hover_ = nullptr;
  double hoverSince_ = 0;
  Point pointer_;
  std::string toolTipText_;
  TextRun toolTipRun_;
  Rect toolTipPlace_;
};

}  // namespace plat
