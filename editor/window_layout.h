// The layout of fieldsmith's window and its menus, in form pixels (window
// pixels at a scale of 1; the ImGui host shows them at the desktop's scale):
// shared by the window's event side and its UI pass.
#pragma once

#include <algorithm>
#include <iterator>

#include "editor/classic_ui.h"
#include "editor/editor_window.h"
#include "formats/field_file.h"

namespace editor::layout {

using classic::Box;

constexpr int kMenuCount = 4;
inline constexpr const char* kMenuTitles[kMenuCount] = {"&File", "&Edit", "&Load Field", "&Help"};
constexpr int kFileMenu = 0, kEditMenu = 1, kFieldMenu = 2, kHelpMenu = 3;
// The Edit menu: Undo and Redo take their texts from the history
// (FieldEditor::UndoMenuText); Check Field follows them.
constexpr int kEditItemCount = 3;
constexpr int kUndoItem = 0, kRedoItem = 1, kCheckItem = 2;
inline constexpr const char* kCheckFieldText = "&Check Field";
inline constexpr const char* kFileItems[] = {"&Save Field...", "&Try This Field", "&Restore Installed Field",
                                             "&New Season...", "Re&place Field Picture...", "E&xit"};
constexpr int kTryItem = 1;      // its key is F5
constexpr int kRestoreItem = 2;
constexpr int kNewSeasonItem = 3;
constexpr int kReplacePictureItem = 4;
inline constexpr const char* kFieldItems[] = {"Field &1", "Field &2", "Field &3", "Field &4", "Field &5"};
inline constexpr const char* kHelpItems[] = {"&Contents", "&About"};
// The most items any drop-down holds.
inline constexpr int kMostMenuItems = std::max({static_cast<int>(std::size(kFileItems)), kEditItemCount,
                                                fld::kFieldsPerSeason, static_cast<int>(std::size(kHelpItems))});
constexpr float kTitlePad = 7;       // px either side of a menu title
constexpr float kItemHeight = 17;    // px per drop-down item
constexpr float kItemLeft = 20;      // caption indent in a drop-down
constexpr float kListItemHeight = 15;

constexpr int kUiFontPx = 11;     // em of the 8-point-like text
constexpr int kValueFontPx = 16;  // em of the 12-point value labels

constexpr float Y(float clientY) { return clientY + kMenuBarHeight; }

// The controls of frmEdit, in form px.
constexpr Box kDisplayBox{0, Y(0), 640, 320};
constexpr Box kSeasonBox{52, Y(322), 265, 21};
constexpr Box kFrame1{4, Y(348), 106, 97};
constexpr Box kFrame3{116, Y(348), 106, 97};
constexpr Box kFrame4{228, Y(348), 106, 65};
constexpr Box kFrame2{472, Y(346), 153, 99};
constexpr Box kTestPath{348, Y(338), 111, 27};
constexpr Box kDrawAll{348, Y(372), 111, 27};
constexpr Box kClearPaths{348, Y(406), 111, 27};
constexpr Box kTryField{228, Y(418), 106, 27};  // under "Trap Style", left of the path buttons
// Inside "Flight Vector Fine Adjust": Y above X, each a caption over its
// value, the buttons to the right.
constexpr Box kYPos{583, Y(362), 24, 19};
constexpr Box kYNeg{583, Y(382), 24, 19};
constexpr Box kXNeg{570, Y(411), 25, 22};
constexpr Box kXPos{596, Y(411), 25, 22};

// The check list: a list of warnings over a Close button, centred.
constexpr int kCheckRows = 10;            // lines shown at once
constexpr float kCheckListW = 400;         // client width
constexpr float kCheckRowH = 16;
constexpr float kCheckListH = kCheckRows * kCheckRowH + 4 + 8 + 27 + 22;  // list, gaps, button, heading
constexpr float kCheckW = kCheckListW + 2 * classic::kDialogBorder;
constexpr float kCheckH = kCheckListH + 2 * classic::kDialogBorder + classic::kDialogTitle + 1;

// frmCredits: a 434 x 82 client area under a title bar, centred.
constexpr float kDialogW = 434 + 2 * classic::kDialogBorder;
constexpr float kDialogH = 82 + 2 * classic::kDialogBorder + classic::kDialogTitle + 1;

}  // namespace editor::layout
