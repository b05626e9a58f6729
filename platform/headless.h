// The headless backend for tests: a clock that moves only when the program
// yields or waits, scripted mouse, key and pad input, scripted message-box
// answers, and logs of every box, sound, cursor request, display switch,
// print job, started program and rumble. Deterministic: the same script and seed
// give the same run.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/platform.h"
#include "platform/text.h"

namespace plat {

struct MessageBoxRecord {
  MessageBox box;
  MsgAnswer answer = MsgAnswer::Ok;
  bool inWindow = false;  // shown with the window open (the game draws it in its picture)
};

struct SoundRecord {
  enum class What { Started, Dropped, CutOff, Missing, DefaultBeep };
  What what = What::Started;
  std::string name;  // buffer name or file name (without folder)
  double at = 0;     // clock
  SoundGroup group = SoundGroup::Effects;
  int volume = 128;  // the group's volume as it started, SDL_mixer's 0..128
};

// A RumblePad call that reached a connected pad.
struct RumbleRecord {
  double strength = 0;  // 0..1
  double seconds = 0;
  double at = 0;        // clock
};

struct CursorState {
  int counter = 0;               // the display counter
  bool confined = false;
  Rect confinement;              // picture pixels
  Point position;                // picture pixels
  std::vector<Point> warps;      // every SetCursorPos, as asked
  bool busy = false;             // the hourglass is showing
};

class HeadlessPlatform : public Platform {
 public:
  struct Options {
    // Seconds one frame takes. The clock advances by this at each
    // DoEvents/WaitEvents and at each Present, except that a DoEvents
    // directly after a Present does not advance it again: a play frame (one
    // present, one yield) costs one frameTime. Pause advances by its time.
    double frameTime = 1.0 / 45.0;
    // The display's refresh in Hz. 0: a present costs frameTime alone.
    // Otherwise a present also waits for its due time (at most 60 frames a
    // second, as the real backend paces) and then for the next refresh.
    double refreshRate = 0;
    Size screen{1024, 768};
    double dpi = 96;
    std::vector<DisplayMode> modes{{640, 480, 32, 60}, {800, 600, 32, 60}, {1024, 768, 32, 60}};
    bool displaySwitchFails = false;
    // Seconds the user takes to answer each message box: the clock moves by
    // it and the box counts as a hold (see HeldSeconds).
    double boxAnswerSeconds = 0;
  };

  HeadlessPlatform();
  explicit HeadlessPlatform(const Options& options);
  ~HeadlessPlatform() override;

  // --- scripting -------------------------------------------------------
  // Queued events are delivered, in order, by the next DoEvents(); a handler
  // that yields inside its event (a hold) delivers the rest of the queue
  // there, as the real pump does. Positions are clamped to the confinement
  // rectangle while one is set, and move the pointer: a press or release
  // away from the pointer first delivers a move to its place, as a real
  // pointer would have. Mouse events carry the shift state of the Shift,
  // Control and Alt keys held down by queued key events.
  void QueueMouseMove(int x, int y, int buttons = 0);
  void QueueMouseDown(int button, int x, int y);
  void QueueMouseUp(int button, int x, int y);
  void QueueClick(int button, int x, int y);  // down then up
  // The wheel turned `notches` clicks (+ away from the user) at (x, y).
  void QueueMouseWheel(int notches, int x, int y);
  void QueueKeyDown(int keyCode, int shift = 0);
  void QueueKeyUp(int keyCode, int shift = 0);
  void QueueKeyPress(int character);
  // The machine's repeat of a key held down, as a real keyboard sends it:
  // a key-down of `keyCode` and, when not 0, the `character` it types, both
  // marked as repeats (Platform::KeyRepeat), with no key-up between.
  void QueueKeyRepeat(int keyCode, int character = 0);
  // One KeyPress per character (UTF-8; a stray byte counts as Latin-1);
  // "\n", "\r" and "\r\n" give one 13, the Enter key's character.
  void QueueText(std::string_view text);
  void QueueCloseRequest();
  // The window was uncovered: the yield that delivers it paints, and shows
  // the picture again even when it is unchanged.
  void QueueExpose();
  // The pad, scripted as raw readings that go through the same rules as a
  // real pad's (platform/pad_input.h): connected with its triggers at these
  // readings, gone, an axis reading, a button. QueuePadPress is a button
  // down then up; for a trigger, pulled to full then let go.
  void QueuePadConnect(float leftTrigger = 0, float rightTrigger = 0);
  void QueuePadDisconnect();
  void QueuePadAxis(PadAxis axis, float value);
  void QueuePadButton(PadButton button, bool down);
  void QueuePadPress(PadButton button);
  // Runs at the start of every DoEvents()/WaitEvents() before the queue is
  // delivered: a test script reacting to the game's state.
  void SetYieldHook(std::function<void()> hook);
  // Answers for the next message boxes, in order (every box takes one, an
  // Ok box included); when none is queued, or the queued one is not among
  // the box's buttons, a box gets its default button.
  void QueueAnswer(MsgAnswer answer);
  // Safety net for tests: at this many yields DoEvents() queues an Escape
  // key (down, press, up) and a close request, and again every 45 yields
  // after that, so a loop that missed the first one still ends (0 = never).
  void SetYieldLimit(long yields);

