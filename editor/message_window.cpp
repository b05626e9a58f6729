/*
 * Shows one message box at a time: Open copies the box, clears the previous answer and press
 * state, and lays the box out once. LayOut narrows the line length until the text fits, sizes the
 * client area, drops lines the window cannot hold and centres everything. The key and mouse
 * handlers move focus or track a press and hand any answer to Choose, which keeps only the first.
 * Draw then paints from the stored boxes and lines without measuring again.
 */
#include "editor/message_window.h"

#include <algorithm>
#include <cmath>

#include "formats/text_wrap.h"
#include "formats/utf8.h"

namespace editor {

using classic::Box;

namespace {

// The classic box's measures, form px.
constexpr float kPad = 12;             // client edge to icon, text and buttons
constexpr float kIconSize = 32;
constexpr float kButtonW = 75, kButtonH = 23, kButtonGap = 6;
constexpr float kMinClientW = 160;
constexpr float kMargin = 10;          // kept free around the box in the window

// Error and None have no glyph: Error is drawn as a cross, and Draw never draws an icon for None.
const char* IconGlyph(plat::MsgIcon icon) {
  switch (icon) {
    case plat::MsgIcon::Warning: return "!";
    case plat::MsgIcon::Question: return "?";
    case plat::MsgIcon::Information: return "i";
    default: return nullptr;
  }
}

void DrawIcon(ImDrawList* dl, ImFont* font, plat::MsgIcon icon, const Box& b) {
  const ImVec2 c(b.x + b.w / 2, b.y + b.h / 2);
  const float r = b.w / 2;
  if (icon == plat::MsgIcon::Error) {
    dl->AddCircleFilled(c, r, classic::Col(255, 0, 0), 32);
    dl->AddCircle(c, r, classic::kDarkShadow, 32);
    const float d = r * 0.45f;
    dl->AddLine(ImVec2(c.x - d, c.y - d), ImVec2(c.x + d, c.y + d), classic::kWindow, 3);
    dl->AddLine(ImVec2(c.x - d, c.y + d), ImVec2(c.x + d, c.y - d), classic::kWindow, 3);
    return;
  }
  ImU32 glyphColor = classic::Col(0, 0, 255);
  if (icon == plat::MsgIcon::Warning) {
    // The triangle is inset by 1 px at the top and sides and 2 px at the bottom of the icon's box.
    const ImVec2 top(c.x, b.y + 1), left(b.x + 1, b.y + b.h - 2), right(b.x + b.w - 1, b.y + b.h - 2);
    dl->AddTriangleFilled(top, right, left, classic::Col(255, 255, 0));
    dl->AddTriangle(top, right, left, classic::kDarkShadow);
    glyphColor = classic::kText;
  } else {
    dl->AddCircleFilled(c, r, classic::kWindow, 32);
    dl->AddCircle(c, r, classic::kDarkShadow, 32);
  }
  const char* glyph = IconGlyph(icon);
  const ImVec2 size = font->CalcTextSizeA(font->FontSize, 1e9f, 0, glyph);
  const float dy = icon == plat::MsgIcon::Warning ? 3 : 0;  // the triangle's weight is low
  dl->AddText(font, font->FontSize, ImVec2(std::floor(c.x - size.x / 2), std::floor(c.y - size.y / 2 + dy)),
              glyphColor, glyph);
}

}  // namespace

void MessageWindow::Open(const plat::MessageBox& box, const TextMetrics& metrics, ImVec2 window) {
  open_ = true;
  ++serial_;
  box_ = box;
  title_ = plat::ToValidUtf8(box.title);
  buttons_ = plat::ButtonsOf(box);
  answer_.reset();
  focus_ = buttons_.defaultButton;
  pressed_ = -1;
  overPressed_ = false;
  LayOut(metrics, window);
}

// Breaks the text into lines as long as `maxW` form px allows, down to 20
// characters; returns the widest line's width.
float MessageWindow::BreakLines(const TextMetrics& m, float maxW) {
  float textW = 0;
  // Starting from kMessageLineChars, each pass breaks the text 10 characters shorter until the
  // widest line fits maxW or the limit is at or below 20; at that floor the text is returned even
  // if still too wide.
  for (std::size_t chars = plat::kMessageLineChars;; chars -= 10) {
    lines_ = plat::MessageBoxLines(box_.text, chars);
    textW = 0;
    for (const std::string& l : lines_) textW = std::max(textW, std::ceil(m.width(l)));
    if (textW <= maxW || chars <= 20) return textW;
  }
}

// Client area: the icon at the top left, the text beside it, the buttons
// centred under both; the whole centred in the window and never larger.
void MessageWindow::LayOut(const TextMetrics& m, ImVec2 window) {
  // Kept at least 1 so the division that counts the lines that fit never divides by zero.
  lineHeight_ = std::max(m.lineHeight, 1.0f);
  const bool icon = box_.icon != plat::MsgIcon::None;
  const float textLeft = icon ? kPad + kIconSize + kPad : kPad;
  const float frameW = 2 * classic::kDialogBorder;
  const float frameH = 2 * classic::kDialogBorder + classic::kDialogTitle + 1;
  // The client area may not exceed the window less the margins on both sides and the frame.
  const float maxClientW = window.x - 2 * kMargin - frameW;
  const float textW = BreakLines(m, maxClientW - textLeft - kPad);
  const float buttonsW = buttons_.count * kButtonW + (buttons_.count - 1) * kButtonGap;
  const float titleW = std::ceil(m.width(title_)) + 2 * kPad;
  const float clientW =
      std::min(std::max({textLeft + textW + kPad, buttonsW + 2 * kPad, titleW, kMinClientW}), maxClientW);
  // A text too long for the window keeps the lines that fit.
  const float fixedH = kPad + kPad + kButtonH + kPad;
  const auto fit = static_cast<std::size_t>(
      std::max(1.0f, std::floor((window.y - 2 * kMargin - frameH - fixedH) / lineHeight_)));
  if (lines_.size() > fit) lines_.resize(fit);
  const float textH = static_cast<float>(lines_.size()) * lineHeight_;
  const float bodyH = std::max(textH, icon ? kIconSize : 0.0f);
  const float w = clientW + frameW, h = fixedH + bodyH + frameH;
  outer_ = Box{std::floor((window.x - w) / 2), std::floor((window.y - h) / 2), w, h};
  // The client area's top lies below the frame's title bar.
  const float cx = outer_.x + classic::kDialogBorder, cy = outer_.y + frameH - classic::kDialogBorder;
  icon_ = Box{cx + kPad, cy + kPad, icon ? kIconSize : 0, icon ? kIconSize : 0};
  // A text shorter than the icon sits at its middle.
  text_ = Box{cx + textLeft, cy + kPad + std::floor((bodyH - textH) / 2), textW, textH};
  // The button row is centred in the client width and placed one pad under the taller of the text
  // and the icon.
  const float bx = cx + std::floor((clientW - buttonsW) / 2), by = cy + kPad + bodyH + kPad;
  for (int i = 0; i < buttons_.count; ++i)
    buttonBoxes_[i] = Box{bx + i * (kButtonW + kButtonGap), by, kButtonW, kButtonH};
}

void MessageWindow::Choose(int i) {
  // Ignored while closed, once an answer exists or for an index out of range, so the first answer
  // holds until the next Open.
  if (!open_ || answer_ || i < 0 || i >= buttons_.count) return;
  answer_ = buttons_.answers[i];
}

int MessageWindow::ButtonAt(ImVec2 p) const {
  for (int i = 0; i < buttons_.count; ++i)
    if (buttonBoxes_[i].Contains(p)) return i;
  return -1;
}

void MessageWindow::KeyDown(int keyCode, int shift) {
  const int n = buttons_.count;
  switch (keyCode) {
    case plat::key::kReturn:
    case plat::key::kSpace: Choose(focus_); break;
    // Escape answers the last button.
    case plat::key::kEscape: Choose(n - 1); break;
    // Focus wraps around: with three buttons, Left from the first goes to the third.
    case plat::key::kLeft: focus_ = (focus_ + n - 1) % n; break;
    case plat::key::kRight: focus_ = (focus_ + 1) % n; break;
    // Shift+Tab adds n - 1, which moves one step back modulo n.
    case plat::key::kTab: focus_ = (focus_ + ((shift & plat::kShiftMask) ? n - 1 : 1)) % n; break;
    default: break;
  }
}

void MessageWindow::MouseDown(int button, ImVec2 p) {
  if (button != plat::kLeftButton) return;
  pressed_ = ButtonAt(p);
  // A press outside every button leaves pressed_ at -1, so the later release answers nothing.
  overPressed_ = pressed_ >= 0;
  if (pressed_ >= 0) focus_ = pressed_;
}

void MessageWindow::MouseMove(ImVec2 p) {
  if (pressed_ >= 0) overPressed_ = ButtonAt(p) == pressed_;
}

void MessageWindow::MouseUp(int button, ImVec2 p) {
  if (button != plat::kLeftButton || pressed_ < 0) return;
  // A release answers only over the same button the press began on; moving off and back before
  // releasing still counts.
  if (ButtonAt(p) == pressed_) Choose(pressed_);
  pressed_ = -1;
  overPressed_ = false;
}

void MessageWindow::Draw(ImDrawList* dl, ImFont* font, ImFont* iconFont) const {
  if (!open_) return;
  classic::DialogFrame(dl, font, outer_, title_);
  if (box_.icon != plat::MsgIcon::None) DrawIcon(dl, iconFont, box_.icon, icon_);
  for (std::size_t i = 0; i < lines_.size(); ++i)
    dl->AddText(font, font->FontSize, ImVec2(text_.x, text_.y + static_cast<float>(i) * lineHeight_),
                classic::kText, lines_[i].c_str());
  for (int i = 0; i < buttons_.count; ++i) {
    classic::ButtonLook look;
    // The button looks pushed only while the pointer is still over the one that was pressed.
    look.pressed = i == pressed_ && overPressed_;
    // The focused button also carries the default button's look.
    look.isDefault = i == focus_;
    look.focused = i == focus_;
    classic::ButtonFace(dl, font, buttonBoxes_[i], buttons_.captions[i], look);
  }
}

}  // namespace editor
