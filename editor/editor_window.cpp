/*
 * Turns platform events and UI-pass clicks into calls on the field editor. Clicks are queued with
 * Post in a fixed ring and drained by RunPending, which the constructor installs as the editor's
 * afterYield so that handlers which yield still drain the queue. The running_ counter tracks
 * handlers nested through yields, so the exit question waits for the outermost pass. ShowBox runs
 * its own wait loop for the editor's message boxes, and queued actions stay put until the box is
 * answered. Mouse and key events go to the open box first, then to modal dialogs, panning, the
 * display handlers and the menus.
 */
#include "editor/editor_window.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "editor/grounds_window.h"
#include "editor/window_layout.h"
#include "platform/imgui_host.h"
#include "platform/text.h"
#include "formats/utf8.h"

namespace editor {

using classic::Box;
using namespace layout;

// Each step decodes one character and advances by its byte count. A code point up to 0xFF becomes
// one byte and anything higher becomes '?'. For example, C3 A9 gives 0xE9, and the three bytes of
// U+20AC give '?'. Each decoded character yields one byte, so reserving the input size is enough.
std::string Latin1FromUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    const plat::Utf8Char ch = plat::DecodeUtf8(s, i);
    out.push_back(ch.code <= 0xFF ? static_cast<char>(ch.code) : '?');
    i += ch.bytes;
  }
  return out;
}

EditorWindow::EditorWindow(plat::Platform& platform, FieldEditor& editor, plat::ImGuiHost* host,
                           float scale)
    : platform_(platform), editor_(editor), host_(host), scale_(scale >= 1 ? scale : 1) {
  // Both callbacks capture this, and the destructor clears them.
  editor_.afterYield = [this] { RunPending(); };
  editor_.showBox = [this](const plat::MessageBox& box) { return ShowBox(box); };
  editor_.windowScale = scale_;
  platform_.SetClient(this);
  // Without a host there are no fonts or display texture, and BoxMetrics falls back to the
  // platform's text renderer.
  if (host_) {
    font_ = host_->Font(0);
    valueFont_ = host_->Font(1);
    host_->SetUi([this] { BuildUi(); });
    displayTexture_ = host_->CreateTexture(kDisplayWidth, kDisplayHeight);
  }
}

EditorWindow::~EditorWindow() {
  // The UI callback is cleared before the client and editor hooks, so no later frame or event
  // calls into a destroyed window.
  groundsView_.reset();
  if (host_) host_->SetUi(nullptr);
  platform_.SetClient(nullptr);
  editor_.afterYield = nullptr;
  editor_.showBox = nullptr;
}

// The constructor takes Font(0) as font_ and Font(1) as valueFont_, the same order as this list.
std::vector<int> EditorFontSizes() { return {kUiFontPx, kValueFontPx}; }

// --- handlers and the idle loop ---------------------------------------------

void EditorWindow::Post(ActionKind kind, int arg) {
  // When all 64 slots are in use, Post returns without queuing.
  if (count_ == kQueueSize) return;  // a flood of clicks: the rest are dropped
  // The slot is the one after the last queued action. For example, with head 62 and count 3 the
  // new action goes to (62+3)%64 = 1.
  queue_[(head_ + count_) % kQueueSize] = Action{kind, arg};
  ++count_;
}

void EditorWindow::RunPending() {
  // This runs on every pass, even under a message box, before the early return.
  editor_.KeepRecoveryCopy();
  // Under a message box nothing runs until it is answered.
  if (box_.IsOpen()) return;
  // Show the window as the click left it (a menu closed, a button up)
  // before a handler that may stop at a message box.
  if (host_ && (count_ > 0 || (exitRequested_ && running_ == 0))) platform_.Repaint();
  // Each action is dequeued before it runs. A handler that yields re-enters RunPending and gets
  // the next action, not itself again.
  while (count_ > 0) {
    const Action a = queue_[head_];
    head_ = (head_ + 1) % kQueueSize;
    --count_;
    ++running_;
    Run(a);
    --running_;
  }
  // Ending waits until no handler is running: a preview or the credits
  // dialog must not have the window closed under it.
  if (exitRequested_ && running_ == 0) {
    exitRequested_ = false;
    // Once the program has ended, further exit requests are dropped without asking again.
    if (ended_) return;
    ++running_;
    // While askingExit_ is set, OnCloseRequest treats a close as the question's Cancel. ended_
    // takes the handler's result, so a declined exit keeps the loop going.
    askingExit_ = true;
    ended_ = editor_.mnuExit_Click();
    askingExit_ = false;
    --running_;
  }
}

