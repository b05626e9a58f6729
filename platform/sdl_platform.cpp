#include "platform/sdl_platform.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/text_wrap.h"
#include "platform/printer.h"
#include "platform/sdl_audio.h"
#include "platform/sdl_wait.h"
#include "formats/utf8.h"
#include "platform/x11_dpi.h"

namespace plat {

std::unique_ptr<Platform> CreateSdlPlatform() { return std::make_unique<SdlPlatform>(); }

namespace {

// Where no display answers, SDL falls back to its offscreen driver: a window
// nobody can see, a program nobody can reach or close. That driver (like the
// dummy one) is only for those who ask for it by name.
bool FellBackOffscreen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return driver && std::strcmp(driver, "offscreen") == 0 && !(chosen && std::strstr(chosen, "offscreen"));
}

std::string WhyNoDisplay() {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) return "no display to open the window on: DISPLAY is not set";
  return "no display to open the window on: the display \"" + ToValidUtf8(display) + "\" cannot be opened";
}

}  // namespace

SdlPlatform::SdlPlatform() {
  // Closing the window is a request the program answers, not a quit; a
  // message box over the fullscreen window must not minimise it.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  counterStart_ = SDL_GetPerformanceCounter();
  counterPeriod_ = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  videoReady_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  if (videoReady_ && FellBackOffscreen()) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoReady_ = false;
  }
  if (!videoReady_) noDisplay_ = WhyNoDisplay();
  if (videoReady_) {
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) startSize_ = {desktop.w, desktop.h};
    arrowCursor_ = SDL_GetDefaultCursor();
    waitCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
  }
  // Pads present now arrive as device-added events at the first pump.
  padsReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  audio_ = std::make_unique<SdlAudio>();
  text_ = std::make_unique<TextRenderer>();
}

SdlPlatform::~SdlPlatform() {
  audio_.reset();
  text_.reset();
  if (sharp_) SDL_DestroyTexture(sharp_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);  // leaves any display mode it set
  if (waitCursor_) SDL_FreeCursor(waitCursor_);
  FreeScaledCursors();
  ClosePad();
  if (padsReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

bool SomeoneCanSee();

}  // namespace

// --- window ------------------------------------------------------------------

bool SdlPlatform::OpenWindow(const WindowSpec& request) {
  if (!videoReady_) return false;
  if (window_) return true;
  spec_ = request;
  Uint32 flags = SDL_WINDOW_SHOWN;
  int w = std::max(request.width, 1), h = std::max(request.height, 1);
  if (request.kind == WindowKind::Game && request.width > 0 && request.height > 0) {
    flags |= SDL_WINDOW_RESIZABLE;
  } else if (request.kind == WindowKind::Game) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    w = std::max(startSize_.width, 1);
    h = std::max(startSize_.height, 1);
  }
  SDL_Window* splash = (flags & SDL_WINDOW_FULLSCREEN_DESKTOP) ? ShowSplash(w, h) : nullptr;
  if (splash) flags = (flags & ~static_cast<Uint32>(SDL_WINDOW_SHOWN)) | SDL_WINDOW_HIDDEN;
  const bool opened = CreateWindowAndRenderer(w, h, flags);
  if (opened && splash) {
    SDL_ShowWindow(window_);
    SDL_RaiseWindow(window_);
  }
  if (opened) {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    pointer_ = ToPicture({x, y});
    ViewChanged();
    if (splash) Paint(false);  // the picture the splash shows, before it goes
  }
  if (splash) SDL_DestroyWindow(splash);
  return opened;
}

bool SdlPlatform::CreateWindowAndRenderer(int w, int h, Uint32 flags) {
  window_ = SDL_CreateWindow(spec_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) return false;
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  SDL_RendererInfo info;
  vsyncOn_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderPresent(renderer_);
  composer_.ResendAll();
  windowStale_ = true;
  return true;
}

