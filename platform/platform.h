// The services both programs get from the machine: the window and its event
// pump (mouse, keys and the game pad), the clock, random numbers, message
// boxes, the mouse cursor, display modes, sound, the pad's rumble, the
// printer and starting other programs. Two backends implement it: SDL (the
// real one) and headless (tests). Game code never sees SDL, SDL_mixer,
// SDL_ttf or CUPS; it sees this.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <string_view>

#include "platform/picture_view.h"
#include "platform/random.h"
#include "raster/surface.h"

namespace plat {

class Audio;
class TextRenderer;

// Mouse buttons, as the handlers receive them.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kMiddleButton = 4;

// Shift state bits.
constexpr int kShiftMask = 1;
constexpr int kCtrlMask = 2;
constexpr int kAltMask = 4;
// Not a key of the keyboard: the pad's D-pad or A standing for that key.
constexpr int kPadMask = 8;

// Key codes of key-down and key-up events (the classic virtual-key numbers).
namespace key {
constexpr int kBack = 8;
constexpr int kTab = 9;
constexpr int kReturn = 13;
constexpr int kShift = 16;
constexpr int kControl = 17;
constexpr int kEscape = 27;
constexpr int kSpace = 32;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kEnd = 35;
constexpr int kHome = 36;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;
constexpr int kDelete = 46;
// '0'..'9' are 48..57 and 'A'..'Z' 65..90, as their characters.
constexpr int kF1 = 112;
constexpr int kF5 = 116;
}  // namespace key

// The game pad's controls, in the game controller layout (A the bottom face
// button, B the right, X the left, Y the top; the D-pad's four arrows). The
// triggers reach the client as buttons (see platform/pad_input.h for when
// they press and release).
enum class PadButton { A, B, X, Y, Back, Start, LeftTrigger, RightTrigger, DpadUp, DpadDown, DpadLeft, DpadRight };
constexpr int kPadButtonCount = 12;
// The readings a backend feeds in: sticks -1..1 (+x right, +y down),
// triggers 0..1.
enum class PadAxis { LeftX, LeftY, LeftTrigger, RightTrigger };

// The rectangles of a picture that a repaint changed, in picture pixels:
// at most kMax; more are merged into one that holds them all.
struct ChangedRects {
  static constexpr int kMax = 32;
  Rect rects[kMax];
  int count = 0;
  void Add(const Rect& r);
};

// What the window sends to its owner. The pump calls these only from inside
// DoEvents() (or WaitEvents()), never from anywhere else. Positions are the
// picture's pixels (see WindowSize()), whatever size it is shown at.
class WindowClient {
 public:
  virtual ~WindowClient() = default;
  virtual void OnMouseMove(int /*buttons*/, int /*shift*/, int /*x*/, int /*y*/) {}
  virtual void OnMouseDown(int /*button*/, int /*shift*/, int /*x*/, int /*y*/) {}
  virtual void OnMouseUp(int /*button*/, int /*shift*/, int /*x*/, int /*y*/) {}
  // The wheel turned `notches` clicks (+ away from the user, - towards)
  // with the pointer at (x, y).
  virtual void OnMouseWheel(int /*notches*/, int /*shift*/, int /*x*/, int /*y*/) {}
  virtual void OnKeyDown(int /*keyCode*/, int /*shift*/) {}
  virtual void OnKeyUp(int /*keyCode*/, int /*shift*/) {}
  // A typed character as a Unicode code point; Enter gives 13, Backspace 8,
  // Escape 27 (after their key-down events).
  virtual void OnKeyPress(int /*character*/) {}
  // The game pad: one at a time, the first connected (and, when it goes,
  // the next one still there). `connected` false: no pad is left; its stick
  // and buttons are at rest from then on without further calls.
  virtual void OnPadConnection(bool /*connected*/) {}
  // The left stick moved: x and y each -1..1 (+x right, +y down), 0 at
  // rest, before any dead zone.
  virtual void OnPadStick(float /*x*/, float /*y*/) {}
  virtual void OnPadButton(PadButton /*button*/, bool /*down*/) {}
  // The window's close box (or the session asking the program to end).
  virtual void OnCloseRequest() {}
  // Compose everything visible into `frame`, which is WindowSize(): every
  // pixel of it, since what it held before is not defined.
  virtual void OnPaint(Surface& /*frame*/) {}
  // Repaints into `frame`, which holds this client's last paint, only what
  // changed since, and lists in `changed` every rectangle where the picture
  // may now differ (none when nothing did). Returns false when it could not
  // tell and painted everything instead, as OnPaint. The default does that.
  virtual bool OnRepaint(Surface& frame, ChangedRects& /*changed*/) {
    OnPaint(frame);
    return false;
  }
};

enum class MsgButtons { Ok, YesNo, YesNoCancel };
enum class MsgIcon { None, Error, Question, Warning, Information };
enum class MsgAnswer { Ok, Yes, No, Cancel };

struct MessageBox {
  std::string text;   // lines separated by "\r\n"
  std::string title;  // "Pellory" or "Pellory Field Editor"
  MsgButtons buttons = MsgButtons::Ok;
  MsgIcon icon = MsgIcon::None;
  int defaultButton = 0;  // 0-based among the buttons, left to right
};

struct Size {
  int width = 0;
  int height = 0;
};

// A box's buttons, left to right, with their captions and answers, and the
// default among them (kept in range); the last is the one Escape and
// closing the window take.
struct MessageBoxButtons {
  const char* captions[3] = {};
  MsgAnswer answers[3] = {};
  int count = 0;
  int defaultButton = 0;
};
MessageBoxButtons ButtonsOf(const MessageBox& box);

// The game's colours for message boxes, in the picture and where the desktop
// draws the box itself: cream lettering on dark walnut, brass-edged buttons.
struct MessageBoxColors {
  Pixel background, text, border, buttonBackground, buttonSelected;
  Pixel shadow;  // under the picture's box, below and to the right
};
inline constexpr MessageBoxColors kMessageBoxColors{Rgb(43, 31, 22),  Rgb(240, 226, 196), Rgb(190, 150, 80),
                                                   Rgb(74, 54, 38),  Rgb(112, 82, 52),   Rgb(12, 8, 5)};

// A message box drawn in the game's own picture, which the backend runs
// while it is up: it paints the picture under it and then the box, gives it
// every mouse, key and pad press and the close request, and waits until it
// has an answer. Positions are the picture's pixels.
class ModalBox {
 public:
  virtual ~ModalBox() = default;
  // Draws the box over `frame`, which holds the picture under it.
  virtual void Paint(Surface& frame) = 0;
  virtual void MouseMove(Point p) = 0;
  virtual void MouseDown(int button, Point p) = 0;
  virtual void MouseUp(int button, Point p) = 0;
  virtual void KeyDown(int keyCode) = 0;
  virtual void PadButtonDown(PadButton button) = 0;
  // The window was asked to close: from here on Answer() has one (the last
  // button's), so a box can always be closed.
  virtual void CloseRequested() = 0;
  // The answer once given: one of the box's buttons' (see ButtonsOf).
  virtual std::optional<MsgAnswer> Answer() const = 0;
};

// Makes the box that shows `box` centred in a picture of `picture` size,
// its words drawn with `text` (which outlives the box).
using ModalBoxMaker = std::function<std::unique_ptr<ModalBox>(const MessageBox& box, TextRenderer& text, Size picture)>;

// The game window's picture: the one image the game composes, shown scaled
// to the screen.
constexpr Size kPictureSize{640, 480};

struct DisplayMode {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  int refreshRate = 0;
};

enum class WindowKind {
  Game,    // borderless, covering the desktop (or a resizable window), its
           // kPictureSize picture scaled in, the rest dark
  Editor,  // an ordinary fixed-size window, centred, one pixel per pixel
};

struct WindowSpec {
  WindowKind kind = WindowKind::Game;
  std::string title;
  // Editor: the client size. Game: 0 x 0 covers the desktop; a size opens
  // an ordinary resizable window of that size instead.
  int width = 0;
  int height = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // --- window and events -------------------------------------------------
  virtual bool OpenWindow(const WindowSpec& request) = 0;
  void SetClient(WindowClient* client) { client_ = client; }
  WindowClient* Client() const { return client_; }
  // The size of the picture the client paints and every position in the
  // calls below is in: kPictureSize for the game window (shown scaled, see
  // SetScaling), the window's pixels for the editor.
  virtual Size WindowSize() = 0;
  // How the game window's picture fills the screen; takes effect at the
  // next paint. Sharp until set.
  virtual void SetScaling(Scaling mode) { scaling_ = mode; }
  Scaling CurrentScaling() const { return scaling_; }
  virtual void SetWindowTitle(std::string_view title) = 0;
  // While a key-down or the characters it types are being delivered:
  // whether it is the machine's repeat of a key held down rather than a
  // press. Screens let it act again (a held arrow moves on); play acts on
  // the press.
  bool KeyRepeat() const { return keyRepeat_; }
  // Runs every queued mouse, key and pad event through the client, right here,
  // and repaints the window when a display refresh (at most 1/60 s) has
  // passed since the last repaint. Never blocks.
  virtual void DoEvents() = 0;
  // The idle loop's wait: blocks until an event arrives or `maxSeconds`
  // pass, then runs DoEvents().
  virtual void WaitEvents(double maxSeconds) = 0;
  // Repaints now (vsync where there is one; a picture the window already
  // shows is not presented again), then waits until the next frame is
  // nearly due: the present step of the play loops, which read
  // their input right after it, so what they compose next is as fresh as
  // it can be. Presents at most 60 times a second whatever the display's
  // refresh (a present called early waits for its due time first), so a
  // loop stepping once per Present keeps one pace.
  virtual void Present() = 0;
  // Repaints now without waiting.
  virtual void Repaint() = 0;

