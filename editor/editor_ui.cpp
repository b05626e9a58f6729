// The UI pass of frmEdit: one ImGui frame of the whole window. It draws the
// state of FieldEditor and records clicks with Post(); it never runs a
// handler and never yields.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "editor/editor_window.h"
#include "editor/window_layout.h"
#include "platform/imgui_host.h"
#include "platform/text.h"
#include "formats/utf8.h"

namespace editor {

using classic::Box;
using classic::Caption;
using namespace layout;

namespace {

// The outline colour of the open season list.
constexpr ImU32 kBlackCol = classic::Col(0, 0, 0);

// Titles are laid left to right from x 0, each as wide as its caption plus kTitlePad on both
// sides. For menu m, x is the sum of the widths of all titles before it; every box is 18 px high
// at y 1.
Box TitleBox(ImFont* font, int menu) {
  float x = 0;
  for (int m = 0; m < menu; ++m) x += classic::CaptionWidth(font, kMenuTitles[m]) + 2 * kTitlePad;
  return Box{x, 1, classic::CaptionWidth(font, kMenuTitles[menu]) + 2 * kTitlePad, 18};
}

// Returns the first title whose box holds p, or -1 when the point is off every title.
int TitleAt(ImFont* font, ImVec2 p) {
  for (int m = 0; m < kMenuCount; ++m)
    if (TitleBox(font, m).Contains(p)) return m;
  return -1;
}

// The text shown for a key shortcut beside a drop-down item.
constexpr const char* kTraps[] = {"Trap 1", "Trap 2", "Trap 3", "Trap 4"};
// ImGui ids of the option buttons, one per trap, flight style and trap style, matching the caption
// tables by index.
constexpr const char* kFlights[] = {"Incoming", "Going Away", "Crossing"};
constexpr const char* kStyles[] = {"Feather", "Fur && Feather"};
constexpr const char* kTrapIds[] = {"optTrap0", "optTrap1", "optTrap2", "optTrap3"};
constexpr const char* kFlightIds[] = {"optFlight0", "optFlight1", "optFlight2"};
constexpr const char* kStyleIds[] = {"optFF0", "optFF1"};

// Returns nullptr for items with no shortcut. In the Edit menu, every item other than kUndoItem is
// shown as Ctrl+Y.
const char* ShortcutOf(int menu, int item) {
  if (menu == kFileMenu && item == 0) return "Ctrl+S";
  if (menu == kFileMenu && item == kTryItem) return "F5";
  if (menu == kEditMenu) return item == kUndoItem ? "Ctrl+Z" : "Ctrl+Y";
  return menu == kHelpMenu && item == 0 ? "F1" : nullptr;
}

// The list hangs just below the season box and is as wide as it: one kListItemHeight row per entry
// plus 2 px of border. An empty list is still one row high.
Box SeasonListBox(int entries) {
  const float h = std::max(entries, 1) * kListItemHeight + 2;
  return Box{kSeasonBox.x, kSeasonBox.y + kSeasonBox.h, kSeasonBox.w, h};
}

// Makes the text valid UTF-8, then copies at most 1023 bytes, cut at a character boundary, and
// always adds the terminating zero. Returns the bytes copied.
std::size_t CopyUtf8(std::array<char, 1024>& to, const std::string& text) {
  const std::string utf8 = plat::ToValidUtf8(text);
  const std::size_t n = plat::Utf8FitBytes(utf8, to.size() - 1).size();  // never half a character
  std::memcpy(to.data(), utf8.data(), n);
  to[n] = '\0';
  return n;
}

// Width is the widest caption plus its shortcut, plus kItemLeft and 44 px. Height is one
// kItemHeight per item plus 3 px of frame above and below, where the item rows start. The box
// opens under its own title, just below the menu bar.
Box DropDownBox(ImFont* font, int menu, int items, const char* const* texts) {
  float w = 0;
  for (int i = 0; i < items; ++i) {
    const char* key = ShortcutOf(menu, i);  // room for the shortcut beside the caption
    w = std::max(w, classic::CaptionWidth(font, texts[i]) + (key ? classic::CaptionWidth(font, key) : 0));
  }
  const Box title = TitleBox(font, menu);
  return Box{title.x, static_cast<float>(kMenuBarHeight), w + kItemLeft + 44,
             items * kItemHeight + 6};
}

}  // namespace

// --- the menu bar and its drop-downs ------------------------------------------

void EditorWindow::DrawMenuBar(ImDrawList* dl) {
  classic::Fill(dl, Box{0, 0, kWindowWidth, kMenuBarHeight}, classic::kFace);
  const ImGuiIO& io = ImGui::GetIO();
  // While a modal box is open no title counts as hovered, so the bar ignores the mouse.
  const int hovered = ModalOpen() ? -1 : TitleAt(font_, io.MousePos);
  // A press on a title opens its menu, or closes it when it is open.
  if (hovered >= 0 && ImGui::IsMouseClicked(0)) {
    if (openMenu_ == hovered) {
      openMenu_ = -1;
    } else {
      // Opening a menu closes the season list, so only one popup is open at a time.
      seasonListOpen_ = false;
      OpenMenuAt(hovered, false);
    }
  } else if (openMenu_ >= 0 && hovered >= 0 && hovered != openMenu_) {
    OpenMenuAt(hovered, false);  // sliding along the bar
  }
  for (int m = 0; m < kMenuCount; ++m) {
    const Box b = TitleBox(font_, m);
    const bool open = openMenu_ == m;
    if (open) classic::Fill(dl, b, classic::kSelection);
    classic::DrawCaption(dl, font_, ImVec2(b.x + kTitlePad, b.y + 2),
                         Caption{kMenuTitles[m], open ? classic::kSelectionText : classic::kText});
  }
}

void EditorWindow::DrawDropDown(ImDrawList* dl) {
  if (openMenu_ < 0) return;
  const int n = MenuItemCount(openMenu_);
  // Sized for the longest menu; MenuItemCount must not exceed kMostMenuItems.
  const char* texts[kMostMenuItems];
  for (int i = 0; i < n; ++i) texts[i] = MenuItemText(openMenu_, i);
  const Box box = DropDownBox(font_, openMenu_, n, texts);
  const ImGuiIO& io = ImGui::GetIO();
  int under = -1;
  for (int i = 0; i < n; ++i) {
    const Box item{box.x + 3, box.y + 3 + i * kItemHeight, box.w - 6, kItemHeight};
    if (item.Contains(io.MousePos)) under = i;
  }
  // The highlight follows the pointer only when it moves, so a still pointer does not take the
  // highlight from a menuItem_ set otherwise.
  if (under >= 0 && (io.MouseDelta.x != 0 || io.MouseDelta.y != 0)) menuItem_ = under;
  // A release over an item picks it, and this frame draws no drop-down.
  if (under >= 0 && ImGui::IsMouseReleased(0)) {
    PickMenuItem(openMenu_, under);
    return;
  }
  // A press on a title is left to DrawMenuBar, which switches or closes the menu itself.
  if (ImGui::IsMouseClicked(0) && !box.Contains(io.MousePos) && TitleAt(font_, io.MousePos) < 0) {
    openMenu_ = -1;  // a press elsewhere only closes the menu
    return;
  }
  classic::Fill(dl, box, classic::kFace);
  classic::Bevel(dl, box, classic::Edge::Raised);
  for (int i = 0; i < n; ++i) {
    const Box item{box.x + 3, box.y + 3 + i * kItemHeight, box.w - 6, kItemHeight};
    const bool lit = i == menuItem_;
    const bool enabled = MenuItemEnabled(openMenu_, i);
    if (lit) classic::Fill(dl, item, classic::kSelection);
    // A lit but disabled item is drawn in the shadow colour. Unlit items use kText, and the
    // enabled flag passed to the caption greys them.
    const ImU32 color = lit ? (enabled ? classic::kSelectionText : classic::kShadow) : classic::kText;
    // Centres the text in its row, floored to a whole pixel.
    const float ty = item.y + std::floor((kItemHeight - font_->FontSize) / 2);
    classic::DrawCaption(dl, font_, ImVec2(item.x + kItemLeft - 3, ty),
                         Caption{texts[i], color, enabled || lit});
    if (const char* key = ShortcutOf(openMenu_, i)) {
      const float kw = classic::CaptionWidth(font_, key);
      classic::DrawCaption(dl, font_, ImVec2(item.x + item.w - kw - 12, ty),
                           Caption{key, color, enabled || lit, false});
    }
  }
}

// --- the field display -----------------------------------------------------------

void EditorWindow::DrawDisplay(ImDrawList* dl) {
  const unsigned version = editor_.display.Version();
  // Recomposes only when the display's version, the marks, the view or the composed surface's
  // width differ from what was last uploaded. The width test covers a surface not yet composed to
  // kDisplayWidth.
  if (version != shownVersion_ || !(editor_.marks == shownMarks_) || !(view_ == shownView_) ||
      composed_.Width() != kDisplayWidth) {
    editor_.display.Compose(editor_.marks, view_, composed_);
    host_->UpdateTexture(displayTexture_, composed_);
    shownVersion_ = version;
    shownMarks_ = editor_.marks;
    shownView_ = view_;
  }
  dl->AddImage(displayTexture_, kDisplayBox.Min(), kDisplayBox.Max());
}

// --- the season list, the pointer label --------------------------------------

void EditorWindow::RefreshSeasonLabels() {
  // The labels are rebuilt only when the season names differ from the copy they were made from.
  if (seasonSource_ == editor_.seasons.names) return;
  seasonSource_ = editor_.seasons.names;
  seasonLabels_.clear();
  for (const std::string& name : seasonSource_) seasonLabels_.push_back(plat::ToValidUtf8(name));
}

void EditorWindow::DrawSeasonRow(ImDrawList* dl) {
  classic::DrawCaption(dl, font_, ImVec2(6, Y(326)), Caption{"Scenery"});
  const Box& b = kSeasonBox;
  ImGui::SetCursorScreenPos(b.Min());
  ImGui::InvisibleButton("cmbSeason", ImVec2(b.w, b.h));
  // A press on the box opens the list; choosing an entry and closing are handled in
  // DrawSeasonList.
  if (ImGui::IsItemActivated()) seasonListOpen_ = true;
  classic::Fill(dl, b, classic::kWindow);
  classic::Bevel(dl, b, classic::Edge::Sunken);
  RefreshSeasonLabels();
  const int sel = editor_.seasons.selected;
  // A selection outside the list, such as -1, shows no name.
  if (sel >= 0 && sel < static_cast<int>(seasonLabels_.size())) {
    const std::string& name = seasonLabels_[sel];
    // The clip keeps the name out of the 18 px arrow button at the right.
    dl->PushClipRect(ImVec2(b.x + 2, b.y + 2), ImVec2(b.x + b.w - 20, b.y + b.h - 2), true);
    dl->AddText(font_, font_->FontSize, ImVec2(b.x + 5, b.y + 4), classic::kText, name.c_str());
    dl->PopClipRect();
  }
  const Box button{b.x + b.w - 18, b.y + 2, 16, b.h - 4};
  const bool down = seasonListOpen_;
  classic::Fill(dl, button, classic::kFace);
  classic::Bevel(dl, button, down ? classic::Edge::Pressed : classic::Edge::Raised);
  // When the list is open the button is drawn pressed and the arrow shifts 1 px right and down.
  classic::DownArrow(dl, ImVec2(button.x + 8 + (down ? 1 : 0), button.y + 9 + (down ? 1 : 0)),
                     classic::kText);
  classic::DrawCaption(dl, font_, ImVec2(474, Y(326)), Caption{editor_.lblMouseLoc, classic::kText});
}

void EditorWindow::DrawSeasonList(ImDrawList* dl) {
  if (!seasonListOpen_) return;
  RefreshSeasonLabels();
  const int n = static_cast<int>(seasonLabels_.size());
  const Box box = SeasonListBox(n);
  const ImGuiIO& io = ImGui::GetIO();
  int under = -1;
  for (int i = 0; i < n; ++i) {
    const Box item{box.x + 1, box.y + 1 + i * kListItemHeight, box.w - 2, kListItemHeight};
    if (item.Contains(io.MousePos)) under = i;
  }
  // A release over an entry closes the list and posts Season only when that entry differs from the
  // current selection.
  if (under >= 0 && ImGui::IsMouseReleased(0)) {
    seasonListOpen_ = false;
    if (under != editor_.seasons.selected) Post(ActionKind::Season, under);
    return;
  }
  // A press outside the list only closes it.
  if (ImGui::IsMouseClicked(0) && !box.Contains(io.MousePos)) {
    seasonListOpen_ = false;
    return;
  }
  classic::Fill(dl, box, classic::kWindow);
  dl->AddRect(box.Min(), box.Max(), kBlackCol);
  // The entry under the pointer is lit, or the selected one when the pointer is off the list.
  const int lit = under >= 0 ? under : editor_.seasons.selected;
  for (int i = 0; i < n; ++i) {
    const Box item{box.x + 1, box.y + 1 + i * kListItemHeight, box.w - 2, kListItemHeight};
    if (i == lit) classic::Fill(dl, item, classic::kSelection);
    dl->AddText(font_, font_->FontSize, ImVec2(item.x + 4, item.y + 1),
                i == lit ? classic::kSelectionText : classic::kText, seasonLabels_[i].c_str());
  }
}

// --- frames and buttons -------------------------------------------------------------

void EditorWindow::DrawFrames(ImDrawList* dl) {
  const bool on = editor_.editingEnabled;
  // Row i of a frame sits 9 px in and 17 px down, with a 19 px pitch; for example, row 2 starts at
  // frame.y + 55.
  auto row = [](const Box& frame, int i) { return Box{frame.x + 9, frame.y + 17 + i * 19.0f, frame.w - 14, 17}; };

  classic::Frame(dl, font_, kFrame1, "Active Trap", on);
  for (int i = 0; i < 4; ++i) {
    // Trap options are drawn in their trap's colour, and only these pass the final true flag.
    if (classic::OptionButton(dl, font_, kTrapIds[i], row(kFrame1, i), kTraps[i],
                              editor_.optTrapValue == i, on, classic::ColOf(kTrapColors[i]), true))
      Post(ActionKind::OptTrap, i);
  }
  classic::Frame(dl, font_, kFrame3, "Flight Style", on);
  for (int k = 0; k < 3; ++k) {
    if (classic::OptionButton(dl, font_, kFlightIds[k], row(kFrame3, k), kFlights[k],
                              editor_.optFlightValue == k, on, classic::kText))
      Post(ActionKind::OptFlight, k);
  }
  classic::Frame(dl, font_, kFrame4, "Trap Style", on);
  for (int k = 0; k < 2; ++k) {
    if (classic::OptionButton(dl, font_, kStyleIds[k], row(kFrame4, k), kStyles[k],
                              editor_.optFFValue == k, on, classic::kText))
      Post(ActionKind::OptFF, k);
  }
}

void EditorWindow::DrawPathButtons(ImDrawList* dl) {
  if (classic::PushButton(dl, font_, "cmdTestPath", kTestPath, "Draw Flight Path", true).clicked)
    Post(ActionKind::TestPath);
  if (classic::PushButton(dl, font_, "cmdDrawAll", kDrawAll, "Draw All Paths", true).clicked)
    Post(ActionKind::DrawAll);
  if (classic::PushButton(dl, font_, "cmdClearPaths", kClearPaths, "Clear Flight Paths", true).clicked)
    Post(ActionKind::ClearPaths);
  // Try This Field is enabled only while saving is.
  if (classic::PushButton(dl, font_, "cmdTryField", kTryField, "Try This Field", editor_.saveEnabled).clicked)
    Post(ActionKind::TryField);
}

void EditorWindow::FineButton(ImDrawList* dl, const char* id, const Box& b, const char* caption,
                              editor::FineButton which) {
  const classic::ButtonState s =
      classic::PushButton(dl, valueFont_, id, b, caption, editor_.editingEnabled);
  // The press and the release are posted separately, so the handler sees how long a fine-adjust
  // button is held.
  if (s.activated) Post(ActionKind::FineDown, static_cast<int>(which));
  if (s.deactivated) Post(ActionKind::FineUp);
}

void EditorWindow::DrawFineAdjust(ImDrawList* dl) {
  const bool on = editor_.editingEnabled;
  classic::Frame(dl, font_, kFrame2, "Flight Vector Fine Adjust", on);
  // Values are right-aligned to x 562, measured in the value font.
  auto value = [&](const std::string& text, float y) {
    const float w = valueFont_->CalcTextSizeA(valueFont_->FontSize, 1e9f, 0, text.c_str()).x;
    classic::DrawCaption(dl, valueFont_, ImVec2(562 - w, y), Caption{text, classic::kText, on, false});
  };
  classic::DrawCaption(dl, font_, ImVec2(482, Y(361)), Caption{"Y Vel", classic::kText, on});
  value(editor_.lblVelY, Y(374));
  classic::DrawCaption(dl, font_, ImVec2(482, Y(401)), Caption{"X Vel", classic::kText, on});
  value(editor_.lblVelX, Y(414));
  FineButton(dl, "cmdYPos", kYPos, "+", FineButton::YPos);
  FineButton(dl, "cmdYNeg", kYNeg, "-", FineButton::YNeg);
  FineButton(dl, "cmdXNeg", kXNeg, "-", FineButton::XNeg);
  FineButton(dl, "cmdXPos", kXPos, "+", FineButton::XPos);
}

// --- frmCredits ---------------------------------------------------------------------

void EditorWindow::DrawCredits() {
  // creditsWasOpen_ marks the frame on which the box opens: only then is the text copied in, focus
  // asked for and menus closed.
  if (!editor_.credits.open) {
    creditsWasOpen_ = false;
    return;
  }
  if (!creditsWasOpen_) {
    CopyUtf8(creditsBuffer_, editor_.credits.text);
    creditsWasOpen_ = true;
    // Keyboard focus is asked for on one frame only, so it is not taken again while typing.
    creditsFocusFrames_ = 1;
    enterPressed_ = false;
    openMenu_ = -1;
    seasonListOpen_ = false;
  }
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const float x0 = std::floor((kWindowWidth - kDialogW) / 2);
  const float y0 = std::floor((kWindowHeight - kDialogH) / 2);
  const Box client = classic::DialogFrame(dl, font_, Box{x0, y0, kDialogW, kDialogH}, kEditorTitle);
  const float cx = client.x, cy = client.y;

  classic::DrawCaption(dl, font_, ImVec2(cx + 14, cy + 4), Caption{"Enter credits for this field."});
  const Box text{cx + 14, cy + 22, 407, 21};
  classic::Fill(dl, text, classic::kWindow);
  classic::Bevel(dl, text, classic::Edge::Sunken);
  ImGui::SetCursorScreenPos(ImVec2(text.x + 2, text.y + 2));
  ImGui::PushItemWidth(text.w - 4);
  if (creditsFocusFrames_ > 0) {
    ImGui::SetKeyboardFocusHere();
    --creditsFocusFrames_;
  }
  ImGui::InputText("##txtCredits", creditsBuffer_.data(), creditsBuffer_.size(),
                   ImGuiInputTextFlags_AutoSelectAll);
  ImGui::PopItemWidth();
  // A pending Enter posts CreditsDone once and is cleared.
  if (enterPressed_) {
    enterPressed_ = false;
    Post(ActionKind::CreditsDone);
  }
  const Box done{cx + 110, cy + 46, 89, 27};
  if (classic::PushButton(dl, font_, "cmdDone", done, "Done", true, true).clicked)
    Post(ActionKind::CreditsDone);
  const Box cancel{cx + 235, cy + 46, 89, 27};
  if (classic::PushButton(dl, font_, "cmdCancel", cancel, "Cancel", true).clicked)
    Post(ActionKind::CreditsCancel);
}

// --- the whole frame --------------------------------------------------------------------

void EditorWindow::BuildUi() {
  // Without a host and both fonts, no frame is built.
  if (!host_ || !font_ || !valueFont_) return;
  ImGui::SetNextWindowPos(ImVec2(0, 0));
  ImGui::SetNextWindowSize(ImVec2(kWindowWidth, kWindowHeight));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
  ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(3, 2));
  ImGui::PushStyleVar(ImGuiStyleVar_FrameRounding, 0.0f);
  ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, 0.0f);
  ImGui::PushStyleColor(ImGuiCol_WindowBg, classic::kFace);
  ImGui::PushStyleColor(ImGuiCol_FrameBg, classic::kWindow);
  ImGui::PushStyleColor(ImGuiCol_FrameBgHovered, classic::kWindow);
  ImGui::PushStyleColor(ImGuiCol_FrameBgActive, classic::kWindow);
  ImGui::PushStyleColor(ImGuiCol_Text, classic::kText);
  ImGui::PushStyleColor(ImGuiCol_TextSelectedBg, classic::Col(153, 180, 209));
  ImGui::PushStyleColor(ImGuiCol_NavHighlight, 0u);
  constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove |
                                      ImGuiWindowFlags_NoSavedSettings |
                                      ImGuiWindowFlags_NoBringToFrontOnFocus |
                                      ImGuiWindowFlags_NoScrollWithMouse | ImGuiWindowFlags_NoNav;
  ImGui::Begin("frmEdit", nullptr, kFlags);
  ImGui::PushFont(font_);
  ImDrawList* dl = ImGui::GetWindowDrawList();
  ImDrawList* top = ImGui::GetForegroundDrawList();

  // Open drop-downs take the mouse first; under them and under the credits
  // dialog every control is inert.
  const bool blocked = PopupOpen();  // a press that closes a popup does nothing else
  // Drop-downs go on the foreground list first, so they take the mouse before the controls beneath
  // and are painted over them.
  DrawDropDown(top);
  DrawSeasonList(top);
  DrawMenuBar(dl);
  // Also disabled when a popup opened during this frame's menu bar pass.
  ImGui::BeginDisabled(blocked || PopupOpen());
  DrawDisplay(dl);
  DrawSeasonRow(dl);
  DrawFrames(dl);
  DrawPathButtons(dl);
  DrawFineAdjust(dl);
  ImGui::EndDisabled();
  // The credits dialog and the boxes after it are drawn outside the disabled block, so they stay
  // usable while the controls are inert.
  DrawCredits();
  DrawCheckList();
  DrawGrounds();
  box_.Draw(top, font_, valueFont_);

  ImGui::PopFont();
  ImGui::End();
  // The counts must match the pushes above: 7 colours and 6 style vars.
  ImGui::PopStyleColor(7);
  ImGui::PopStyleVar(6);
}

}  // namespace editor