// The accelerated renderer can take a second or more to start (a software
// GL loads its compiler). Meanwhile a plain window of the same size, drawn
// by the CPU through the system's framebuffer, shows the client's picture
// at once; OpenWindow destroys it once the real window shows the picture.
// Null where nobody can see a window or there is nothing to show.
SDL_Window* SdlPlatform::ShowSplash(int w, int h) {
  if (!client_ || !SomeoneCanSee()) return nullptr;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Window* splash = SDL_CreateWindow(spec_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS);
  if (!splash) return nullptr;
  SDL_Surface* target = SDL_GetWindowSurface(splash);
  composer_.Reset(kPictureSize);
  Surface& frame = composer_.Frame();
  client_->OnPaint(frame);
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(frame.Row(0), frame.Width(), frame.Height(), 32,
                                                            frame.Width() * static_cast<int>(sizeof(Pixel)),
                                                            SDL_PIXELFORMAT_RGB888);
  if (target && picture) {
    const PictureView v = FitPicture(target->w, target->h, frame.Width(), frame.Height(), scaling_);
    SDL_Rect dest{v.dest.x, v.dest.y, v.dest.w, v.dest.h};
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
    SDL_BlitScaled(picture, nullptr, target, &dest);
    SDL_UpdateWindowSurface(splash);
  }
  SDL_FreeSurface(picture);
  return splash;
}

Size SdlPlatform::WindowSize() {
  if (IsGame()) return kPictureSize;
  if (window_) {
    Size s;
    SDL_GetWindowSize(window_, &s.width, &s.height);
    return s;
  }
  return {spec_.width, spec_.height};
}

void SdlPlatform::SetWindowTitle(std::string_view title) {
  spec_.title.assign(title);
  if (window_) SDL_SetWindowTitle(window_, spec_.title.c_str());
}

// --- painting ------------------------------------------------------------------

void SdlPlatform::SetScaling(Scaling mode) {
  if (mode == scaling_) return;
  scaling_ = mode;
  ViewChanged();
}

// At most FramePacer::kMaxFrameRate frames a second, whatever the refresh.
// The wait for the next frame comes after the present, not before it: the
// loop reads its input after Present returns and then composes, so a move
// of the mouse reaches the very next picture. The wait ends early by what
// the loop's work between two presents took of late (input, compose), so
// the next present still falls on its due time.
void SdlPlatform::Present() {
  SetVsync(true);
  const double hz = RefreshRate();
  double now = Clock();
  if (workStart_ >= 0) workTime_ = std::clamp(std::max(now - workStart_, workTime_ * 0.95), 0.0, kMaxWorkAhead);
  const double start = pacer_.StartAt(now, hz, vsyncOn_);
  if (start > now) Pause(start - now);
  Paint(true);
  pacer_.Presented(Clock());
  if (hooks.onPresented) hooks.onPresented();
  now = Clock();
  const double next = pacer_.StartAt(now, hz, vsyncOn_) - workTime_;
  if (next > now) Pause(next - now);
  // The present stands for the window's refresh until the next is due: the
  // loop's own DoEvents right after it paints nothing more.
  workStart_ = lastPaint_ = Clock();
}

void SdlPlatform::Repaint() { Paint(false); }

void SdlPlatform::Paint(bool waitForDisplay) {
  // Painting never nests (a box shown from inside a paint, say).
  if (!renderer_ || painting_) return;
  painting_ = true;
  SetVsync(waitForDisplay);
  if (hooks.onRender)
    hooks.onRender(waitForDisplay);
  else
    PaintPicture();
  painting_ = false;
  lastPaint_ = Clock();
}

// Composes the picture, uploads what changed and lets the renderer scale it
// into the window. (A minimised window has no pixels: nothing to paint.)
// When the window already shows this very picture nothing is drawn or
// presented: an idle screen costs the compose alone, whatever the window's
// size.
void SdlPlatform::PaintPicture() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
  if (!ComposeAndUpload({w, h})) return;
  if (!windowStale_) return;
  const Size picture = composer_.PictureSize();
  DrawPicture(FitPicture(w, h, picture.width, picture.height, IsGame() ? scaling_ : Scaling::Actual));
  SDL_RenderPresent(renderer_);
  windowStale_ = false;
  ++presentsShown_;
}

// The CPU's share of a paint: the client's picture composed and what
// changed uploaded. Nothing here is sized by the window for the game.
bool SdlPlatform::ComposeAndUpload(Size output) {
  if (!EnsureTexture(IsGame() ? kPictureSize : output)) return false;
  ChangedRects parts;
  composer_.Compose(client_, parts);
  Upload(parts);
  return true;
}

bool SdlPlatform::EnsureTexture(Size picture) {
  const Size has = composer_.PictureSize();
  if (texture_ && has.width == picture.width && has.height == picture.height) return true;
  composer_.Reset(picture);  // a new frame holds nobody's picture
  if (texture_) SDL_DestroyTexture(texture_);
  // RGB888 is 0x00RRGGBB, our pixel format: the upload is a plain copy.
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, picture.width,
                               picture.height);
  windowStale_ = true;
  return texture_ != nullptr;
}

