/*
 * Draws classic three-dimensional controls into an ImGui draw list, measured in form pixels:
 * bevels, push buttons, option circles, etched frames, dialog frames and captions with underlined
 * access keys. Every line is a whole number of window pixels, taken from the framebuffer scale
 * through LineWidth, so edges stay even at any scale. Buttons pair an ImGui InvisibleButton, which
 * takes the mouse, with a face drawn separately, so look and input share one box. Each caption
 * goes through Plain, which strips its '&' marks, and both width measurement and underlining use
 * that result.
 */
#include "editor/classic_ui.h"

#include <algorithm>
#include <cmath>

namespace editor::classic {

namespace {

// Any characters past this limit are dropped from the caption.
constexpr int kMaxCaption = 128;  // characters of one caption

// A caption without its '&' marks, and where its access key sits.
struct PlainText {
  char text[kMaxCaption + 1];
  int length = 0;
  int keyAt = -1;  // index of the access key in `text`
};

// "&&" gives one literal '&' and no key. In "Save &As" the key is at index 5. A lone '&' at the
// end is kept as text, and only the first marked character becomes the key.
PlainText Plain(std::string_view s) {
  PlainText p;
  for (std::size_t i = 0; i < s.size() && p.length < kMaxCaption; ++i) {
    if (s[i] == '&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != '&' && p.keyAt < 0) p.keyAt = p.length;
    }
    p.text[p.length++] = s[i];
  }
  p.text[p.length] = '\0';
  return p;
}

// Window px per form px: the host's scale, which it gives ImGui as the
// framebuffer scale.
float WindowScale() { return std::max(ImGui::GetIO().DisplayFramebufferScale.x, 1.0f); }

// The width of a drawn line in form px: a whole number of window px, so
// that every edge of a bevel is as wide as the others at any scale.
float LineWidth() {
  // At scale 1.5 this gives 1/1.5 form px, which is exactly one window px. At scale 2 it gives 1
  // form px, which is two window px.
  const float s = WindowScale();
  return std::floor(s) / s;
}

void HLine(ImDrawList* dl, float x0, float x1, float y, ImU32 c) {
  dl->AddRectFilled(ImVec2(x0, y), ImVec2(x1, y + LineWidth()), c);
}
void VLine(ImDrawList* dl, float x, float y0, float y1, ImU32 c) {
  dl->AddRectFilled(ImVec2(x, y0), ImVec2(x + LineWidth(), y1), c);
}

// One ring of a bevel: top-left in `tl`, bottom-right in `br`.
void Ring(ImDrawList* dl, const Box& b, ImU32 tl, ImU32 br) {
  const float t = LineWidth();
  // r and bottom are the positions of the right and bottom lines. The top line stops short of r,
  // and the bottom line runs t further to cover the corner, so the bottom-right colour owns that
  // corner pixel.
  const float r = b.x + b.w - t, bottom = b.y + b.h - t;
  HLine(dl, b.x, r, b.y, tl);
  VLine(dl, b.x, b.y, bottom, tl);
  HLine(dl, b.x, r + t, bottom, br);
  VLine(dl, r, b.y, bottom, br);
}

Box Inset(const Box& b, float by) { return Box{b.x + by, b.y + by, b.w - 2 * by, b.h - 2 * by}; }

ImVec2 TextSize(ImFont* font, const char* begin, const char* end) {
  return font->CalcTextSizeA(font->FontSize, 1e9f, 0.0f, begin, end);
}

}  // namespace

void Fill(ImDrawList* dl, const Box& b, ImU32 c) { dl->AddRectFilled(b.Min(), b.Max(), c); }

void Bevel(ImDrawList* dl, const Box& b, Edge edge) {
  // Raised, Pressed and Sunken draw two rings, the inner one inset by one line width. Thin draws a
  // single ring.
  const float t = LineWidth();
  switch (edge) {
    case Edge::Raised:
      Ring(dl, b, kHighlight, kDarkShadow);
      Ring(dl, Inset(b, t), kLight, kShadow);
      break;
    case Edge::Pressed:
      Ring(dl, b, kDarkShadow, kHighlight);
      Ring(dl, Inset(b, t), kShadow, kLight);
      break;
    case Edge::Sunken:
      Ring(dl, b, kShadow, kHighlight);
      Ring(dl, Inset(b, t), kDarkShadow, kFace);
      break;
    case Edge::Thin:
      Ring(dl, b, kHighlight, kShadow);
      break;
  }
}

float CaptionWidth(ImFont* font, std::string_view text) {
  const PlainText p = Plain(text);
  return TextSize(font, p.text, p.text + p.length).x;
}

char AccessKey(std::string_view text) {
  const PlainText p = Plain(text);
  if (p.keyAt < 0) return 0;
  const char c = p.text[p.keyAt];
  // Only ASCII lowercase letters are raised to uppercase; any other key character is returned as
  // it is.
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

void DrawCaption(ImDrawList* dl, ImFont* font, ImVec2 at, const Caption& c) {
  const PlainText p = Plain(c.text);
  // The position is floored so that the glyphs start on whole form pixels.
  at = ImVec2(std::floor(at.x), std::floor(at.y));
  auto draw = [&](ImVec2 pos, ImU32 col) {
    dl->AddText(font, font->FontSize, pos, col, p.text, p.text + p.length);
    if (c.underline && p.keyAt >= 0) {
      // The underline starts after the text before the key and spans the key glyph's width,
      // sitting at 85% of the font height.
      const float x0 = pos.x + TextSize(font, p.text, p.text + p.keyAt).x;
      const float w = TextSize(font, p.text + p.keyAt, p.text + p.keyAt + 1).x;
      const float y = pos.y + std::floor(font->FontSize * 0.85f);
      HLine(dl, x0, x0 + w - 1, y, col);
    }
  };
  if (c.enabled) {
    draw(at, c.color);
  } else {
    // A disabled caption is a highlight copy shifted one line down and right, with the shadow copy
    // drawn over it, which gives an embossed look.
    draw(ImVec2(at.x + LineWidth(), at.y + LineWidth()), kHighlight);
    draw(at, kShadow);
  }
}

void Frame(ImDrawList* dl, ImFont* font, const Box& b, std::string_view caption, bool enabled) {
  const float t = LineWidth();
  // The etched line runs at half the font height, so the caption sits across the top edge.
  const float half = std::floor(font->FontSize / 2);
  const Box line{b.x, b.y + half, b.w - t, b.h - half - t};
  const float r = line.x + line.w - t, bottom = line.y + line.h - t;
  // Etched: a shadow rectangle with a highlight one line below and right.
  for (int pass = 0; pass < 2; ++pass) {
    const ImU32 c = pass == 0 ? kShadow : kHighlight;
    // The second pass shifts the highlight rectangle by one line width.
    const float o = static_cast<float>(pass) * t;
    HLine(dl, line.x + o, r + o, line.y + o, c);
    HLine(dl, line.x + o, r + o + t, bottom + o, c);
    VLine(dl, line.x + o, line.y + o, bottom + o, c);
    VLine(dl, r + o, line.y + o, bottom + o, c);
  }
  const float w = CaptionWidth(font, caption);
  // A face-coloured patch hides the etched line behind the caption: it starts 2 px before the text
  // at x+8 and ends 2 px after it.
  Fill(dl, Box{b.x + 6, b.y, w + 4, font->FontSize}, kFace);
  DrawCaption(dl, font, ImVec2(b.x + 8, b.y), Caption{caption, kText, enabled, false});
}

ButtonState PushButton(ImDrawList* dl, ImFont* font, const char* id, const Box& b,
                       std::string_view caption, bool enabled, bool isDefault) {
  ButtonState s;
  ImGui::SetCursorScreenPos(b.Min());
  ImGui::BeginDisabled(!enabled);
  s.clicked = ImGui::InvisibleButton(id, ImVec2(b.w, b.h));
  s.activated = ImGui::IsItemActivated();
  s.deactivated = ImGui::IsItemDeactivated();
  s.held = ImGui::IsItemActive();
  // The pressed look needs the button both held and hovered, so dragging off while held draws it
  // raised again.
  const bool pressed = s.held && ImGui::IsItemHovered();
  ImGui::EndDisabled();
  ButtonFace(dl, font, b, caption, ButtonLook{enabled, pressed, isDefault});
  return s;
}

void ButtonFace(ImDrawList* dl, ImFont* font, const Box& b, std::string_view caption, const ButtonLook& look) {
  Fill(dl, b, kFace);
  Box edge = b;
  // A default button gets a dark outer ring, and its bevel moves one line inward.
  if (look.isDefault) {
    Ring(dl, b, kDarkShadow, kDarkShadow);
    edge = Inset(b, LineWidth());
  }
  Bevel(dl, edge, look.pressed ? Edge::Pressed : Edge::Raised);
  const float w = CaptionWidth(font, caption);
  ImVec2 at(b.x + std::floor((b.w - w) / 2), b.y + std::floor((b.h - font->FontSize) / 2));
  // A pressed caption shifts 1 px down and right along with the pressed bevel.
  if (look.pressed) at = ImVec2(at.x + 1, at.y + 1);
  DrawCaption(dl, font, at, Caption{caption, kText, look.enabled, true});
  if (!look.focused) return;
  // The focus ring: dots a form px long, a form px apart, 4 px inside.
  const Box ring = Inset(b, 4);
  // The loops step 2 form px with dots 1 form px long.
  for (float x = ring.x; x < ring.x + ring.w; x += 2) {
    HLine(dl, x, x + 1, ring.y, kText);
    HLine(dl, x, x + 1, ring.y + ring.h - 1, kText);
  }
  for (float y = ring.y; y < ring.y + ring.h; y += 2) {
    VLine(dl, ring.x, y, y + 1, kText);
    VLine(dl, ring.x + ring.w - 1, y, y + 1, kText);
  }
}

Box DialogFrame(ImDrawList* dl, ImFont* font, const Box& outer, std::string_view title) {
  Fill(dl, outer, kFace);
  Bevel(dl, outer, Edge::Raised);
  const Box bar{outer.x + kDialogBorder, outer.y + kDialogBorder, outer.w - 2 * kDialogBorder, kDialogTitle};
  // The corners are given upper-left, upper-right, lower-right, lower-left, so the title bar
  // shades from dark at the left to lighter at the right.
  dl->AddRectFilledMultiColor(bar.Min(), bar.Max(), Col(0, 0, 128), Col(16, 132, 208), Col(16, 132, 208),
                              Col(0, 0, 128));
  DrawCaption(dl, font, ImVec2(bar.x + 4, bar.y + 2), Caption{title, kSelectionText, true, false});
  // The client area starts one px below the title bar and ends at the inner border.
  const float top = bar.y + kDialogTitle + 1;
  return Box{bar.x, top, bar.w, outer.y + outer.h - kDialogBorder - top};
}

namespace {

constexpr int kCircle = 12;  // form px across an option circle

// The colour of the option circle at (x, y) form px from its top-left
// corner; 0 outside it.
ImU32 OptionCircleAt(float x, float y, bool selected, bool enabled) {
  // d is the distance from the circle's centre at (6, 6).
  const float dx = x - kCircle / 2.0f, dy = y - kCircle / 2.0f;
  const float d = std::sqrt(dx * dx + dy * dy);
  // The diagonal x + y = 12 splits the rims between the top-left and bottom-right colours; points
  // exactly on it go top-left only when x < y.
  const bool topLeft = x + y < kCircle || (x + y == kCircle && x < y);
  if (d > 6.0f) return 0;
  if (d > 5.0f) return topLeft ? kShadow : kHighlight;
  if (d > 4.0f) return topLeft ? kDarkShadow : kFace;
  if (selected && d <= 1.9f) return enabled ? kText : kShadow;
  return enabled ? kWindow : kFace;
}

// The classic option circle, one window pixel at a time (so it stays round
// at any scale), in runs of one colour along each row.
void OptionCircle(ImDrawList* dl, float x0, float y0, bool selected, bool enabled) {
  const float s = WindowScale();
  // The circle is n window pixels across, for example 18 at scale 1.5.
  const int n = static_cast<int>(std::lround(kCircle * s));
  for (int j = 0; j < n; ++j) {
    // Each pixel is sampled at its centre, converted back to form px.
    const float y = (j + 0.5f) / s;
    int runStart = 0;
    ImU32 runColor = OptionCircleAt(0.5f / s, y, selected, enabled);
    for (int i = 1; i <= n; ++i) {
      // A sentinel 0 at i == n flushes the last run of the row.
      const ImU32 c = i < n ? OptionCircleAt((i + 0.5f) / s, y, selected, enabled) : 0;
      if (i < n && c == runColor) continue;
      // Colour 0 marks outside the circle, and such runs are not drawn.
      if (runColor != 0)
        dl->AddRectFilled(ImVec2(x0 + runStart / s, y0 + j / s), ImVec2(x0 + i / s, y0 + (j + 1) / s),
                          runColor);
      runStart = i;
      runColor = c;
    }
  }
}

}  // namespace

bool OptionButton(ImDrawList* dl, ImFont* font, const char* id, const Box& b,
                  std::string_view caption, bool selected, bool enabled, ImU32 color,
                  bool shadowed) {
  ImGui::SetCursorScreenPos(b.Min());
  ImGui::BeginDisabled(!enabled);
  const bool clicked = ImGui::InvisibleButton(id, ImVec2(b.w, b.h));
  ImGui::EndDisabled();
  // 12 is the circle's size, so the circle is vertically centred in the box.
  const float cy = b.y + std::floor((b.h - 12) / 2);
  OptionCircle(dl, b.x, cy, selected, enabled);
  const ImVec2 at(b.x + 17, b.y + std::floor((b.h - font->FontSize) / 2));
  // The dark-grey shadow copy is drawn first, 1 px down and right, and only when the button is
  // enabled.
  if (enabled && shadowed)
    DrawCaption(dl, font, ImVec2(at.x + 1, at.y + 1), Caption{caption, Col(64, 64, 64), true, false});
  DrawCaption(dl, font, at, Caption{caption, color, enabled, false});
  return clicked;
}

// The arrow is four rows of 7, 5, 3 and 1 px, with its top row 2 px above the floored centre.
void DownArrow(ImDrawList* dl, ImVec2 centre, ImU32 c) {
  const float x = std::floor(centre.x), y = std::floor(centre.y) - 2;
  for (int row = 0; row < 4; ++row)  // whole form px: it scales as a block
    dl->AddRectFilled(ImVec2(x - 3 + row, y + row), ImVec2(x + 4 - row, y + row + 1), c);
}

}  // namespace editor::classic
