// The one-line text box, shapes, and the UTF-8 helpers.
#include <algorithm>
#include <cstdlib>

#include "platform/widgets.h"
#include "platform/widgets_draw.h"

namespace plat {

namespace {

constexpr int kPad = 3;  // text inset from the box's left and right edges

// Bytes of the character starting at `i`: a well-formed sequence, or 1 for
// a stray byte.
std::size_t CharBytes(std::string_view s, std::size_t i) {
  const auto c = static_cast<unsigned char>(s[i]);
  // Lead-byte classes: e.g. 0xC3 >> 5 == 6 gives 2 bytes, 0xE2 >> 4 == 14 gives 3, and 0xF0 >> 3
  // == 30 gives 4. A continuation byte (0x80–0xBF) or 0xF8 and up counts as one stray byte.
  const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
  // A sequence cut off by the end of the text counts as one stray byte, so callers advance by at
  // least 1 and never step past the end.
  if (i + len > s.size()) return 1;
  for (std::size_t k = 1; k < len; ++k)
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return len;
}

// The character boundary before `at`.
std::size_t PreviousBoundary(std::string_view s, std::size_t at) {
  // Scans forward from the start, so the boundaries agree with CharBytes's view of stray bytes;
  // `at` 0 gives 0, and the cost grows with `at`.
  std::size_t i = 0, previous = 0;
  while (i < at) {
    previous = i;
    i += CharBytes(s, i);
  }
  return previous;
}

}  // namespace

// --- UTF-8 -----------------------------------------------------------------------

int Utf8Length(std::string_view text) {
  int n = 0;
  for (std::size_t i = 0; i < text.size(); i += CharBytes(text, i)) ++n;
  return n;
}

std::string_view Utf8Prefix(std::string_view text, int characters) {
  std::size_t i = 0;
  // Asking for more characters than the text holds gives the whole text; zero or a negative count
  // gives "".
  for (int n = 0; n < characters && i < text.size(); ++n) i += CharBytes(text, i);
  return text.substr(0, i);
}

std::string_view Utf8FitBytes(std::string_view text, std::size_t bytes) {
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t next = i + CharBytes(text, i);
    // Never splits a character: "aé" (3 bytes) cut to 2 bytes gives "a".
    if (next > bytes) break;
    i = next;
  }
  return text.substr(0, i);
}

bool AppendUtf8(std::string& out, int code) {
  // Out-of-range values and surrogates append nothing and return false, so callers can drop them.
  if (code < 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  const auto c = static_cast<unsigned>(code);
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return true;
}

// --- TextBox -------------------------------------------------------------------

void TextBox::SetText(std::string_view text) {
  text_.assign(text);
  // `caret_` is a byte offset, and every edit keeps it on a character boundary; here it goes to
  // the end.
  caret_ = text_.size();
  runValid_ = false;
}

// Converts the byte offset to a count of characters.
int TextBox::CaretIndex() const { return Utf8Length(std::string_view(text_).substr(0, caret_)); }

void TextBox::Changed() {
  runValid_ = false;
  if (onChange) onChange();
}

void TextBox::MouseDown(int button, int shift, float x, float y) {
  if (onMouseDown) onMouseDown(button, shift, x, y);
  if (button == kLeftButton) {
    // Turns the click into a pixel offset within the whole text, with the inset removed and the
    // scroll added back; the caret is placed at the next Layout.
    clickX_ = std::max(static_cast<int>(x) - kPad + scroll_, 0);
    runValid_ = false;
  }
}

void TextBox::KeyDown(int keyCode, int) {
  switch (keyCode) {
    case key::kLeft: caret_ = PreviousBoundary(text_, caret_); break;
    case key::kRight: if (caret_ < text_.size()) caret_ += CharBytes(text_, caret_); break;
    case key::kHome: caret_ = 0; break;
    case key::kEnd: caret_ = text_.size(); break;
    case key::kDelete:
      if (caret_ < text_.size()) {
        text_.erase(caret_, CharBytes(text_, caret_));
        Changed();
      }
      // Changed has already marked the run invalid; keys not handled above change nothing.
      return;
    default: return;
  }
  runValid_ = false;
}

void TextBox::KeyPress(int character) {
  if (character == key::kBack) {
    if (caret_ == 0) return;
    const std::size_t from = PreviousBoundary(text_, caret_);
    text_.erase(from, caret_ - from);
    caret_ = from;
    Changed();
    return;
  }
  if (character < 32 || character == 127) return;  // Enter, Tab and the other controls
  // maxLength counts characters, and 0 or less means no limit.
  if (maxLength > 0 && Utf8Length(text_) >= maxLength) return;
  std::string bytes;
  // A character that is no valid code point is not inserted.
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
    // Picks the boundary whose prefix width is nearest the click, with 0 (distance clickX_) as the
    // start and ties kept at the earlier boundary. E.g. a click at 13 between prefixes 10 and 17
    // wide gives the 10 one.
    std::size_t best = 0;
    int bestDistance = clickX_;
    for (std::size_t i = 0; i < text_.size();) {
      i += CharBytes(text_, i);
      const int d = std::abs(text.MeasureWidth(std::string_view(text_).substr(0, i), style) - clickX_);
      if (d < bestDistance) bestDistance = d, best = i;
    }
    caret_ = best;
    clickX_ = -1;
  }
  caretX_ = text.MeasureWidth(std::string_view(text_).substr(0, caret_), style);
  const int inner = std::max(rect.w - 2 * kPad, 1);
  // Scrolls so that the caret stays inside the inner width: with inner 94, caretX_ 120 and scroll
  // 0, scroll becomes 27.
  if (caretX_ - scroll_ > inner - 1) scroll_ = caretX_ - inner + 1;
  // A caret left of the view scrolls back a third of the width past it, so some text shows to its
  // left.
  if (caretX_ < scroll_) scroll_ = std::max(caretX_ - inner / 3, 0);
  // After text is deleted, the scroll is pulled back so no empty space is left to the right of the
  // text.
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
  // The clip reaches one pixel past the inset on each side.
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
  // The other kind draws a circle whose radius is half the smaller side, centred in the rect.
  const int r = std::min(box.w, box.h) / 2;
  const int cx = box.x + box.w / 2, cy = box.y + box.h / 2;
  if (filled) FillCircle(frame, cx, cy, r, fillColor);
  DrawCircle(frame, cx, cy, r, borderColor);
}

}  // namespace plat
