/*
 * Runs a program against a scripted machine: the Queue methods append Events, and each yield
 * drains that queue through Impl::Dispatch into client_, updating the pointer, held buttons and
 * modifiers as it goes. The clock is a plain number that DoEvents, WaitEvents, Present, Pause and
 * message boxes advance by fixed amounts; Present can also pace it with a FramePacer to a display
 * refresh. Paint composes the client's picture and counts it as shown only when something changed
 * or the window lost it. Every other Platform call only records its request in Impl's logs and
 * answers from Options or the test's settings.
 */
#include "platform/headless.h"

#include <algorithm>
#include <cmath>

#include "platform/frame_pacer.h"
#include "platform/headless_audio.h"
#include "platform/pad_input.h"
#include "platform/picture_composer.h"
#include "platform/typed_text.h"

namespace plat {

namespace {

// One scripted input. The brace initializers in the Queue methods leave the fields a kind does not
// use at their zero defaults.
struct Event {
  enum class Kind {
    Move, Down, Up, Wheel, KeyDown, KeyUp, KeyPress, Close, Expose, PadConnect, PadDisconnect, PadAxis, PadButton
  };
  Kind kind = Kind::Move;
  int a = 0;  // Move: buttons; Down/Up: button; Wheel: notches; keys: code or character; pad: axis or button
  int b = 0;  // keys: shift; pad button: down
  int x = 0;
  int y = 0;
  float value = 0;  // pad axis reading; PadConnect: the left trigger's
  float value2 = 0; // PadConnect: the right trigger's reading
  bool repeat = false;  // KeyDown, KeyPress: the machine's repeat of a held key
};

// Spacing, in yields, between repeats of the safety net's quit events.
constexpr long kYieldLimitRepeat = 45;

// The modifier mask of a key code, which KeyDown and KeyUp fold into Impl::modifiers for later
// mouse events; any other key gives 0 and leaves the mask unchanged.
int ModifierBit(int keyCode) {
  switch (keyCode) {
    case key::kShift: return kShiftMask;
    case key::kControl: return kCtrlMask;
    case 18: return kAltMask;  // the Alt key
    default: return 0;
  }
}

// Buttons of a box, left to right.
int ButtonCount(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return 1;
    case MsgButtons::YesNo: return 2;
    case MsgButtons::YesNoCancel: return 3;
  }
  return 1;
}

// An Ok box always answers Ok; other boxes index Yes, No, Cancel, clamped to their buttons, so
// index 5 on a YesNo box gives No and -1 gives Yes.
MsgAnswer ButtonAnswer(MsgButtons buttons, int index) {
  if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  constexpr MsgAnswer order[] = {MsgAnswer::Yes, MsgAnswer::No, MsgAnswer::Cancel};
  return order[std::clamp(index, 0, ButtonCount(buttons) - 1)];
}

// Tries each button index in turn, so Cancel fits only a YesNoCancel box and Ok fits only an Ok
// box.
bool AnswerFits(MsgButtons buttons, MsgAnswer answer) {
  for (int i = 0; i < ButtonCount(buttons); ++i)
    if (ButtonAnswer(buttons, i) == answer) return true;
  return false;
}

}  // namespace

// All state of the headless backend. Members initialise in declaration order, and audio is built
// from clock and sounds, so both must stay declared before it.
struct HeadlessPlatform::Impl {
  explicit Impl(const Options& o)
      : options(o), screen(o.screen), audio(clock, sounds) {
    // Before any window opens, the pointer starts at the screen's centre.
    cursor.position = {o.screen.width / 2, o.screen.height / 2};
  }

  Options options;
  double clock = 0;
  bool presentedSinceYield = false;  // a DoEvents right after a Present costs no time
  // Clock of the last Paint; the very low start makes the first yield paint, and Expose resets it
  // to force a paint.
  double lastPaint = -1e300;
  FramePacer pacer;

  bool windowOpen = false;
  WindowSpec request;
  std::string title;
  Size screen;
  PictureComposer composer;
  ChangedRects sent;      // what the last paint sent to the screen
  bool windowStale = true;  // the screen lost its picture: the next paint shows it again
  long picturesShown = 0;

