/*
 * Lays out, paints and drives a modal message box. The constructor fixes the wrapped lines and
 * every rectangle once, from the picture's size and the renderer's measures, and Paint only draws
 * from them. The input handlers change only the hover, press and focus indexes, or pick a button
 * through Choose. Mouse, keyboard and gamepad all select through Choose, and escape, B, Start and
 * a close request pick the last button.
 */
#include "gui/message_box_view.h"

#include <algorithm>
#include <cstdio>

#include "formats/text_wrap.h"
#include "formats/utf8.h"

namespace plat {

namespace {

constexpr int kPad = 12;            // inside the box's edge
constexpr int kTitleHeight = 20;
constexpr int kButtonW = 76, kButtonH = 22, kButtonGap = 10;
constexpr int kIconSize = 26;
constexpr int kMinWidth = 220;
constexpr TextStyle kTitleStyle{FontFace::SansBold, 12};
constexpr TextStyle kBodyStyle{FontFace::Sans, 12};
constexpr TextStyle kButtonStyle{FontFace::SansBold, 12};

const char* IconGlyph(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Error: return "\xC3\x97";  // multiplication sign
    case MsgIcon::Warning: return "!";
    case MsgIcon::Question: return "?";
    case MsgIcon::Information: return "i";
    case MsgIcon::None: break;
  }
  return nullptr;
}

}  // namespace

MessageBoxView::MessageBoxView(const MessageBox& box, TextRenderer& text, Size picture)
    : text_(text),
      title_(ToValidUtf8(box.title)),
      icon_(box.icon),
      buttonSet_(ButtonsOf(box)),
      focus_(buttonSet_.defaultButton) {
  // Without fonts the box shows what a fallback face can (its words, not its
  // punctuation) or nothing: the whole text goes where it can be read.
  if (!text_.Ok()) std::fprintf(stderr, "%s: %s\n", title_.c_str(), ToValidUtf8(box.text).c_str());
  // A floor of 14 pixels keeps line spacing usable and the maxLines division nonzero when the
  // renderer reports a small or zero height.
  lineHeight_ = std::max(text_.LineHeight(kBodyStyle), 14);
  const int iconW = icon_ == MsgIcon::None ? 0 : kIconSize + kPad;
  // Example: three buttons take 3 * 76 + 2 * 10 = 248 pixels.
  const int buttonsW = buttonSet_.count * kButtonW + (buttonSet_.count - 1) * kButtonGap;
  const int maxW = picture.width - 2 * kPad;
  // The text's lines as long as the picture allows (a line the desktop's
  // narrower box would break stays whole where it fits).
  // The wide fallback face of a renderer without fonts may break lines
  // shorter still.
  const std::size_t fewestChars = text_.Ok() ? kMessageLineChars : 20;
  int textW = 0;
  // Wider lines are tried first, 90 characters and then 10 fewer each time; the loop stops at the
  // first width that fits or at fewestChars, so a narrow picture gets 60-character lines (20
  // without fonts) even if they still overflow.
  for (std::size_t chars = 90;; chars -= 10) {
    lines_ = MessageBoxLines(box.text, chars);
    textW = 0;
    for (const std::string& l : lines_) textW = std::max(textW, text_.MeasureWidth(l, kBodyStyle));
    if (iconW + textW + 2 * kPad <= maxW || chars <= fewestChars) break;
  }
  // The box is as wide as its widest part plus padding, held between kMinWidth and maxW.
  const int w = std::clamp(std::max({iconW + textW, buttonsW, text_.MeasureWidth(title_, kTitleStyle)}) + 2 * kPad,
                           kMinWidth, maxW);
  // A text too long for the picture keeps the lines that fit.
  const int fixedH = kTitleHeight + 3 * kPad + kButtonH;
  // Example: a 480-pixel-high picture with 14-pixel lines leaves (480 - 24 - 78) / 14 = 27 lines;
  // at least one line is kept even when none fits.
  const int maxLines = std::max(1, (picture.height - 2 * kPad - fixedH) / lineHeight_);
  if (static_cast<int>(lines_.size()) > maxLines) lines_.resize(static_cast<std::size_t>(maxLines));
  // The body is at least as tall as the icon, so the circle never runs into the buttons.
  const int bodyH = std::max(static_cast<int>(lines_.size()) * lineHeight_, icon_ == MsgIcon::None ? 0 : kIconSize);
  const int h = fixedH + bodyH;
  box_ = {(picture.width - w) / 2, (picture.height - h) / 2, w, h};
  title_bar_ = {box_.x, box_.y, w, kTitleHeight};
  body_ = {box_.x + kPad, box_.y + kTitleHeight + kPad, w - 2 * kPad, bodyH};
  // Buttons are centred as a group and sit kPad above the box's bottom edge.
  const int bx = box_.x + (w - buttonsW) / 2, by = box_.y + h - kPad - kButtonH;
  for (int i = 0; i < buttonSet_.count; ++i) buttons_[i] = {bx + i * (kButtonW + kButtonGap), by, kButtonW, kButtonH};
}

