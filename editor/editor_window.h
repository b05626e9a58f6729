// fieldsmith's main window `frmEdit` on screen: the menu bar, the field
// display, the season list, the four frames, the path buttons and the
// credits dialog, drawn with Dear ImGui in a classic desktop look.
//
// Flow: the UI pass (inside the platform's repaint) only records what was
// clicked; RunPending() runs those handlers after the yield that painted
// the frame. Handlers that loop (preview, fine adjust, credits) yield
// through FieldEditor::Yield, which runs further frames and, after each,
// RunPending() again, so a preview started while another runs works and no
// frame is ever built inside another. Presses, moves and releases on the
// field display and the keyboard reach the window as WindowClient events
// and go straight to their handlers, which never yield.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/classic_ui.h"
#include "editor/display_view.h"
#include "editor/field_editor.h"
#include "editor/message_window.h"
#include "platform/platform.h"

namespace plat {
class ImGuiHost;
}

namespace editor {

struct GroundsView;  // grounds_window.h

// Window layout, in form pixels (window pixels at a scale of 1): the menu
// bar on top, then the 640 x 450 client area of the layout map.
constexpr int kMenuBarHeight = 20;
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 450 + kMenuBarHeight;

enum class ActionKind : std::uint8_t {
  None, Field, Save, Restore, Exit, HelpContents, About, Season, OptTrap, OptFlight, OptFF,
  TestPath, DrawAll, ClearPaths, FineDown, FineUp, CreditsDone, TryField,
  Undo, Redo, CreditsCancel, CheckField, CheckPick, CheckClose,
  NewSeason, ReplacePicture, GroundsChoose, GroundsOk, GroundsCancel,
};

struct Action {
  ActionKind kind = ActionKind::None;
  int arg = 0;
};

class EditorWindow : public plat::WindowClient {
 public:
  // `host` may be null (headless tests): then nothing is drawn, and tests
  // drive the window through Post() and its WindowClient events. `scale`:
  // window px per form px, the host's scale.
  EditorWindow(plat::Platform& platform, FieldEditor& editor, plat::ImGuiHost* host,
               float scale = 1);
  ~EditorWindow() override;
  EditorWindow(const EditorWindow&) = delete;
  EditorWindow& operator=(const EditorWindow&) = delete;

  // The idle loop: yields and runs what was clicked until the program ends.
  void Run();
  bool Ended() const { return ended_; }

  // Queues a handler to run after the current frame (the UI pass's only
  // way to act). Never allocates.
  void Post(ActionKind kind, int arg = 0);
  // Runs the queued handlers; the Exit question waits for the idle loop.
  void RunPending();

  // The UI pass: one ImGui frame of the whole window. Never yields.
  void BuildUi();

  // The editor's message boxes (FieldEditor::showBox): shows `box` as a
  // modal window of this one and runs the window's events until it is
  // answered. Handlers queued meanwhile wait for the answer; a close
  // request answers it as Escape does and then closes the window as ever
  // (once the handler that showed it is done).
  plat::MsgAnswer ShowBox(const plat::MessageBox& box);
  const MessageWindow& MessageBoxWindow() const { return box_; }

  // --- WindowClient: the field display, keys and the close box ----------
  // Positions arrive in window px, outside the window too while a drag has
  // the mouse captured.
  void OnMouseMove(int buttons, int shift, int x, int y) override;
  void OnMouseDown(int button, int shift, int x, int y) override;
  void OnMouseUp(int button, int shift, int x, int y) override;
  void OnKeyDown(int keyCode, int shift) override;
  void OnCloseRequest() override;
  // Zoom and pan of the field display (display_zoom.cpp): the wheel zooms
  // around the pointer; the middle button, or Space held with the left
  // one, drags the picture.
  void OnMouseWheel(int notches, int shift, int x, int y) override;
  void OnKeyUp(int keyCode, int shift) override;
  const DisplayView& View() const { return view_; }

  // Which menu is dropped down (-1: none) and its highlighted item.
  int OpenMenu() const { return openMenu_; }
  bool SeasonListOpen() const { return seasonListOpen_; }