// Sharp: nearest neighbour by the whole factor into `sharp_`, then one smooth
// resize to the view; otherwise one copy, smooth only where the size is not a
// whole factor. The rest of the window is dark.
void SdlPlatform::DrawPicture(const PictureView& v) {
  const bool twoSteps = v.factor > 1 && v.Smooth();
  if (twoSteps && sharpFactor_ != v.factor) {
    if (sharp_) SDL_DestroyTexture(sharp_);
    sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET,
                               v.pictureWidth * v.factor, v.pictureHeight * v.factor);
    sharpFactor_ = sharp_ ? v.factor : 0;
    sharpStale_ = true;
  }
  SDL_Texture* source = texture_;
  if (twoSteps && sharp_) {
    if (sharpStale_) {
      SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
      SDL_SetRenderTarget(renderer_, sharp_);
      SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
      SDL_SetRenderTarget(renderer_, nullptr);
      sharpStale_ = false;
    }
    source = sharp_;
  }
  SDL_SetTextureScaleMode(source, v.Smooth() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect dest{v.dest.x, v.dest.y, v.dest.w, v.dest.h};
  SDL_RenderCopy(renderer_, source, nullptr, &dest);
}

// Sends the parts of the picture that changed to the texture.
void SdlPlatform::Upload(const ChangedRects& parts) {
  const Surface& frame = composer_.Frame();
  for (int i = 0; i < parts.count; ++i) {
    const Rect& r = parts.rects[i];
    const SDL_Rect rect{r.x, r.y, r.w, r.h};
    SDL_UpdateTexture(texture_, &rect, frame.Row(r.y) + r.x, frame.Width() * static_cast<int>(sizeof(Pixel)));
    sharpStale_ = windowStale_ = true;
  }
}

void SdlPlatform::SetVsync(bool on) {
  if (on == vsyncOn_ || !renderer_) return;
  if (SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0) vsyncOn_ = on;
}

double SdlPlatform::RefreshRate() {
  SDL_DisplayMode mode;
  int hz = 0;
  if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0) hz = mode.refresh_rate;
  if (hz <= 0 && SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) == 0) hz = mode.refresh_rate;
  return hz > 0 ? hz : 0;
}

// --- clock -------------------------------------------------------------------

double SdlPlatform::Clock() {
  return static_cast<double>(SDL_GetPerformanceCounter() - counterStart_) * counterPeriod_;
}

void SdlPlatform::Pause(double seconds) {
  const double until = Clock() + seconds;
  for (double left = seconds; left > 0 && !CloseRequested(); left = until - Clock()) {
    if (left > 0.002)
      SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
    else
      SDL_Delay(0);
  }
}

// --- display -----------------------------------------------------------------

int SdlPlatform::DisplayIndex() const {
  const int i = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
  return i < 0 ? 0 : i;
}

Size SdlPlatform::ScreenSize() {
  SDL_DisplayMode mode;
  if (videoReady_ && SDL_GetCurrentDisplayMode(DisplayIndex(), &mode) == 0) return {mode.w, mode.h};
  return startSize_;
}

double SdlPlatform::LogicalDpi() {
  // The logical density is the desktop's text scale, not the monitor's
  // physical density (which SDL reports on X11 when the desktop sets none):
  // a plain 1440p monitor must not count as a large-fonts display. Without a
  // desktop setting the logical density is the standard 96.
  const char* driver = videoReady_ ? SDL_GetCurrentVideoDriver() : nullptr;
  if (driver && std::strcmp(driver, "x11") == 0) {
    const double dpi = X11LogicalDpi();
    return dpi > 1 ? dpi : 96;
  }
  return 96;
}

bool SdlPlatform::EnumDisplayMode(int index, DisplayMode& mode) {
  SDL_DisplayMode m;
  if (!videoReady_ || index < 0 || SDL_GetDisplayMode(DisplayIndex(), index, &m) != 0) return false;
  mode = {m.w, m.h, static_cast<int>(SDL_BITSPERPIXEL(m.format)), m.refresh_rate};
  return true;
}

// Full Screen Mode is the desktop-sized borderless full screen with the
// picture scaled into it, whatever size is asked for: the display's own mode
// is never changed, so a large or multi-monitor desktop keeps its windows
// where they were. Before the window exists there is nothing to do: it opens
// that way.
bool SdlPlatform::ChangeDisplayMode(const DisplayMode&) {
  if (!videoReady_) return false;
  if (!window_) return true;
  if (!IsGame()) return false;
  composer_.ResendAll();
  SDL_SetWindowBordered(window_, SDL_FALSE);
  const bool ok = SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  ViewChanged();
  return ok;
}