  std::deque<Event> queue;
  std::function<void()> hook;
  // Set while the yield hook runs, so a hook that yields does not run itself again.
  bool inHook = false;
  long yields = 0;
  // 0 turns the safety net off.
  long yieldLimit = 0;
  // Buttons pressed by Down events and not yet released by Up; Move events add them to their own
  // button state.
  int heldButtons = 0;
  int modifiers = 0;

  std::deque<MsgAnswer> answers;
  std::vector<MessageBoxRecord> boxes;
  CursorState cursor;
  std::vector<DisplayMode> switches;
  std::vector<std::string> printJobs;
  std::vector<std::string> started;
  std::vector<std::vector<std::string>> startedArgs;
  std::vector<std::string> documents;
  std::vector<RumbleRecord> rumbles;
  PadInput pad;
  bool printerAvailable = true;
  std::function<void()> printHook;
  bool programsStartable = true;

  std::vector<SoundRecord> sounds;
  HeadlessAudio audio;
  TextRenderer text;

  // With a zero or negative width or height the range shrinks to one pixel: with x 10 and w 0,
  // every x becomes 10.
  Point Clamp(Point p) const {
    if (!cursor.confined) return p;
    const Rect& r = cursor.confinement;
    p.x = std::clamp(p.x, r.x, r.x + std::max(r.w, 1) - 1);
    p.y = std::clamp(p.y, r.y, r.y + std::max(r.h, 1) - 1);
    return p;
  }

  // A press or release away from the pointer first moves it there.
  void MovePointer(WindowClient* client, int x, int y) {
    const Point p = Clamp({x, y});
    const bool moved = p.x != cursor.position.x || p.y != cursor.position.y;
    cursor.position = p;
    if (moved && client) client->OnMouseMove(heldButtons, modifiers, p.x, p.y);
  }

  // State changes happen even with no client, so later events still see the pointer, held buttons
  // and modifiers.
  void Dispatch(WindowClient* client, const Event& e) {
    switch (e.kind) {
      case Event::Kind::Move: {
        const Point p = Clamp({e.x, e.y});
        cursor.position = p;
        // The event's own buttons combine with those held by earlier Down events.
        if (client) client->OnMouseMove(e.a | heldButtons, modifiers, p.x, p.y);
        break;
      }
      case Event::Kind::Down:
        MovePointer(client, e.x, e.y);
        // The held set changes after the move, so that move reports the buttons as they were
        // before this press.
        heldButtons |= e.a;
        if (client) client->OnMouseDown(e.a, modifiers, cursor.position.x, cursor.position.y);
        break;
      case Event::Kind::Up:
        MovePointer(client, e.x, e.y);
        heldButtons &= ~e.a;
        if (client) client->OnMouseUp(e.a, modifiers, cursor.position.x, cursor.position.y);
        break;
      case Event::Kind::Wheel:
        MovePointer(client, e.x, e.y);
        if (client) client->OnMouseWheel(e.a, modifiers, cursor.position.x, cursor.position.y);
        break;
      case Event::Kind::KeyDown:
        // The modifier state changes before the client's call, so later mouse events carry the
        // Shift, Control or Alt state.
        modifiers |= ModifierBit(e.a);
        if (client) client->OnKeyDown(e.a, e.b);
        break;
      case Event::Kind::KeyUp:
        modifiers &= ~ModifierBit(e.a);
        if (client) client->OnKeyUp(e.a, e.b);
        break;
      case Event::Kind::KeyPress:
        if (client) client->OnKeyPress(e.a);
        break;
      case Event::Kind::Close:
        if (client) client->OnCloseRequest();
        break;
      case Event::Kind::Expose:  // the window shows its picture again at this yield
        lastPaint = -1e300;
        windowStale = true;
        break;
      // Pad events pass through PadInput, which turns raw readings into the client's calls.
      case Event::Kind::PadConnect: pad.Connect(client, e.value, e.value2); break;
      case Event::Kind::PadDisconnect: pad.Disconnect(client); break;
      case Event::Kind::PadAxis: pad.Axis(client, static_cast<PadAxis>(e.a), e.value); break;
      case Event::Kind::PadButton: pad.Button(client, static_cast<PadButton>(e.a), e.b != 0); break;
    }
  }
};