void EditorWindow::Run(const Action& a) {
  // Editing is read once before dispatch. Option and fine-button presses queued while editing was
  // allowed are dropped if it has since been turned off.
  const bool editing = editor_.editingEnabled;
  switch (a.kind) {
    case ActionKind::Field: editor_.mnuField_Click(a.arg); break;
    case ActionKind::Save: editor_.mnuSave_Click(); break;
    case ActionKind::TryField: editor_.mnuTryField_Click(); break;
    case ActionKind::Restore: editor_.mnuRestore_Click(); break;
    // Exit only sets the flag; the save question runs at the end of a RunPending pass with no
    // handler running.
    case ActionKind::Exit: exitRequested_ = true; break;
    case ActionKind::HelpContents: editor_.mnuHelpContents_Click(); break;
    case ActionKind::About: editor_.mnuAbout_Click(); break;
    case ActionKind::Season: editor_.cmbSeason_Click(a.arg); break;
    case ActionKind::OptTrap: if (editing) editor_.optTrap_Click(a.arg); break;
    case ActionKind::OptFlight: if (editing) editor_.optFlight_Click(a.arg); break;
    case ActionKind::OptFF: if (editing) editor_.optFF_Click(a.arg); break;
    case ActionKind::TestPath: editor_.cmdTestPath_Click(); break;
    case ActionKind::DrawAll: editor_.cmdDrawAll_Click(); break;
    case ActionKind::ClearPaths: editor_.cmdClearPaths_Click(); break;
    case ActionKind::FineDown:
      if (editing) editor_.cmdFine_MouseDown(static_cast<editor::FineButton>(a.arg));
      break;
    case ActionKind::FineUp: editor_.cmdFine_MouseUp(); break;
    case ActionKind::CreditsDone:
      // A second Done or Cancel queued after the dialog has closed does nothing.
      if (editor_.credits.open) {
        // The text box holds the text only when there is a UI to type into.
        if (host_) editor_.credits.text = Latin1FromUtf8(creditsBuffer_.data());
        editor_.cmdDone_Click();
      }
      break;
    case ActionKind::Undo: editor_.mnuUndo_Click(); break;
    case ActionKind::Redo: editor_.mnuRedo_Click(); break;
    case ActionKind::CreditsCancel:
      if (editor_.credits.open) editor_.cmdCancel_Click();
      break;
    case ActionKind::CheckField: editor_.mnuCheckField_Click(); break;
    case ActionKind::CheckPick: editor_.lstCheck_Click(a.arg); break;
    case ActionKind::CheckClose: editor_.cmdCheckClose_Click(); break;
    case ActionKind::NewSeason: editor_.mnuNewSeason_Click(); break;
    case ActionKind::ReplacePicture: editor_.mnuReplacePicture_Click(); break;
    case ActionKind::GroundsChoose: editor_.cmdGroundsChoose_Click(a.arg); break;
    case ActionKind::GroundsOk: editor_.cmdGroundsOk_Click(); break;
    case ActionKind::GroundsCancel: editor_.cmdGroundsCancel_Click(); break;
    case ActionKind::None: break;
  }
}

void EditorWindow::Run() {
  while (!ended_) {
    // The wait lasts at most one 60 Hz frame while the user is active or a popup is up, and a
    // quarter second otherwise.
    platform_.WaitEvents(InputRecent() || PopupOpen() ? 1.0 / 60 : 0.25);
    RunPending();
  }
}

// --- message boxes -----------------------------------------------------------