// --- message boxes -------------------------------------------------------------

namespace {

// While a box is up in the game's picture it is the window's client: the
// picture behind it is painted as usual and every input goes to the box.
// The pad's releases still reach the game, so nothing stays held, and so
// does the stick's last reading when the box goes.
class BoxClient : public WindowClient {
 public:
  BoxClient(ModalBox& box, WindowClient* under) : box_(box), under_(under) {}
  void OnMouseMove(int, int, int x, int y) override { box_.MouseMove({x, y}); }
  void OnMouseDown(int button, int, int x, int y) override { box_.MouseDown(button, {x, y}); }
  void OnMouseUp(int button, int, int x, int y) override { box_.MouseUp(button, {x, y}); }
  void OnKeyDown(int keyCode, int) override { box_.KeyDown(keyCode); }
  void OnPadConnection(bool connected) override {
    if (under_) under_->OnPadConnection(connected);
  }
  // The stick steps the box's focus; the game hears its last reading once
  // the box has gone (its own screen does not move under the box).
  void OnPadStick(float x, float y) override {
    if (const auto step = stickSteps_.Feed(x, y)) box_.PadButtonDown(*step);
    stick_ = {x, y};
    stickMoved_ = true;
  }
  void PassStickOn() {
    if (stickMoved_ && under_) under_->OnPadStick(stick_[0], stick_[1]);
  }
  void OnPadButton(PadButton button, bool down) override {
    if (down)
      box_.PadButtonDown(button);
    else if (under_)
      under_->OnPadButton(button, false);
  }
  void OnCloseRequest() override {
    closeRequested = true;
    box_.CloseRequested();
  }
  void OnPaint(Surface& frame) override {
    if (under_)
      under_->OnPaint(frame);
    else
      frame.Fill(kBlack);
    box_.Paint(frame);
  }

  bool closeRequested = false;

 private:
  ModalBox& box_;
  WindowClient* under_;
  StickSteps stickSteps_;
  std::array<float, 2> stick_{};
  bool stickMoved_ = false;
};

// Where nobody can see a window (SDL's dummy and offscreen drivers) nobody
// can answer a box: it gives its default answer at once, as a desktop box
// that cannot be shown does, and its words go to the standard error so
// they are not lost.
bool SomeoneCanSee() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

}  // namespace

MsgAnswer SdlPlatform::ShowMessageBox(const MessageBox& box) {
  // The box needs a free, visible pointer; play may have hidden and caught it.
  if (confined_ && window_) {
    SDL_SetWindowMouseRect(window_, nullptr);
    SDL_SetWindowMouseGrab(window_, SDL_FALSE);
  }
  if (cursorCounter_ < 0) SDL_ShowCursor(SDL_ENABLE);
  // The wait for the answer is a hold (less what a minimised window
  // meanwhile counts already).
  const double start = Clock(), heldBefore = HeldSeconds();
  const bool seen = SomeoneCanSee() || boxesSeen;
  if (!seen) std::fprintf(stderr, "%s: %s\n", ToValidUtf8(box.title).c_str(), ToValidUtf8(box.text).c_str());
  const MsgAnswer answer = IsGame() && renderer_ && seen && boxMaker_ ? PictureBox(box) : DesktopBox(box);
  if (cursorCounter_ < 0) SDL_ShowCursor(SDL_DISABLE);
  if (confined_) ConfineCursor(&confinement_);
  // Paint over where the box was now: the program may go straight on to
  // another box without yielding.
  Paint(false);
  heldSeconds_ += std::max(0.0, (Clock() - start) - (HeldSeconds() - heldBefore));
  return answer;
}

double SdlPlatform::OngoingHold() { return hiddenSince_ >= 0 ? Clock() - hiddenSince_ : 0; }

void SdlPlatform::WindowHidden(bool hidden) {
  if (hidden && hiddenSince_ < 0) {
    hiddenSince_ = Clock();
  } else if (!hidden && hiddenSince_ >= 0) {
    heldSeconds_ += Clock() - hiddenSince_;
    hiddenSince_ = -1;
  }
}