  // --- clock ---------------------------------------------------------------
  // Monotonic seconds since the program started; never wraps.
  virtual double Clock() = 0;
  // Waits without letting any event run.
  virtual void Pause(double seconds) = 0;
  // Seconds of Clock() since the start during which the program was held
  // where no loop of it could run: a message box waiting for its answer, the
  // window minimised or hidden. Never decreases. A loop that times itself
  // (the speed calibration) leaves out what grew of it meanwhile.
  double HeldSeconds() { return heldSeconds_ + OngoingHold(); }

  Random& Rng() { return random_; }

  // --- message boxes ------------------------------------------------------
  // Blocks until answered. An Ok box answers Ok.
  virtual MsgAnswer ShowMessageBox(const MessageBox& box) = 0;
  // Who draws a box in the game window's picture: set by whoever creates
  // the platform, before its first box (pellory installs gui's
  // MessageBoxView). Without one the SDL backend shows such a box as the
  // desktop's own, as it does the editor's and any box before the window
  // opens: the words are read and every answer can be given all the same.
  // The headless backend draws no box (its answers are scripted).
  void SetModalBoxMaker(ModalBoxMaker maker) { boxMaker_ = std::move(maker); }

  // --- cursor --------------------------------------------------------------
  // A hide (show=false) or show request against the display counter; the
  // cursor shows while the counter is 0 or more. Returns the new counter.
  virtual int ShowCursorRequest(bool show) = 0;
  // Confines the pointer to `rect` (picture pixels, right and bottom edges
  // excluded); nullptr frees it. An editor window captures the mouse
  // instead of grabbing it: the pointer may leave the window, and the
  // positions reported, outside the window too, stay within `rect`.
  virtual void ConfineCursor(const Rect* rect) = 0;
  virtual void SetCursorPos(int x, int y) = 0;  // picture pixels
  virtual Point GetCursorPos() = 0;
  virtual void SetBusyCursor(bool busy) = 0;    // the hourglass