TextMetrics EditorWindow::BoxMetrics() const {
  if (font_) {
    ImFont* f = font_;
    const auto width = [f](std::string_view s) {
      // A max width of 1e9 and a wrap width of 0 measure the string as one unwrapped line.
      return f->CalcTextSizeA(f->FontSize, 1e9f, 0, s.data(), s.data() + s.size()).x;
    };
    return {width, f->FontSize};
  }
  // No UI to draw in (tests): the same face at the same size.
  plat::TextRenderer& text = platform_.Text();
  const plat::TextStyle style{plat::FontFace::Sans, layout::kUiFontPx};
  // The lambda keeps a reference to the platform's renderer, so the metrics must not outlive the
  // platform.
  return {[&text, style](std::string_view s) { return static_cast<float>(text.MeasureWidth(s, style)); },
          static_cast<float>(text.LineHeight(style))};
}

plat::MsgAnswer EditorWindow::ShowBox(const plat::MessageBox& box) {
  // The dropdown menu and the season list are closed so neither stays open over the box.
  openMenu_ = -1;
  seasonListOpen_ = false;
  box_.Open(box, BoxMetrics(), ImVec2(kWindowWidth, kWindowHeight));
  // A loop that yields like every other (FieldEditor::Yield), but waits for
  // input instead of spinning: nothing moves under a box.
  while (!box_.Answer()) {
    platform_.WaitEvents(InputRecent() ? 1.0 / 60 : 0.25);
    // This calls RunPending, which only keeps the recovery copy while the box is open, so queued
    // clicks wait for the answer.
    if (editor_.afterYield) editor_.afterYield();
  }
  // The answer is copied out before Close.
  const plat::MsgAnswer answer = *box_.Answer();
  box_.Close();
  // Off the screen before the handler goes on, which may not yield soon.
  if (host_) platform_.Repaint();
  return answer;
}

bool EditorWindow::InputRecent() const {
  // Input counts as recent within 0.5 seconds of the host's last input time.
  return host_ && platform_.Clock() - host_->LastInputTime() < 0.5;
}

// --- WindowClient ---------------------------------------------------------

plat::Point EditorWindow::DisplayPointAt(int x, int y) const {
  // Every window pixel of a scaled display pixel is that pixel.
  const auto at = [this](int v, float origin) {
    // floor, not truncation, keeps points left of or above the display negative. For example, at
    // scale 2 with origin 0, window x = -1 gives -0.5, which floors to -1 (off the display)
    // instead of 0.
    return static_cast<int>(std::floor(v / scale_ - origin));
  };
  return {at(x, kDisplayBox.x), at(y, kDisplayBox.y)};
}

bool EditorWindow::OnDisplay(plat::Point p) const {
  // The bounds are half-open: the display's width and height are already off it.
  return p.x >= 0 && p.y >= 0 && p.x < kDisplayBox.w && p.y < kDisplayBox.h;
}

void EditorWindow::OnMouseDown(int button, int /*shift*/, int x, int y) {
  if (box_.IsOpen()) {
    // The box takes every press, in form px; nothing reaches the display under it.
    box_.MouseDown(button, FormPoint(x, y));
    return;
  }
  const plat::Point p = DisplayPointAt(x, y);
  // StartPan gets the press only after these checks, so panning is also blocked under popups or
  // when editing is off.
  if (PopupOpen() || !editor_.editingEnabled || !OnDisplay(p)) return;
  if (StartPan(button, p)) return;
  // Recording the button keeps moves and the release reaching the editor even after the pointer
  // leaves the display.
  displayButtons_ |= button;
  const HandlerPoint h = HandlerPointAt(view_, p);
  editor_.picDisplay_MouseDown(button, h.x, h.y);
}

void EditorWindow::OnMouseMove(int /*buttons*/, int /*shift*/, int x, int y) {
  // ModalOpen is true while the box is open, so the move stops after the box gets it.
  if (box_.IsOpen()) box_.MouseMove(FormPoint(x, y));
  if (ModalOpen()) return;
  const plat::Point p = DisplayPointAt(x, y);
  if (panButton_ != 0) {
    PanTo(p);
    return;
  }
  // Moves are forwarded during a display drag even off the display, and also for a plain hover
  // over it.
  const bool over = editor_.editingEnabled && !PopupOpen() && OnDisplay(p);
  if (displayButtons_ != 0 || over) {
    const HandlerPoint h = HandlerPointAt(view_, p);
    editor_.picDisplay_MouseMove(h.x, h.y);
  }
}