HeadlessPlatform::HeadlessPlatform() : HeadlessPlatform(Options{}) {}

HeadlessPlatform::HeadlessPlatform(const Options& options) : impl_(std::make_unique<Impl>(options)) {}

HeadlessPlatform::~HeadlessPlatform() = default;

// --- scripting -------------------------------------------------------------

void HeadlessPlatform::QueueMouseMove(int x, int y, int buttons) {
  impl_->queue.push_back({Event::Kind::Move, buttons, 0, x, y});
}

void HeadlessPlatform::QueueMouseDown(int button, int x, int y) {
  impl_->queue.push_back({Event::Kind::Down, button, 0, x, y});
}

void HeadlessPlatform::QueueMouseUp(int button, int x, int y) {
  impl_->queue.push_back({Event::Kind::Up, button, 0, x, y});
}

void HeadlessPlatform::QueueMouseWheel(int notches, int x, int y) {
  impl_->queue.push_back({Event::Kind::Wheel, notches, 0, x, y});
}

void HeadlessPlatform::QueueClick(int button, int x, int y) {
  QueueMouseDown(button, x, y);
  QueueMouseUp(button, x, y);
}

void HeadlessPlatform::QueueKeyDown(int keyCode, int shift) {
  impl_->queue.push_back({Event::Kind::KeyDown, keyCode, shift, 0, 0});
}

void HeadlessPlatform::QueueKeyUp(int keyCode, int shift) {
  impl_->queue.push_back({Event::Kind::KeyUp, keyCode, shift, 0, 0});
}

void HeadlessPlatform::QueueKeyRepeat(int keyCode, int character) {
  // Both events are marked as repeats, which Yield copies into keyRepeat_ as it delivers them; no
  // key-up is queued.
  impl_->queue.push_back({Event::Kind::KeyDown, keyCode, 0, 0, 0, 0, 0, true});
  if (character != 0) impl_->queue.push_back({Event::Kind::KeyPress, character, 0, 0, 0, 0, 0, true});
}

void HeadlessPlatform::QueueKeyPress(int character) {
  impl_->queue.push_back({Event::Kind::KeyPress, character, 0, 0, 0});
}

void HeadlessPlatform::QueueText(std::string_view text) {
  // Each character of the text becomes its own KeyPress, in order.
  ForEachTypedCharacter(text, [this](int character) { QueueKeyPress(character); });
}

void HeadlessPlatform::QueueCloseRequest() { impl_->queue.push_back({Event::Kind::Close, 0, 0, 0, 0}); }

void HeadlessPlatform::QueuePadConnect(float leftTrigger, float rightTrigger) {
  impl_->queue.push_back({Event::Kind::PadConnect, 0, 0, 0, 0, leftTrigger, rightTrigger});
}

void HeadlessPlatform::QueuePadDisconnect() { impl_->queue.push_back({Event::Kind::PadDisconnect, 0, 0, 0, 0}); }

void HeadlessPlatform::QueuePadAxis(PadAxis axis, float value) {
  impl_->queue.push_back({Event::Kind::PadAxis, static_cast<int>(axis), 0, 0, 0, value});
}

void HeadlessPlatform::QueuePadButton(PadButton button, bool down) {
  impl_->queue.push_back({Event::Kind::PadButton, static_cast<int>(button), down ? 1 : 0, 0, 0});
}

void HeadlessPlatform::QueuePadPress(PadButton button) {
  // Triggers are axes, so pressing one is a full pull to 1 followed by a release to 0, not button
  // events.
  const bool left = button == PadButton::LeftTrigger, right = button == PadButton::RightTrigger;
  if (left || right) {
    const PadAxis axis = left ? PadAxis::LeftTrigger : PadAxis::RightTrigger;
    QueuePadAxis(axis, 1);
    QueuePadAxis(axis, 0);
    return;
  }
  QueuePadButton(button, true);
  QueuePadButton(button, false);
}

void HeadlessPlatform::SetYieldHook(std::function<void()> hook) { impl_->hook = std::move(hook); }

