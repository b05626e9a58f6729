// The one-line text box and shapes.
#include <algorithm>
#include <cstdlib>

#include "formats/utf8.h"
#include "gui/widgets.h"
#include "gui/widgets_draw.h"

namespace plat {

namespace {

constexpr int kPad = 3;  // text inset from the box's left and right edges

// The character boundary before `at`.
std::size_t PreviousBoundary(std::string_view s, std::size_t at) {
  // Walks forward from the start, decoding one character at a time, and keeps where the last
  // character that begins before `at` starts. For "Zoë" (Z, o, then ë in two bytes) and at = 4, i
  // goes 0, 1, 2, 4, so the result is 2. At 0 the result is 0. Each call costs time in proportion
  // to `at`.
  std::size_t i = 0, previous = 0;
  while (i < at) {
    previous = i;
    i += DecodeUtf8(s, i).bytes;
  }
  return previous;
}

}  // namespace

// --- TextBox -------------------------------------------------------------------

void TextBox::SetText(std::string_view text) {
  // The caret goes to the end and onChange does not run. Clearing runValid_ makes the next Paint
  // render and scroll again.
  text_.assign(text);
  caret_ = text_.size();
  runValid_ = false;
}

// Counts characters, not bytes. "Zoë 名前" is 11 bytes but 6 characters, so with the caret at the
// end this returns 6.
int TextBox::CaretIndex() const { return Utf8Length(std::string_view(text_).substr(0, caret_)); }

void TextBox::Changed() {
  // A stale run would leave the old text, caret position and scroll on screen until some other
  // change.
  runValid_ = false;
  if (onChange) onChange();
}

void TextBox::MouseDown(int button, int shift, float x, float y) {
  if (onMouseDown) onMouseDown(button, shift, x, y);
  if (button == kLeftButton) {
    // The click is kept as a pixel offset into the whole rendered text, with padding and scroll
    // undone and the value clamped at 0. Layout turns it into a caret on the next Paint, because
    // only the renderer can measure widths. A value of -1 means no click is pending.
    clickX_ = std::max(static_cast<int>(x) - kPad + scroll_, 0);
    runValid_ = false;
  }
}

// The character before the caret `by` places on in kPadLetters (one not
// there counts as the blank); in an empty box, or at its start, a blank
// goes in first.
void TextBox::StepLetter(int by) {
  if (caret_ == 0) {
    // maxLength is checked only when a blank has to be inserted. Stepping an existing character
    // never lengthens the text.
    if (maxLength > 0 && Utf8Length(text_) >= maxLength) return;
    text_.insert(0, " ");
    caret_ = 1;
  }
  const std::size_t at = PreviousBoundary(text_, caret_);
  const std::size_t bytes = caret_ - at;
  const auto n = static_cast<int>(kPadLetters.size());
  // Only a one-byte character is looked up. A multi-byte character, or one not found, counts as
  // index 0.
  std::size_t i = bytes == 1 ? kPadLetters.find(text_[at]) : std::string_view::npos;
  if (i == std::string_view::npos) i = 0;
  // The double modulo keeps the index in 0..n-1 when `by` is negative. From i = 0 with by = -1 it
  // gives (-1 % n + n) % n = n - 1, the last pad letter.
  const int next = ((static_cast<int>(i) + by) % n + n) % n;
  // A whole character, possibly several bytes, becomes one byte, so the caret lands right after
  // it.
  text_.replace(at, bytes, 1, kPadLetters[static_cast<std::size_t>(next)]);
  caret_ = at + 1;
  Changed();
}

void TextBox::KeyDown(int keyCode, int shift) {
  // Under the pad modifier, Up and Down step the letter. Right at the end of the text appends a
  // blank for the next letter to be stepped from. Any other key falls through to ordinary editing.
  if (padLetters && (shift & kPadMask)) {
    if (keyCode == key::kUp || keyCode == key::kDown) return StepLetter(keyCode == key::kUp ? 1 : -1);
    if (keyCode == key::kRight && caret_ == text_.size()) {
      if (maxLength > 0 && Utf8Length(text_) >= maxLength) return;
      text_ += ' ';
      caret_ = text_.size();
      Changed();
      return;
    }
  }
  switch (keyCode) {
    // Caret moves and Delete go by whole characters. Delete removes both bytes of "ë".
    case key::kLeft: caret_ = PreviousBoundary(text_, caret_); break;
    case key::kRight: if (caret_ < text_.size()) caret_ += DecodeUtf8(text_, caret_).bytes; break;
    case key::kHome: caret_ = 0; break;
    case key::kEnd: caret_ = text_.size(); break;
    case key::kDelete:
      if (caret_ < text_.size()) {
        text_.erase(caret_, DecodeUtf8(text_, caret_).bytes);
        Changed();
      }
      return;
    default: return;
  }
  // Reached only by the four caret moves. It makes Layout re-measure the caret and re-scroll.
  // Delete relies on Changed for the same.
  runValid_ = false;
}

bool TextBox::TakesKey(int keyCode, int shift) const {
  // Up and Down are taken only under the pad modifier. Keys not listed return false.
  if (padLetters && (shift & kPadMask) && (keyCode == key::kUp || keyCode == key::kDown)) return true;
  switch (keyCode) {
    case key::kLeft: case key::kRight: case key::kHome: case key::kEnd: case key::kDelete: case key::kSpace:
      return true;
    default:
      return false;
  }
}

void TextBox::KeyPress(int character) {
  // Backspace arrives as a character and erases the whole character before the caret.
  if (character == key::kBack) {
    if (caret_ == 0) return;
    const std::size_t from = PreviousBoundary(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
    Changed();
    return;
  }
  if (character < 32 || character == 127) return;  // Enter, Tab and the other controls
  // maxLength counts characters, and 0 or less means no limit. With 6 and "Zoe 名" (5 characters),
  // typing "xyz" keeps only "x".
  if (maxLength > 0 && Utf8Length(text_) >= maxLength) return;
  std::string bytes;
  if (!AppendUtf8(bytes, character)) return;
  text_.insert(caret_, bytes);
  caret_ += bytes.size();
  Changed();
}

// Renders the text, places a pending click's caret, and scrolls so that the
// caret shows. Runs only after a change, never per frame.
void TextBox::Layout(TextRenderer& text) {
  text.Render(text_, style, run_);
  if (clickX_ >= 0) {
    std::size_t best = 0;
    // Starting at clickX_ scores boundary 0, the empty prefix. Ties keep the earlier boundary.
    int bestDistance = clickX_;
    for (std::size_t i = 0; i < text_.size();) {
      i += DecodeUtf8(text_, i).bytes;
      const int d = std::abs(text.MeasureWidth(std::string_view(text_).substr(0, i), style) - clickX_);
      if (d < bestDistance) bestDistance = d, best = i;
    }
    caret_ = best;
    clickX_ = -1;
  }
  caretX_ = text.MeasureWidth(std::string_view(text_).substr(0, caret_), style);
  // Example: rect.w = 120 gives inner = 114. If caretX_ = 500 and scroll_ = 0, scroll_ becomes
  // 387, and the caret is drawn 113 px into the text area, in its last column.
  const int inner = std::max(rect.w - 2 * kPad, 1);
  if (caretX_ - scroll_ > inner - 1) scroll_ = caretX_ - inner + 1;
  // When the caret goes left of the view, the scroll leaves about a third of the box visible
  // before it.
  if (caretX_ < scroll_) scroll_ = std::max(caretX_ - inner / 3, 0);
  // After deletions this pulls the text back so that no empty space opens at the right while
  // scrolled.
  if (scroll_ > 0 && run_.width - scroll_ < inner - 1) scroll_ = std::max(run_.width - inner + 1, 0);
  runValid_ = true;
}

void TextBox::Paint(Surface& frame, int ox, int oy, TextRenderer& text) {
  if (!runValid_) Layout(text);
  const Rect box{ox + rect.x, oy + rect.y, rect.w, rect.h};
  if (border)
    widgets::DrawSunken(frame, box, palette, backColor);
  else
    FillRect(frame, box, backColor);
  // The text is clipped to the padded area widened by 1 px on each side, so scrolled text never
  // draws past the box.
  const Rect inner{box.x + kPad - 1, box.y, box.w - 2 * kPad + 2, box.h};
  const int textY = box.y + (box.h - run_.height) / 2;
  if (run_.width > 0) TextRenderer::Blend(frame, box.x + kPad - scroll_, textY, run_, foreColor, &inner);
  if (!showCaret || !enabled) return;
  const int cx = box.x + kPad + caretX_ - scroll_;
  DrawLine(frame, cx, textY + 1, cx, textY + run_.height - 2, foreColor);
}

// --- Shape ---------------------------------------------------------------------

void Shape::Paint(Surface& frame, int ox, int oy, TextRenderer&) {
  const Rect box{ox + rect.x, oy + rect.y, rect.w, rect.h};
  if (kind == Kind::Rectangle) {
    if (filled) FillRect(frame, box, fillColor);
    DrawRect(frame, box, borderColor);
    return;
  }
  // A non-square rect gets the largest circle that fits, centred in it.
  const int r = std::min(box.w, box.h) / 2;
  const int cx = box.x + box.w / 2, cy = box.y + box.h / 2;
  if (filled) FillCircle(frame, cx, cy, r, fillColor);
  DrawCircle(frame, cx, cy, r, borderColor);
}

}  // namespace plat