void EditorWindow::OnMouseUp(int button, int /*shift*/, int x, int y) {
  // Unlike a press, a release does not stop at the box, so pans and display drags started earlier
  // still end.
  if (box_.IsOpen()) box_.MouseUp(button, FormPoint(x, y));
  if (EndPan(button)) return;
  // A drag on the display ends whatever came up meanwhile.
  if (!(displayButtons_ & button)) return;
  displayButtons_ &= ~button;
  editor_.picDisplay_MouseUp();
}

void EditorWindow::OnCloseRequest() {
  if (box_.IsOpen()) {
    // The box answers the close as Escape does. Outside the exit question, the window also
    // requests exit, and that exit runs once the handler that showed the box returns.
    box_.CloseRequested();
    // Closing while the exit's own question is up is that question's Cancel.
    if (askingExit_) return;
  }
  exitRequested_ = true;
}

void EditorWindow::OnKeyDown(int keyCode, int shift) {
  if (box_.IsOpen()) {
    box_.KeyDown(keyCode, shift);
    return;
  }
  // Key order is: message box, check list, credits, grounds, then the shortcuts; each modal
  // swallows every other key.
  if (editor_.checkList.open) {
    if (keyCode == plat::key::kReturn || keyCode == plat::key::kEscape) Post(ActionKind::CheckClose);
    return;
  }
  if (editor_.credits.open) {
    if (keyCode == plat::key::kEscape) Post(ActionKind::CreditsCancel);
    if (keyCode == plat::key::kReturn) {
      // With a UI, Done waits for the frame that takes the typed text in.
      if (host_) enterPressed_ = true;
      else Post(ActionKind::CreditsDone);
    }
    return;
  }
  if (editor_.grounds.Open()) {  // typing goes to its text fields; Escape closes it
    if (keyCode == plat::key::kEscape) Post(ActionKind::GroundsCancel);
    return;
  }
  // Ctrl shortcuts are tried before Space, F1, F5 and the menu keys.
  if (EditKey(keyCode, shift)) return;
  if (keyCode == plat::key::kSpace) {
    spaceHeld_ = true;
    return;
  }
  if (keyCode == plat::key::kF1 && !(shift & plat::kAltMask)) {
    openMenu_ = -1;
    Post(ActionKind::HelpContents);
    return;
  }
  // F5 works only with no modifier held, and it is ignored when no field is open.
  if (keyCode == plat::key::kF5 && shift == 0) {
    openMenu_ = -1;
    if (editor_.saveEnabled) Post(ActionKind::TryField);
    return;
  }
  // Alt+letter opens the first menu whose access key matches, with its first item highlighted.
  if ((shift & plat::kAltMask) && keyCode >= 'A' && keyCode <= 'Z') {
    for (int m = 0; m < kMenuCount; ++m) {
      if (classic::AccessKey(kMenuTitles[m]) == keyCode) {
        seasonListOpen_ = false;
        OpenMenuAt(m, true);
        return;
      }
    }
  }
  if (openMenu_ >= 0) {
    MenuKey(keyCode);
  } else if (seasonListOpen_ && keyCode == plat::key::kEscape) {
    seasonListOpen_ = false;
  }
}

bool EditorWindow::EditKey(int keyCode, int shift) {
  // Ctrl must be held without Alt; Shift is optional. Ctrl+Alt+Z is therefore not an edit key.
  if ((shift & (plat::kCtrlMask | plat::kAltMask)) != plat::kCtrlMask) return false;
  const bool withShift = (shift & plat::kShiftMask) != 0;
  ActionKind kind = ActionKind::None;
  // Ctrl+Shift+Y and Ctrl+Shift+S match nothing and fall through to the other keys.
  if (keyCode == 'Z') kind = withShift ? ActionKind::Redo : ActionKind::Undo;
  else if (keyCode == 'Y' && !withShift) kind = ActionKind::Redo;
  else if (keyCode == 'S' && !withShift) kind = ActionKind::Save;
  if (kind == ActionKind::None) return false;
  openMenu_ = -1;
  Post(kind);
  return true;
}

// --- menus -----------------------------------------------------------------

