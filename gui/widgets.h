// The game's widgets, built on Control and drawn in software into their
// layer: picture toggles (check boxes and option buttons), scroll bars,
// drop-down lists, a one-line text box and plain shapes.
//
// Handlers run for what the user does. Values set by the program
// (SetValue, SetText) run no handler, so a screen can show stored settings
// without acting on them; the one exception is the drop-down list, whose
// selection by the program runs onClick as a user's does.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/ui.h"

namespace plat {

// Colours of the drawn widgets: warm paper and ink, to sit on the painted
// score cards of the game's screens.
struct WidgetPalette {
  Pixel face = Rgb(232, 222, 196);     // buttons, arrows, thumbs
  Pixel light = Rgb(255, 251, 238);    // raised edge
  Pixel shadow = Rgb(150, 128, 96);    // sunken edge
  Pixel dark = Rgb(64, 46, 28);        // outer edge, arrows, marks
  Pixel field = Rgb(252, 248, 236);    // list and text background
  Pixel text = Rgb(28, 20, 12);
  Pixel track = Rgb(214, 200, 170);    // scroll bar track
  Pixel select = Rgb(122, 62, 24);     // selected list entry
  Pixel selectText = Rgb(255, 248, 232);
  Pixel disabledText = Rgb(150, 136, 112);
};

class ToggleGroup;

// A check box or option button. With pictures it shows the plain or the
// pressed picture (dimmed when disabled); without, a drawn box or circle.
// An optional caption is drawn to the right of the mark (or alone, when
// `showMark` is off).
class Toggle : public CaptionedControl {
 public:
  enum class Kind { Check, Option };
  explicit Toggle(Kind kind = Kind::Check) : kind_(kind) {}

  Kind GetKind() const { return kind_; }
  int Value() const { return value_; }
  // The program's setting (0 or 1): no handler runs. Selecting an option
  // button clears the others of its group.
  void SetValue(int value);

  // Pictures are not owned; both must stay alive while shown.
  const Surface* plainPicture = nullptr;
  const Surface* pressedPicture = nullptr;

  bool showMark = true;
  WidgetPalette palette;

  // A left release over the toggle changes it (a check box flips, an option
  // button is selected); then onMouseUp runs for a release of any button
  // over it, then onClick when the left button changed or chose it.
  void MouseUp(int button, int shift, float x, float y, bool inside) override;
  void Paint(Surface& frame, int ox, int oy, TextRenderer& text) override;
  bool Focusable() const override { return tabStop; }

 private:
  friend class ToggleGroup;
  void PaintMark(Surface& frame, int x, int y);
  Kind kind_;
  int value_ = 0;
  ToggleGroup* group_ = nullptr;
  TextRun run_;
};

// Exclusive option buttons: selecting one clears the others.
class ToggleGroup {
 public:
  void Add(Toggle& toggle);
  // The selected member's index in the group, -1 when none.
  int SelectedIndex() const;
  void Select(int index);  // no handler runs; -1 clears
  const std::vector<Toggle*>& Members() const { return members_; }

 private:
  friend class Toggle;
  void Chose(Toggle& chosen);
  std::vector<Toggle*> members_;
};

// A scroll bar: two arrows, a track and a thumb (the arrows alone when the
// bar is too short for a thumb). Arrow clicks move by smallChange, clicks
// on the track by largeChange, and the thumb drags; a held arrow or track
// repeats through Tick().
class ScrollBar : public Control {
 public:
  enum class Orientation { Vertical, Horizontal };
  explicit ScrollBar(Orientation orientation) : orientation_(orientation) {}

  void SetRange(int minimum, int maximum);
  int Minimum() const { return min_; }
  int Maximum() const { return max_; }
  int Value() const { return value_; }
  // The program's setting, clamped to the range: no handler runs.
  void SetValue(int value);
  int smallChange = 1;
  int largeChange = 1;
  // The user changed the value.
  std::function<void()> onChange;
  WidgetPalette palette;

  // Repeats a held arrow or track press; `now` is the platform clock. Call
  // it from the idle loop.
  void Tick(double now);

  void MouseDown(int button, int shift, float x, float y) override;
  void MouseMove(int button, int shift, float x, float y) override;
  void MouseUp(int button, int shift, float x, float y, bool inside) override;
  void Paint(Surface& frame, int ox, int oy, TextRenderer& text) override;
  // With the focus: the arrows along the bar step by smallChange (Left and
  // Up toward Minimum), Page Up and Page Down by largeChange, Home and End
  // go to the ends; each change the user's.
  bool Focusable() const override { return tabStop; }
  bool TakesKey(int keyCode, int shift) const override;
  void KeyDown(int keyCode, int shift) override;
  void Press() override {}

 private:
  enum class Part { None, LessArrow, MoreArrow, LessPage, MorePage, Thumb };
  struct Geometry {
    int length = 0;     // along the bar
    int arrow = 0;      // each arrow's length
    int trackStart = 0, trackLength = 0;
    int thumbStart = 0, thumbLength = 0;  // thumbLength 0: no thumb
  };
  Geometry Measure() const;
  Part PartAt(int along) const;
  void Step(Part part);
  void ChangeBy(int delta);
  void DragTo(int along);
  int Along(float x, float y) const { return static_cast<int>(orientation_ == Orientation::Vertical ? y : x); }
  void PaintArrow(Surface& frame, const Rect& r, bool less, bool pressed);