void HeadlessPlatform::QueueAnswer(MsgAnswer answer) { impl_->answers.push_back(answer); }

void HeadlessPlatform::SetYieldLimit(long yields) { impl_->yieldLimit = yields; }

// --- what happened ---------------------------------------------------------

long HeadlessPlatform::Yields() const { return impl_->yields; }
const std::vector<MessageBoxRecord>& HeadlessPlatform::MessageBoxes() const { return impl_->boxes; }
const std::vector<SoundRecord>& HeadlessPlatform::Sounds() const { return impl_->sounds; }

// Clears only the logs: the pointer position, display counter, queue, yield count and clock stay.
void HeadlessPlatform::ClearLogs() {
  impl_->boxes.clear();
  impl_->sounds.clear();
  impl_->cursor.warps.clear();
  impl_->switches.clear();
  impl_->printJobs.clear();
  impl_->started.clear();
  impl_->startedArgs.clear();
  impl_->documents.clear();
  impl_->rumbles.clear();
}

const CursorState& HeadlessPlatform::Cursor() const { return impl_->cursor; }
const std::vector<DisplayMode>& HeadlessPlatform::DisplaySwitches() const { return impl_->switches; }
const std::vector<std::string>& HeadlessPlatform::PrintJobs() const { return impl_->printJobs; }
const std::vector<std::string>& HeadlessPlatform::StartedPrograms() const { return impl_->started; }
const std::vector<std::vector<std::string>>& HeadlessPlatform::StartedArguments() const {
  return impl_->startedArgs;
}
const std::vector<std::string>& HeadlessPlatform::OpenedDocuments() const { return impl_->documents; }
const std::vector<RumbleRecord>& HeadlessPlatform::Rumbles() const { return impl_->rumbles; }
void HeadlessPlatform::SetPrinterAvailable(bool available) { impl_->printerAvailable = available; }

void HeadlessPlatform::SetPrintHook(std::function<void()> hook) { impl_->printHook = std::move(hook); }
void HeadlessPlatform::SetProgramsStartable(bool startable) { impl_->programsStartable = startable; }
const Surface& HeadlessPlatform::Frame() const { return impl_->composer.Frame(); }

// Paints now, so the frame shows the client's current drawing; Frame() alone returns the last
// paint.
const Surface& HeadlessPlatform::Compose() {
  Repaint();
  return impl_->composer.Frame();
}

long HeadlessPlatform::PicturesShown() const { return impl_->picturesShown; }
const ChangedRects& HeadlessPlatform::LastSent() const { return impl_->sent; }

void HeadlessPlatform::QueueExpose() { impl_->queue.push_back({Event::Kind::Expose, 0, 0, 0, 0}); }

void HeadlessPlatform::SetClock(double seconds) { impl_->clock = seconds; }

std::string HeadlessPlatform::Title() const { return impl_->title; }

// --- window and events -----------------------------------------------------

bool HeadlessPlatform::OpenWindow(const WindowSpec& request) {
  impl_->windowOpen = true;
  impl_->request = request;
  impl_->title = request.title;
  // A game window recentres the pointer on the picture; an editor window leaves it where it was.
  if (request.kind == WindowKind::Game) impl_->cursor.position = {kPictureSize.width / 2, kPictureSize.height / 2};
  return true;
}

// Before OpenWindow this is the screen size; an editor window has its requested size and every
// other kind the fixed picture size.
Size HeadlessPlatform::WindowSize() {
  if (!impl_->windowOpen) return impl_->screen;
  if (impl_->request.kind == WindowKind::Editor) return {impl_->request.width, impl_->request.height};
  return kPictureSize;
}

void HeadlessPlatform::SetWindowTitle(std::string_view title) { impl_->title.assign(title); }

void HeadlessPlatform::DoEvents() { Yield(); }

void HeadlessPlatform::WaitEvents(double /*maxSeconds*/) { Yield(); }