int EditorWindow::MenuItemCount(int menu) const {
  switch (menu) {
    case kFileMenu: return static_cast<int>(std::size(kFileItems));
    case kEditMenu: return kEditItemCount;
    case kFieldMenu: return fld::kFieldsPerSeason;
    default: return static_cast<int>(std::size(kHelpItems));
  }
}

const char* EditorWindow::MenuItemText(int menu, int item) const {
  switch (menu) {
    case kFileMenu: return kFileItems[item];
    case kEditMenu:
      if (item == kCheckItem) return kCheckFieldText;
      return (item == kUndoItem ? editor_.UndoMenuText() : editor_.RedoMenuText()).c_str();
    case kFieldMenu: return kFieldItems[item];
    default: return kHelpItems[item];
  }
}

bool EditorWindow::MenuItemEnabled(int menu, int item) const {
  if (menu == kEditMenu) {
    if (item == kCheckItem) return editor_.saveEnabled;  // Check Field needs an open field
    return item == kUndoItem ? editor_.CanUndo() : editor_.CanRedo();
  }
  if (menu != kFileMenu) return true;
  if (item == kRestoreItem) return editor_.restoreEnabled;
  if (item == kNewSeasonItem) return true;
  if (item == kReplacePictureItem) return editor_.saveEnabled;
  // Save and Try need an open field.
  return !(item == 0 || item == kTryItem) || editor_.saveEnabled;
}

void EditorWindow::OpenMenuAt(int menu, bool highlightFirst) {
  openMenu_ = menu;
  menuItem_ = highlightFirst ? 0 : -1;
}

void EditorWindow::PickMenuItem(int menu, int item) {
  openMenu_ = -1;
  menuItem_ = -1;
  if (!MenuItemEnabled(menu, item)) return;
  // These two are handled before the switch, whose File chain maps every other item to Save, Try,
  // Restore or Exit.
  if (menu == kFileMenu && (item == kNewSeasonItem || item == kReplacePictureItem)) {
    Post(item == kNewSeasonItem ? ActionKind::NewSeason : ActionKind::ReplacePicture);
    return;
  }
  switch (menu) {
    case kFileMenu: Post(item == 0 ? ActionKind::Save : item == kTryItem ? ActionKind::TryField
                 : item == kRestoreItem ? ActionKind::Restore : ActionKind::Exit); break;
    case kEditMenu:
      Post(item == kUndoItem ? ActionKind::Undo : item == kRedoItem ? ActionKind::Redo : ActionKind::CheckField);
      break;
    // Field items are numbered from 1: item 0 posts Field 1.
    case kFieldMenu: Post(ActionKind::Field, item + 1); break;
    // Help item 0 is Contents; any other item posts About.
    default: Post(item == 0 ? ActionKind::HelpContents : ActionKind::About); break;
  }
}

void EditorWindow::MenuKey(int keyCode) {
  const int n = MenuItemCount(openMenu_);
  switch (keyCode) {
    case plat::key::kEscape: openMenu_ = -1; return;
    // Left and Right wrap around. Left from menu 0 opens the last menu with its first item
    // highlighted.
    case plat::key::kLeft: OpenMenuAt((openMenu_ + kMenuCount - 1) % kMenuCount, true); return;
    case plat::key::kRight: OpenMenuAt((openMenu_ + 1) % kMenuCount, true); return;
    // Up and Down wrap. With n = 4, Down from 3 gives 0 and Up from 0 gives 3.
    case plat::key::kUp: menuItem_ = (menuItem_ + n - 1) % n; return;
    case plat::key::kDown: menuItem_ = (menuItem_ + 1) % n; return;
    case plat::key::kReturn:
      // Return with nothing highlighted leaves the menu open.
      if (menuItem_ >= 0) PickMenuItem(openMenu_, menuItem_);
      return;
    default: break;
  }
  // Any other key picks the first item whose access key matches. PickMenuItem closes the menu even
  // if that item is disabled.
  for (int i = 0; i < n; ++i) {
    if (classic::AccessKey(MenuItemText(openMenu_, i)) == keyCode) {
      PickMenuItem(openMenu_, i);
      return;
    }
  }
}

}  // namespace editor
