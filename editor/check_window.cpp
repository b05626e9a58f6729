// The check list window of "Check Field": the warnings, one a line, over a
// Close button. Clicking a line selects its trap (and closes the list); the
// mouse wheel scrolls a list longer than the window.
#include <algorithm>
#include <cmath>
#include <string>

#include "editor/editor_window.h"
#include "editor/window_layout.h"
#include "platform/imgui_host.h"

namespace editor {

using classic::Box;
using classic::Caption;
using namespace layout;

// This is drawn every frame. While the list is closed, the scroll is reset so that the next
// opening starts at the top.
void EditorWindow::DrawCheckList() {
  const FieldEditor::CheckList& list = editor_.checkList;
  if (!list.open) {
    checkScroll_ = 0;
    return;
  }
  // While the list is up, any open menu and the season list are kept shut.
  openMenu_ = -1;
  seasonListOpen_ = false;
  ImDrawList* dl = ImGui::GetForegroundDrawList();
  const float x0 = std::floor((kWindowWidth - kCheckW) / 2);
  const float y0 = std::floor((kWindowHeight - kCheckH) / 2);
  const Box client = classic::DialogFrame(dl, font_, Box{x0, y0, kCheckW, kCheckH}, "Check Field");
  const int n = static_cast<int>(list.lines.size());
  const char* heading = n == 0 ? "Nothing in this field would play badly."
                               : "This field may play badly. Click a line to select its trap.";
  classic::DrawCaption(dl, font_, ImVec2(client.x + 8, client.y + 4), Caption{heading});

  const Box box{client.x + 8, client.y + 22, client.w - 16, kCheckRows * kCheckRowH + 4};
  classic::Fill(dl, box, classic::kWindow);
  classic::Bevel(dl, box, classic::Edge::Sunken);
  const ImGuiIO& io = ImGui::GetIO();
  // One row is scrolled per frame that has wheel movement over the box, whatever its amount. A
  // positive wheel value scrolls up.
  if (box.Contains(io.MousePos) && io.MouseWheel != 0)
    checkScroll_ -= io.MouseWheel > 0 ? 1 : -1;
  // The scroll is clamped so the last page stays full: 12 lines with 8 rows allow 0 to 4, and a
  // list that fits pins it to 0.
  checkScroll_ = std::clamp(checkScroll_, 0, std::max(0, n - kCheckRows));
  for (int row = 0; row < kCheckRows && checkScroll_ + row < n; ++row) {
    const int i = checkScroll_ + row;
    const Box line{box.x + 2, box.y + 2 + row * kCheckRowH, box.w - 4, kCheckRowH};
    const bool under = line.Contains(io.MousePos);
    if (under) classic::Fill(dl, line, classic::kSelection);
    const std::string& text = list.lines[static_cast<std::size_t>(i)].text;
    classic::DrawCaption(dl, font_, ImVec2(line.x + 3, line.y + 1),
                         Caption{text, under ? classic::kSelectionText : classic::kText, true, false});
    // The posted value is the index into list.lines, not the visible row.
    if (under && ImGui::IsMouseClicked(0)) Post(ActionKind::CheckPick, i);
  }
  // The 89 × 27 Close button is centred under the list box, 8 px below it.
  const Box close{client.x + std::floor((client.w - 89) / 2), box.y + box.h + 8, 89, 27};
  if (classic::PushButton(dl, font_, "cmdCheckClose", close, "Close", true, true).clicked)
    Post(ActionKind::CheckClose);
}

}  // namespace editor