 private:
  void Run(const Action& a);
  // A modal window is up: the credits dialog or a message box.
  bool ModalOpen() const {
    return editor_.credits.open || editor_.checkList.open || box_.IsOpen() || editor_.grounds.Open();
  }
  bool PopupOpen() const { return openMenu_ >= 0 || seasonListOpen_ || ModalOpen(); }
  // Window px to form px.
  ImVec2 FormPoint(int x, int y) const { return ImVec2(x / scale_, y / scale_); }
  TextMetrics BoxMetrics() const;
  // Frames keep coming while the user works (input in the last half
  // second); an idle window, or one under a box, mostly sleeps.
  bool InputRecent() const;
  // The field display's pixel under window pixel (x, y), and whether it is
  // on the display: the one mapping from the window to the field display.
  plat::Point DisplayPointAt(int x, int y) const;
  bool OnDisplay(plat::Point displayPoint) const;
  // A press that drags the view rather than edits: true when `button` at
  // display point `p` is taken for that (the middle button always is).
  bool StartPan(int button, plat::Point p);
  void PanTo(plat::Point p);
  bool EndPan(int button);
  // The pointer's px for the editor's drag limits follow the zoom.
  void ViewChanged();
  // Menus.
  int MenuItemCount(int menu) const;
  const char* MenuItemText(int menu, int item) const;
  bool MenuItemEnabled(int menu, int item) const;
  void PickMenuItem(int menu, int item);
  void OpenMenuAt(int menu, bool highlightFirst);
  void MenuKey(int keyCode);
  // UI pass parts.
  void DrawMenuBar(ImDrawList* dl);
  void DrawDropDown(ImDrawList* dl);
  void DrawDisplay(ImDrawList* dl);
  void DrawSeasonRow(ImDrawList* dl);
  void DrawSeasonList(ImDrawList* dl);
  void DrawFrames(ImDrawList* dl);
  void DrawPathButtons(ImDrawList* dl);
  void DrawFineAdjust(ImDrawList* dl);
  void DrawCredits();
  // The check list window (check_window.cpp).
  void DrawCheckList();
  // The "New Season..." / "Replace Field Picture..." window (grounds_window.cpp).
  void DrawGrounds();
  std::unique_ptr<GroundsView> groundsView_;
  void FineButton(ImDrawList* dl, const char* id, const classic::Box& b, const char* caption,
                  editor::FineButton which);

  plat::Platform& platform_;
  FieldEditor& editor_;
  plat::ImGuiHost* host_;
  float scale_;                  // window px per form px
  ImFont* font_ = nullptr;       // the 8-point-like text
  ImFont* valueFont_ = nullptr;  // the 12-point velocity labels

  static constexpr int kQueueSize = 64;
  std::array<Action, kQueueSize> queue_{};
  int head_ = 0, count_ = 0;
  int running_ = 0;  // handlers running now (nested through yields)
  bool exitRequested_ = false;
  bool askingExit_ = false;  // the exit's save question is running
  bool ended_ = false;
  MessageWindow box_;

  int openMenu_ = -1;
  int menuItem_ = -1;            // highlighted item of the open menu
  bool menuOpenedByPress_ = false;
  bool seasonListOpen_ = false;
  int displayButtons_ = 0;       // buttons pressed on the display
  bool enterPressed_ = false;    // Enter for the credits dialog's Done
  // Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, Ctrl+S; true when the key was one of them.
  bool EditKey(int keyCode, int shift);

  DisplayView view_;             // the part of the field the display shows
  int panButton_ = 0;            // the button dragging the view, 0: none
  plat::Point panFrom_;          // display px where the drag last was
  bool spaceHeld_ = false;       // Space turns a left drag into a pan

  // The display texture and what it was made from.
  void* displayTexture_ = nullptr;
  plat::Surface composed_;
  DisplayMarks shownMarks_;
  DisplayView shownView_;
  unsigned shownVersion_ = ~0u;
  bool shownEnabled_ = false;

  // The season names as shown (UTF-8), made when the list changes.
  void RefreshSeasonLabels();
  std::vector<std::string> seasonSource_;
  std::vector<std::string> seasonLabels_;

  // The credits text box (UTF-8) and whether it was open last frame.
  std::array<char, 1024> creditsBuffer_{};
  bool creditsWasOpen_ = false;
  int creditsFocusFrames_ = 0;

  int checkScroll_ = 0;  // first line of the check list shown
};

// The em heights of the window's two fonts in form px, for the ImGui host:
// the 8-point-like text and the 12-point velocity labels.
std::vector<int> EditorFontSizes();

// Captions in the window are 8-bit (Latin-1) like the field file; the
// widgets work in UTF-8. A character beyond Latin-1 becomes '?'; a byte that
// is not UTF-8 (plat::DecodeUtf8) stays as it is.
std::string Latin1FromUtf8(std::string_view utf8);

}  // namespace editor