void MessageBoxView::Paint(Surface& frame) {
  // A shadow, the walnut box with its brass edge, the title strip.
  FillRect(frame, {box_.x + 4, box_.y + 4, box_.w, box_.h}, kMessageBoxColors.shadow);
  FillRect(frame, box_, kMessageBoxColors.background);
  FillRect(frame, title_bar_, kMessageBoxColors.buttonBackground);
  DrawRect(frame, box_, kMessageBoxColors.border);
  // A second outline, inset by one pixel, makes the border two pixels thick.
  DrawRect(frame, {box_.x + 1, box_.y + 1, box_.w - 2, box_.h - 2}, kMessageBoxColors.border);
  FillRect(frame, {box_.x, title_bar_.y + title_bar_.h, box_.w, 1}, kMessageBoxColors.border);
  const int titleY = title_bar_.y + (kTitleHeight - text_.LineHeight(kTitleStyle)) / 2;
  text_.Draw(frame, box_.x + kPad, titleY, title_, kTitleStyle, kMessageBoxColors.text);

  int textX = body_.x;
  if (const char* glyph = IconGlyph(icon_)) {
    const int r = kIconSize / 2;
    FillCircle(frame, body_.x + r, body_.y + r, r, kMessageBoxColors.border);
    FillCircle(frame, body_.x + r, body_.y + r, r - 2, kMessageBoxColors.buttonBackground);
    const TextStyle glyphStyle{FontFace::SerifBold, 18};
    const int gw = text_.MeasureWidth(glyph, glyphStyle), gh = text_.LineHeight(glyphStyle);
    text_.Draw(frame, body_.x + r - gw / 2, body_.y + r - gh / 2, glyph, glyphStyle, kMessageBoxColors.text);
    textX += kIconSize + kPad;
  }
  for (std::size_t i = 0; i < lines_.size(); ++i)
    text_.Draw(frame, textX, body_.y + static_cast<int>(i) * lineHeight_, lines_[i], kBodyStyle,
               kMessageBoxColors.text);

  for (int i = 0; i < buttonSet_.count; ++i) {
    const Rect& b = buttons_[i];
    // A pressed button stays lit only while the pointer is still over it, which matches MouseUp
    // choosing only when the release lands on the pressed button.
    const bool lit = i == hover_ || (i == pressed_ && pressed_ == hover_);
    FillRect(frame, b, lit ? kMessageBoxColors.buttonSelected : kMessageBoxColors.buttonBackground);
    DrawRect(frame, b, kMessageBoxColors.border);
    if (i == focus_) DrawRect(frame, {b.x + 2, b.y + 2, b.w - 4, b.h - 4}, kMessageBoxColors.text);
    const int lw = text_.MeasureWidth(buttonSet_.captions[i], kButtonStyle), lh = text_.LineHeight(kButtonStyle);
    text_.Draw(frame, b.x + (b.w - lw) / 2, b.y + (b.h - lh) / 2, buttonSet_.captions[i], kButtonStyle, kMessageBoxColors.text);
  }
}

int MessageBoxView::ButtonAt(Point p) const {
  for (int i = 0; i < buttonSet_.count; ++i)
    if (buttons_[i].Contains(p.x, p.y)) return i;
  return -1;
}

void MessageBoxView::MouseMove(Point p) { hover_ = ButtonAt(p); }

void MessageBoxView::MouseDown(int button, Point p) {
  if (button != kLeftButton) return;
  pressed_ = ButtonAt(p);
  // Pressing moves focus to that button, so keys carry on from the last click.
  if (pressed_ >= 0) focus_ = pressed_;
}

void MessageBoxView::MouseUp(int button, Point p) {
  if (button != kLeftButton) return;
  const int at = ButtonAt(p);
  // Releasing anywhere else cancels the press; pressed_ is reset either way.
  if (at >= 0 && at == pressed_) Choose(at);
  pressed_ = -1;
}

void MessageBoxView::KeyDown(int keyCode) {
  switch (keyCode) {
    case key::kReturn:
    case key::kSpace: Choose(focus_); return;
    case key::kEscape: Choose(buttonSet_.count - 1); return;
    // Adding count - 1 before the modulo wraps left from the first button to the last without a
    // negative remainder.
    case key::kLeft: focus_ = (focus_ + buttonSet_.count - 1) % buttonSet_.count; return;
    case key::kRight:
    case key::kTab: focus_ = (focus_ + 1) % buttonSet_.count; return;
    default: break;
  }
  // Any other key picks each button whose caption's first byte equals the key code.
  for (int i = 0; i < buttonSet_.count; ++i)
    if (buttonSet_.captions[i][0] == keyCode) Choose(i);  // 'O', 'Y', 'N', 'C'
}

void MessageBoxView::PadButtonDown(PadButton button) {
  if (button == PadButton::A) Choose(focus_);
  if (button == PadButton::DpadLeft) KeyDown(key::kLeft);
  if (button == PadButton::DpadRight) KeyDown(key::kRight);
  // B and Start pick the last button, as escape does.
  if (button == PadButton::B || button == PadButton::Start) Choose(buttonSet_.count - 1);
}

void MessageBoxView::CloseRequested() { Choose(buttonSet_.count - 1); }

std::unique_ptr<ModalBox> MakeMessageBoxView(const MessageBox& box, TextRenderer& text, Size picture) {
  return std::make_unique<MessageBoxView>(box, text, picture);
}

}  // namespace plat