// Shared by DoEvents and WaitEvents; a wait's length is ignored, so it costs the same as any other
// yield.
void HeadlessPlatform::Yield() {
  Impl& m = *impl_;
  ++m.yields;
  // With a limit of 100, the quit events are queued at yields 100, 145, 190 and so on, and never
  // before 100.
  if (m.yieldLimit > 0 && m.yields >= m.yieldLimit && (m.yields - m.yieldLimit) % kYieldLimitRepeat == 0) {
    QueueKeyDown(key::kEscape);
    QueueKeyPress(key::kEscape);
    QueueKeyUp(key::kEscape);
    QueueCloseRequest();
  }
  // The hook runs before the queue drains, so events it queues are delivered in this same yield.
  if (m.hook && !m.inHook) {
    m.inHook = true;
    m.hook();
    m.inHook = false;
  }
  // A Present already paid for this frame, so the yield right after it adds no time; clearing the
  // flag makes the next yield pay again.
  if (m.presentedSinceYield)
    m.presentedSinceYield = false;
  else
    m.clock += m.options.frameTime;
  // Pop before dispatching: a handler that yields delivers the rest itself.
  while (!m.queue.empty()) {
    const Event e = m.queue.front();
    m.queue.pop_front();
    // Only key events set the repeat flag, so it keeps the last key event's value while mouse and
    // pad events are dispatched.
    if (e.kind == Event::Kind::KeyDown || e.kind == Event::Kind::KeyPress || e.kind == Event::Kind::KeyUp)
      keyRepeat_ = e.repeat;
    m.Dispatch(client_, e);
  }
  // Paints once a frame time has passed since the last paint, with 0.999 forgiving rounding from
  // repeated additions. The yield right after a Present adds no time, so it does not paint again
  // unless an Expose reset lastPaint.
  if (m.clock - m.lastPaint >= m.options.frameTime * 0.999) Paint();
}

// As the real backend paints: the client composes (repainting only what
// changed when it can), and the picture counts as shown again only when it
// differs from the one shown or the window lost it.
void HeadlessPlatform::Paint() {
  Impl& m = *impl_;
  // Recorded first, so the time counts as painted even when no picture is shown.
  m.lastPaint = m.clock;
  const Size s = WindowSize(), has = m.composer.PictureSize();
  // A new window size, such as an editor resize or the window opening, restarts the composer at
  // that size and marks the picture lost, so this paint counts as shown.
  if (has.width != s.width || has.height != s.height) {
    m.composer.Reset(s);
    m.windowStale = true;
  }
  m.composer.Compose(client_, m.sent);
  // Nothing changed and the window still holds the picture, so no present is counted.
  if (m.sent.count == 0 && !m.windowStale) return;
  m.windowStale = false;
  ++m.picturesShown;
}

void HeadlessPlatform::Present() {
  Impl& m = *impl_;
  // The frame's own work takes one frame time before any pacing.
  m.clock += m.options.frameTime;
  // With a refresh rate, the pacer may hold the clock back until the frame's due time, half a
  // refresh early because vsync is assumed.
  if (const double hz = m.options.refreshRate; hz > 0) {
    m.clock = m.pacer.StartAt(m.clock, hz, true);
    // The present returns at the next refresh (a hair of rounding forgiven).
    m.clock = std::ceil(m.clock * hz - 1e-6) / hz;
    // At 144 Hz a clock of 0.1003 becomes ceil(14.44)/144 = 15/144, about 0.1042; the pacer then
    // sets the next due time one period (1/60 s) after this one's due time, or after this present
    // when it ran later than that.
    m.pacer.Presented(m.clock);
  }
  Paint();
  // Marks the frame as paid, so the next DoEvents adds no time.
  impl_->presentedSinceYield = true;
}

void HeadlessPlatform::Repaint() { Paint(); }

// --- clock -------------------------------------------------------------------

double HeadlessPlatform::Clock() { return impl_->clock; }

void HeadlessPlatform::Pause(double seconds) {
  // A negative pause costs nothing. A pause also ends the free yield after a Present, so the next
  // yield advances the clock again.
  impl_->clock += std::max(seconds, 0.0);
  impl_->presentedSinceYield = false;
}

// --- message boxes -----------------------------------------------------------