  // --- display -------------------------------------------------------------
  // Why no window of this backend can be seen ("DISPLAY is not set", ...);
  // empty when one can, or when nobody is meant to (the headless backend,
  // a driver for running without a display chosen by name). A program with
  // a reason here writes it to the standard error and ends with status 1.
  virtual std::string NoDisplayReason() const { return {}; }
  virtual Size ScreenSize() = 0;
  // Logical pixels per inch; 96 when the display does not say.
  virtual double LogicalDpi() = 0;
  // Fills `mode` with display mode number `index`; false past the last.
  virtual bool EnumDisplayMode(int index, DisplayMode& mode) = 0;
  // Full Screen Mode: puts the game window in the desktop-sized borderless
  // full screen with its picture scaled, whatever `mode` asks for (a window
  // not yet open opens so). The display's own mode is never changed. False
  // when even that is refused, and always for the editor's window.
  virtual bool ChangeDisplayMode(const DisplayMode& mode) = 0;

  // --- the game pad -------------------------------------------------------
  // Shakes the pad in use, both motors at `strength` (0..1), for `seconds`
  // without waiting. Nothing happens without a pad or on one without motors.
  virtual void RumblePad(double strength, double seconds) = 0;

  // --- sound, text, printer, other programs -------------------------------
  virtual Audio& Sound() = 0;
  virtual TextRenderer& Text() = 0;
  // Prints `text` (lines ended by "\r\n") as one plain-text document on the
  // default printer. False when there is no printer or anything fails. The
  // SDL backend sends it from a thread of its own, keeps the window painted
  // meanwhile and gives up (false) after its time limit or at once on a
  // close request; a job given up on is cancelled, never waited for.
  virtual bool PrintText(std::string_view text) = 0;
  // Starts the program at `absolutePath` with `args` (each one word, never
  // read by a shell), without PATH search and without waiting. False when it
  // cannot be started.
  virtual bool StartProgram(const std::string& absolutePath, const std::vector<std::string>& args) = 0;
  // Opens a document (a help page) in the user's viewer (xdg-open).
  virtual bool OpenDocument(const std::string& absolutePath) = 0;

 protected:
  // Seconds of a hold still going on (the window minimised now), not yet
  // in heldSeconds_.
  virtual double OngoingHold() { return 0; }

  WindowClient* client_ = nullptr;
  ModalBoxMaker boxMaker_;  // empty: none installed
  double heldSeconds_ = 0;  // seconds of finished holds
  Random random_;
  Scaling scaling_ = Scaling::Sharp;
  bool keyRepeat_ = false;  // KeyRepeat(); the backends set it per key event
};

// The real backend (SDL2, SDL_mixer, SDL_ttf, CUPS). Runs headless too with
// SDL_VIDEODRIVER=dummy and SDL_AUDIODRIVER=dummy.
std::unique_ptr<Platform> CreateSdlPlatform();

}  // namespace plat