  // --- what happened -------------------------------------------------
  long Yields() const;
  const std::vector<MessageBoxRecord>& MessageBoxes() const;
  const std::vector<SoundRecord>& Sounds() const;
  void ClearLogs();
  const CursorState& Cursor() const;
  // Every ChangeDisplayMode request, whether it succeeded or not. A switch
  // succeeds unless Options::displaySwitchFails, and the screen keeps its
  // size: Full Screen Mode never changes the display's mode.
  const std::vector<DisplayMode>& DisplaySwitches() const;
  const std::vector<std::string>& PrintJobs() const;
  const std::vector<std::string>& StartedPrograms() const;
  // The arguments of each started program, in the same order.
  const std::vector<std::vector<std::string>>& StartedArguments() const;
  const std::vector<std::string>& OpenedDocuments() const;
  // Every RumblePad while a pad was connected.
  const std::vector<RumbleRecord>& Rumbles() const;
  // Both start true. Print jobs, started programs and opened documents are
  // logged only when they succeed; SetProgramsStartable(false) makes
  // StartProgram and OpenDocument fail.
  void SetPrinterAvailable(bool available);
  // Runs inside PrintText, while the job is out (before its result).
  void SetPrintHook(std::function<void()> hook);
  void SetProgramsStartable(bool startable);
  // The last painted window content (painted at each Present/Repaint and
  // when DoEvents repaints, as the real backend paints: the client's
  // OnPaint first, then its OnRepaint of what changed). Compose() paints
  // it now.
  const Surface& Frame() const;
  const Surface& Compose();
  // Paints that showed the picture (the real backend's presents): those
  // where it differed from the one shown, or the window had lost it.
  long PicturesShown() const;
  // The rectangles the last paint found changed (none: unchanged).
  const ChangedRects& LastSent() const;
  void SetClock(double seconds);
  std::string Title() const;

  // --- Platform --------------------------------------------------------
  // SetCursorPos moves the pointer (clamped to any confinement) and, as a
  // real warp does, queues a mouse move to its new place.
  bool OpenWindow(const WindowSpec& request) override;
  Size WindowSize() override;
  void SetWindowTitle(std::string_view title) override;
  void DoEvents() override;
  void WaitEvents(double maxSeconds) override;
  void Present() override;
  void Repaint() override;
  double Clock() override;
  void Pause(double seconds) override;
  MsgAnswer ShowMessageBox(const MessageBox& box) override;
  int ShowCursorRequest(bool show) override;
  void ConfineCursor(const Rect* rect) override;
  void SetCursorPos(int x, int y) override;
  Point GetCursorPos() override;
  void SetBusyCursor(bool busy) override;
  Size ScreenSize() override;
  double LogicalDpi() override;
  bool EnumDisplayMode(int index, DisplayMode& mode) override;
  bool ChangeDisplayMode(const DisplayMode& mode) override;
  Audio& Sound() override;
  TextRenderer& Text() override;
  bool PrintText(std::string_view text) override;
  bool StartProgram(const std::string& absolutePath, const std::vector<std::string>& args) override;
  bool OpenDocument(const std::string& absolutePath) override;
  void RumblePad(double strength, double seconds) override;

 private:
  void Yield();
  void Paint();

  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