MsgAnswer HeadlessPlatform::ShowMessageBox(const MessageBox& box) {
  Impl& m = *impl_;
  // The default button answers unless a queued answer fits; a queued answer that does not fit is
  // still used up.
  MsgAnswer answer = ButtonAnswer(box.buttons, box.defaultButton);
  if (!m.answers.empty()) {
    if (AnswerFits(box.buttons, m.answers.front())) answer = m.answers.front();
    m.answers.pop_front();
  }
  // The record notes whether a window was open when the box showed.
  m.boxes.push_back({box, answer, m.windowOpen});
  // The user's answering time moves the clock and is also added to heldSeconds_.
  m.clock += m.options.boxAnswerSeconds;
  heldSeconds_ += m.options.boxAnswerSeconds;
  return answer;
}

// --- cursor ------------------------------------------------------------------

int HeadlessPlatform::ShowCursorRequest(bool show) {
  // Up for each show and down for each hide, with no clamping; the new value is returned.
  impl_->cursor.counter += show ? 1 : -1;
  return impl_->cursor.counter;
}

void HeadlessPlatform::ConfineCursor(const Rect* rect) {
  CursorState& c = impl_->cursor;
  // A null rectangle lifts the confinement and clears the stored rectangle.
  c.confined = rect != nullptr;
  c.confinement = rect ? *rect : Rect{};
  // Confining moves a pointer outside inside by a warp, which arrives as a
  // move, as on the real backend.
  const Point inside = impl_->Clamp(c.position);
  // Only a pointer outside the new rectangle is warped; one already inside gets no warp and no
  // queued move.
  if (inside.x != c.position.x || inside.y != c.position.y) SetCursorPos(inside.x, inside.y);
}

void HeadlessPlatform::SetCursorPos(int x, int y) {
  // The warp is logged as asked, before clamping, while the stored position and the queued move
  // use the clamped point.
  impl_->cursor.warps.push_back({x, y});
  const Point p = impl_->Clamp({x, y});
  impl_->cursor.position = p;
  QueueMouseMove(p.x, p.y);
}

Point HeadlessPlatform::GetCursorPos() { return impl_->cursor.position; }

void HeadlessPlatform::SetBusyCursor(bool busy) { impl_->cursor.busy = busy; }

// --- display -----------------------------------------------------------------

Size HeadlessPlatform::ScreenSize() { return impl_->screen; }

double HeadlessPlatform::LogicalDpi() { return impl_->options.dpi; }

bool HeadlessPlatform::EnumDisplayMode(int index, DisplayMode& mode) {
  const auto& modes = impl_->options.modes;
  // An index out of range ends the enumeration with false.
  if (index < 0 || index >= static_cast<int>(modes.size())) return false;
  mode = modes[static_cast<std::size_t>(index)];
  return true;
}

bool HeadlessPlatform::ChangeDisplayMode(const DisplayMode& mode) {
  Impl& m = *impl_;
  // Logged whether or not the switch succeeds; the screen size never changes.
  m.switches.push_back(mode);
  return !m.options.displaySwitchFails;
}

// --- sound, text, printer, other programs ------------------------------------

Audio& HeadlessPlatform::Sound() { return impl_->audio; }

TextRenderer& HeadlessPlatform::Text() { return impl_->text; }

bool HeadlessPlatform::PrintText(std::string_view text) {
  // The hook runs even when the printer is unavailable, before the result is decided.
  if (impl_->printHook) impl_->printHook();
  if (!impl_->printerAvailable) return false;
  impl_->printJobs.emplace_back(text);
  return true;
}

bool HeadlessPlatform::StartProgram(const std::string& absolutePath, const std::vector<std::string>& args) {
  // A start that fails is not logged.
  if (!impl_->programsStartable) return false;
  impl_->started.push_back(absolutePath);
  impl_->startedArgs.push_back(args);
  return true;
}

bool HeadlessPlatform::OpenDocument(const std::string& absolutePath) {
  if (!impl_->programsStartable) return false;
  impl_->documents.push_back(absolutePath);
  return true;
}

// --- the game pad ------------------------------------------------------------

void HeadlessPlatform::RumblePad(double strength, double seconds) {
  // With no pad connected the call is dropped and not logged.
  if (impl_->pad.Connected()) impl_->rumbles.push_back({strength, seconds, impl_->clock});
}

}  // namespace plat