  Orientation orientation_;
  int min_ = 0, max_ = 100, value_ = 0;
  Part held_ = Part::None;
  bool heldInside_ = false;
  double heldSince_ = -1;   // -1: not yet seen by Tick
  double lastRepeat_ = 0;
  int grabOffset_ = 0;      // pointer position within the thumb while dragging
};

// A drop-down list: a closed box with the selected text and an arrow; a
// press opens the list, drawn over everything below it on its layer, with
// the entry under the pointer highlighted. Up and Down step through the
// entries when it has the keyboard. onClick runs whenever the selection
// changes, by the user or by SetListIndex.
//
// Add it to its layer last: while open it takes every click on the layer,
// so that a click elsewhere closes the list.
class ComboBox : public Control {
 public:
  ComboBox();
  void Clear();  // no entries and no selection; no handler runs
  void AddItem(std::string_view text);
  int ListCount() const { return static_cast<int>(items_.size()); }
  const std::string& List(int index) const { return items_[static_cast<std::size_t>(index)]; }
  int ListIndex() const { return index_; }
  // Selects entry `index` (-1: none); onClick runs when it changes.
  void SetListIndex(int index);
  // The selected entry's text, empty when none.
  std::string Text() const;
  bool IsOpen() const { return open_; }
  void Open();
  void Close();

  TextStyle style{FontFace::Sans, 12};
  int itemHeight = 16;
  // Lowest layer y the open list may reach before it opens upward instead.
  int listLimit = 480;
  WidgetPalette palette;

  bool TakesFocus() const override { return true; }
  void MouseDown(int button, int shift, float x, float y) override;
  void MouseMove(int button, int shift, float x, float y) override;
  void MouseUp(int button, int shift, float x, float y, bool inside) override;
  void KeyDown(int keyCode, int shift) override;
  void Paint(Surface& frame, int ox, int oy, TextRenderer& text) override;
  // Navigated to, the closed list is a stop like any other: Enter (or A)
  // opens it, and while open it keeps Up, Down, Enter, Space and Escape
  // (Enter or Space chooses the entry lit, Escape closes).
  bool Focusable() const override { return tabStop; }
  void Press() override;
  bool TakesKey(int keyCode, int shift) const override;
  Rect FocusRect() const override { return open_ ? closedRect_ : rect; }

 private:
  Rect ListRect() const;           // layer pixels
  int ItemAt(int lx, int ly) const;  // layer pixels; -1 outside the list
  Point ToLayer(float x, float y) const;
  void Choose(int index);
  void EnsureRuns(TextRenderer& text);
  void PaintBox(Surface& frame, int ox, int oy);
  void PaintList(Surface& frame, int ox, int oy);

  std::vector<std::string> items_;
  std::vector<TextRun> runs_;
  bool runsValid_ = false;
  int index_ = -1;
  bool open_ = false;
  int hover_ = -1;
  bool pressOpened_ = false;  // the press that opened the list is still down
  Rect closedRect_;
  std::string closedTip_;
};

// A one-line text box: any character typed goes in at the caret; Backspace,
// Delete, Left, Right, Home and End edit and move; the text scrolls sideways
// to keep the caret in view. Enter is left to the window. Text is UTF-8 and
// the caret never stops inside a character.
class TextBox : public Control {
 public:
  const std::string& Text() const { return text_; }
  // The program's setting: the caret goes to the end; no handler runs.
  void SetText(std::string_view text);
  // The caret, in characters from the start.
  int CaretIndex() const;
  // Characters at most (0: no limit); typing beyond it is ignored.
  int maxLength = 0;

  TextStyle style{FontFace::Sans, 13};
  Pixel foreColor = kBlack;
  Pixel backColor = kWhite;
  bool border = true;
  bool showCaret = true;
  WidgetPalette palette;
  std::function<void()> onChange;  // the user changed the text

  bool TakesFocus() const override { return true; }
  void MouseDown(int button, int shift, float x, float y) override;
  void KeyDown(int keyCode, int shift) override;
  void KeyPress(int character) override;
  // Navigated to, it keeps the keys that edit and move the caret and Space
  // (typed); Up, Down, Tab and Enter are the screen's.
  bool Focusable() const override { return tabStop; }
  void Press() override {
    if (onPress) onPress();
  }
  bool TakesKey(int keyCode, int shift) const override;
  // Enter or the pad's A while it has the focus by navigation: the
  // window's finish (none: nothing).
  std::function<void()> onPress;
  // Writing with the pad alone: its D-pad up and down step the character
  // before the caret through kPadLetters (a blank starts an empty box), and
  // right at the end adds a blank to step on from. The keyboard's arrows are
  // unchanged.
  bool padLetters = false;
  static constexpr std::string_view kPadLetters =
      " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-'";
  void Paint(Surface& frame, int ox, int oy, TextRenderer& text) override;

 private:
  void Changed();
  void Layout(TextRenderer& text);
  void StepLetter(int by);
  std::string text_;
  std::size_t caret_ = 0;  // byte offset, always at a character boundary
  TextRun run_;
  bool runValid_ = false;
  int caretX_ = 0;   // caret, in pixels from the text's start
  int scroll_ = 0;   // pixels of text hidden to the left
  int clickX_ = -1;  // a press waiting to place the caret at the next paint
};

// A circle or rectangle drawn with an optional fill and a border.
class Shape : public Control {
 public:
  enum class Kind { Rectangle, Circle };
  Kind kind = Kind::Rectangle;
  bool filled = true;
  Pixel fillColor = Rgb(192, 192, 192);
  Pixel borderColor = kBlack;
  void Paint(Surface& frame, int ox, int oy, TextRenderer& text) override;
};

}  // namespace plat