// The game's box, in its picture: scaled with it, in the game's colours.
MsgAnswer SdlPlatform::PictureBox(const MessageBox& box) {
  const std::unique_ptr<ModalBox> made = boxMaker_(box, Text(), kPictureSize);
  if (!made) return DesktopBox(box);
  ModalBox& view = *made;
  WindowClient* under = client_;
  BoxClient boxClient(view, under);
  client_ = &boxClient;
  Paint(false);
  while (!view.Answer()) {
    SDL_WaitEventTimeout(nullptr, 100);
    Pump();
    launcher_.Reap();
    Paint(false);
  }
  client_ = under;
  boxClient.PassStickOn();
  composer_.Forget();  // the box's picture is in the frame
  if (boxClient.closeRequested) {
    // The close answered the box; the program still has to hear it.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  return *view.Answer();
}

// The desktop's own box (the editor's, and any shown before the window).
MsgAnswer SdlPlatform::DesktopBox(const MessageBox& box) {
  const MessageBoxButtons set = ButtonsOf(box);
  const MsgAnswer* answers = set.answers;
  const int count = set.count, def = set.defaultButton;
  SDL_MessageBoxButtonData buttons[3];
  for (int i = 0; i < count; ++i) buttons[i] = {0, i, set.captions[i]};
  // Escape (and closing the box) takes the last button: OK, No or Cancel.
  buttons[def].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
  buttons[count - 1].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;

  Uint32 flags = SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT;
  switch (box.icon) {
    case MsgIcon::Error: flags |= SDL_MESSAGEBOX_ERROR; break;
    case MsgIcon::Warning: flags |= SDL_MESSAGEBOX_WARNING; break;
    case MsgIcon::Question:
    case MsgIcon::Information: flags |= SDL_MESSAGEBOX_INFORMATION; break;
    case MsgIcon::None: break;
  }
  // SDL breaks lines at "\n" alone.
  std::string text;
  for (const std::string& line : MessageBoxLines(box.text)) text.append(line).push_back('\n');
  text.pop_back();
  const std::string title = ToValidUtf8(box.title);
  // Where the desktop draws the box itself (X11), the game's colours.
  const auto rgb = [](Pixel p) { return SDL_MessageBoxColor{Uint8(p >> 16), Uint8(p >> 8), Uint8(p)}; };
  const SDL_MessageBoxColorScheme scheme{{
      rgb(kMessageBoxColors.background),
      rgb(kMessageBoxColors.text),
      rgb(kMessageBoxColors.border),
      rgb(kMessageBoxColors.buttonBackground),
      rgb(kMessageBoxColors.buttonSelected),
  }};
  const SDL_MessageBoxData data{flags, window_, title.c_str(), text.c_str(), count, buttons, &scheme};
  int pressed = -1;
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return answers[def];
  return pressed >= 0 && pressed < count ? answers[pressed] : answers[count - 1];
}

// --- sound, text, printer, other programs ------------------------------------

Audio& SdlPlatform::Sound() { return *audio_; }

TextRenderer& SdlPlatform::Text() { return *text_; }

namespace {

// While a print is out the window stays painted and hears a close; every
// other input is dropped, as the program is not listening.
class PrintingClient : public WindowClient {
 public:
  explicit PrintingClient(WindowClient* under) : under_(under) {}
  void OnCloseRequest() override { closeRequested = true; }
  void OnPaint(Surface& frame) override {
    if (under_)
      under_->OnPaint(frame);
    else
      frame.Fill(kBlack);
  }

  bool closeRequested = false;

 private:
  WindowClient* under_;
};

}  // namespace

// The job goes out on a thread of its own; this waits for it with the
// window alive, at most printTimeLimit seconds, and gives up at once on a
// close request (which the program then hears). A job given up on is
// abandoned, never waited for.
bool SdlPlatform::PrintText(std::string_view text) {
  BackgroundPrint job(std::string(text), spec_.title.empty() ? std::string("Pellory") : spec_.title);
  WindowClient* under = client_;
  PrintingClient printing(under);
  client_ = &printing;
  const double until = Clock() + printTimeLimit;
  std::optional<bool> result;
  while (!(result = job.WaitFor(0.05)) && !printing.closeRequested && Clock() < until) {
    Pump();
    launcher_.Reap();
    Paint(false);
  }
  client_ = under;
  composer_.Forget();  // the frame was painted for the waiting client
  if (printing.closeRequested) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
  }
  return result.value_or(false);
}

bool SdlPlatform::StartProgram(const std::string& absolutePath, const std::vector<std::string>& args) {
  return launcher_.Start(absolutePath, args);
}

bool SdlPlatform::OpenDocument(const std::string& absolutePath) { return launcher_.Open(absolutePath); }

}  // namespace plat
