// The SDL backend's event pump and pointer: SDL events become the classic
// key codes, typed characters and mouse buttons of platform.h (the game pad's
// in sdl_pad.cpp).
#include <algorithm>

#include "platform/sdl_platform.h"
#include "platform/typed_text.h"

namespace plat {

namespace {

int ShiftState(Uint16 mod) {
  return ((mod & KMOD_SHIFT) ? kShiftMask : 0) | ((mod & KMOD_CTRL) ? kCtrlMask : 0) |
         ((mod & KMOD_ALT) ? kAltMask : 0);
}

int ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return kLeftButton;
    case SDL_BUTTON_RIGHT: return kRightButton;
    case SDL_BUTTON_MIDDLE: return kMiddleButton;
    default: return 0;
  }
}

int ButtonsOf(Uint32 state) {
  return ((state & SDL_BUTTON_LMASK) ? kLeftButton : 0) | ((state & SDL_BUTTON_RMASK) ? kRightButton : 0) |
         ((state & SDL_BUTTON_MMASK) ? kMiddleButton : 0);
}

// Keys that are not letters or digits, by position.
int KeyCodeOfScancode(SDL_Scancode sc) {
  switch (sc) {
    case SDL_SCANCODE_BACKSPACE: return key::kBack;
    case SDL_SCANCODE_TAB: return key::kTab;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return key::kReturn;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT: return key::kShift;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL: return key::kControl;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT: return 18;
    case SDL_SCANCODE_PAUSE: return 19;
    case SDL_SCANCODE_CAPSLOCK: return 20;
    case SDL_SCANCODE_ESCAPE: return key::kEscape;
    case SDL_SCANCODE_SPACE: return key::kSpace;
    case SDL_SCANCODE_PAGEUP: return key::kPageUp;
    case SDL_SCANCODE_PAGEDOWN: return key::kPageDown;
    case SDL_SCANCODE_END: return key::kEnd;
    case SDL_SCANCODE_HOME: return key::kHome;
    case SDL_SCANCODE_LEFT: return key::kLeft;
    case SDL_SCANCODE_UP: return key::kUp;
    case SDL_SCANCODE_RIGHT: return key::kRight;
    case SDL_SCANCODE_DOWN: return key::kDown;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return key::kDelete;
    case SDL_SCANCODE_KP_MULTIPLY: return 106;
    case SDL_SCANCODE_KP_PLUS: return 107;
    case SDL_SCANCODE_KP_MINUS: return 109;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_SEMICOLON: return 186;
    case SDL_SCANCODE_EQUALS: return 187;
    case SDL_SCANCODE_COMMA: return 188;
    case SDL_SCANCODE_MINUS: return 189;
    case SDL_SCANCODE_PERIOD: return 190;
    case SDL_SCANCODE_SLASH: return 191;
    case SDL_SCANCODE_GRAVE: return 192;
    case SDL_SCANCODE_LEFTBRACKET: return 219;
    case SDL_SCANCODE_BACKSLASH: return 220;
    case SDL_SCANCODE_RIGHTBRACKET: return 221;
    case SDL_SCANCODE_APOSTROPHE: return 222;
    default: break;
  }
  if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return key::kF1 + (sc - SDL_SCANCODE_F1);
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return 97 + (sc - SDL_SCANCODE_KP_1);
  if (sc == SDL_SCANCODE_KP_0) return 96;
  return 0;
}

// The classic key code: letters and digits as the layout names them (so
// 'A' is where the user's A is), everything else by position.
int KeyCodeOf(const SDL_Keysym& k) {
  if (k.sym >= 'a' && k.sym <= 'z') return static_cast<int>(k.sym - 'a' + 'A');
  if (k.sym >= '0' && k.sym <= '9') return static_cast<int>(k.sym);
  if (k.scancode >= SDL_SCANCODE_A && k.scancode <= SDL_SCANCODE_Z) return 'A' + (k.scancode - SDL_SCANCODE_A);
  if (k.scancode >= SDL_SCANCODE_1 && k.scancode <= SDL_SCANCODE_9) return '1' + (k.scancode - SDL_SCANCODE_1);
  if (k.scancode == SDL_SCANCODE_0) return '0';
  return KeyCodeOfScancode(k.scancode);
}

// The characters that SDL does not send as text but the classic key-press
// event does.
int ControlCharacterOf(int keyCode) {
  switch (keyCode) {
    case key::kReturn: return 13;
    case key::kBack: return 8;
    case key::kEscape: return 27;
    default: return 0;
  }
}

}  // namespace

void SdlPlatform::DoEvents() {
  Pump();
  launcher_.Reap();
  const double hz = RefreshRate();
  if (Clock() - lastPaint_ >= std::max(FramePacer::kPeriod, hz > 0 ? 1 / hz : 0)) Paint(false);
}

void SdlPlatform::WaitEvents(double maxSeconds) {
  if (videoReady_) {
    const double ms = std::clamp(maxSeconds, 0.0, 86400.0) * 1000;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
  }
  DoEvents();
}

void SdlPlatform::Pump() {
  if (!videoReady_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (hooks.onEvent && hooks.onEvent(e)) {
      // Consumed by the host; keep the pointer's place all the same.
      if (e.type == SDL_MOUSEMOTION) pointer_ = ClampToConfinement(ToPicture({e.motion.x, e.motion.y}));
      continue;
    }
    Translate(e);
  }
}

void SdlPlatform::Translate(const SDL_Event& e) {
  WindowClient* client = client_;
  switch (e.type) {
    case SDL_KEYDOWN: {
      if (IsGame() && e.key.keysym.scancode == SDL_SCANCODE_RETURN && (e.key.keysym.mod & KMOD_ALT)) {
        if (!e.key.repeat) ToggleWindowed();
        break;
      }
      // The text a key types follows its key-down, and is a repeat with it.
      keyRepeat_ = e.key.repeat != 0;
      const int code = KeyCodeOf(e.key.keysym);
      if (code == 0 || !client) break;
      client->OnKeyDown(code, ShiftState(e.key.keysym.mod));
      if (const int c = ControlCharacterOf(code)) client->OnKeyPress(c);
      break;
    }
    case SDL_KEYUP: {
      keyRepeat_ = false;
      const int code = KeyCodeOf(e.key.keysym);
      if (code != 0 && client) client->OnKeyUp(code, ShiftState(e.key.keysym.mod));
      break;
    }
    case SDL_TEXTINPUT: {
      if (client) ForEachTypedCharacter(e.text.text, [client](int character) { client->OnKeyPress(character); });
      break;
    }
    case SDL_MOUSEMOTION:
      pointer_ = ClampToConfinement(ToPicture({e.motion.x, e.motion.y}));
      if (client) client->OnMouseMove(ButtonsOf(e.motion.state), ShiftState(SDL_GetModState()), pointer_.x, pointer_.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = ButtonOf(e.button.button);
      pointer_ = ClampToConfinement(ToPicture({e.button.x, e.button.y}));
      if (button == 0 || !client) break;
      const int shift = ShiftState(SDL_GetModState());
      if (e.type == SDL_MOUSEBUTTONDOWN)
        client->OnMouseDown(button, shift, pointer_.x, pointer_.y);
      else
        client->OnMouseUp(button, shift, pointer_.x, pointer_.y);
      break;
    }
    case SDL_MOUSEWHEEL: {
      // At the pointer's last place: the event's own position is in screen
      // px of the window, before the picture's scaling.
      const int notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
      if (notches != 0 && client)
        client->OnMouseWheel(notches, ShiftState(SDL_GetModState()), pointer_.x, pointer_.y);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        if (client) client->OnCloseRequest();
      } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        ViewChanged();
      } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN) {
        WindowHidden(true);
      } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED ||
                 e.window.event == SDL_WINDOWEVENT_SHOWN) {
        WindowHidden(false);
        lastPaint_ = -1e300;
        windowStale_ = true;
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && confined_) {
        ConfineCursor(&confinement_);  // a window manager may have dropped it
      }
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      composer_.ResendAll();
      sharpStale_ = windowStale_ = true;
      lastPaint_ = -1e300;
      break;
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      TranslatePad(e);
      break;
    case SDL_QUIT:  // the session asks the program to end
      if (client) client->OnCloseRequest();
      break;
    default:
      break;
  }
}

// --- the picture on the window ------------------------------------------------

PictureView SdlPlatform::WindowView() {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  const Size picture = WindowSize();
  return FitPicture(w, h, picture.width, picture.height, IsGame() ? scaling_ : Scaling::Actual);
}

Point SdlPlatform::ToPicture(Point window) { return IsGame() ? ScreenToPicture(WindowView(), window) : window; }

// The window's size or the scaling changed: repaint all, confine the pointer
// to the same picture rectangle at its new place, redraw the cursors.
void SdlPlatform::ViewChanged() {
  lastPaint_ = -1e300;
  sharpStale_ = windowStale_ = true;
  if (!window_ || !IsGame()) return;
  if (confined_) ConfineCursor(&confinement_);
  const PictureView v = WindowView();
  MakeScaledCursors(std::max(1, (2 * v.dest.w + v.pictureWidth) / (2 * v.pictureWidth)));
}

// Alt+Enter: the borderless desktop-sized full screen <-> an ordinary
// resizable window, never below the picture.
void SdlPlatform::ToggleWindowed() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if (flags & SDL_WINDOW_FULLSCREEN) {
    SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowBordered(window_, SDL_TRUE);
    SDL_SetWindowResizable(window_, SDL_TRUE);
    SDL_SetWindowMinimumSize(window_, kPictureSize.width, kPictureSize.height);
    // The largest whole multiple of the picture that leaves room for the
    // desktop's panels.
    const Size screen = ScreenSize();
    const int k = std::max(1, std::min(screen.width * 9 / 10 / kPictureSize.width,
                                       screen.height * 9 / 10 / kPictureSize.height));
    SDL_SetWindowSize(window_, kPictureSize.width * k, kPictureSize.height * k);
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(DisplayIndex()));
    SDL_SetWindowPosition(window_, centred, centred);
  } else {
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  composer_.ResendAll();
  ViewChanged();
}

// --- cursor ------------------------------------------------------------------

Point SdlPlatform::ClampToConfinement(Point p) const {
  if (!confined_) return p;
  p.x = std::clamp(p.x, confinement_.x, confinement_.x + std::max(confinement_.w, 1) - 1);
  p.y = std::clamp(p.y, confinement_.y, confinement_.y + std::max(confinement_.h, 1) - 1);
  return p;
}

int SdlPlatform::ShowCursorRequest(bool show) {
  const int before = cursorCounter_;
  cursorCounter_ += show ? 1 : -1;
  if (videoReady_ && (before < 0) != (cursorCounter_ < 0)) SDL_ShowCursor(cursorCounter_ >= 0 ? SDL_ENABLE : SDL_DISABLE);
  return cursorCounter_;
}

void SdlPlatform::ConfineCursor(const Rect* rect) {
  confined_ = rect != nullptr;
  if (rect) confinement_ = *rect;
  if (!window_) return;
  if (spec_.kind == WindowKind::Editor) {
    // The editor's drags may reach past its window's edge: the mouse is
    // captured (positions keep coming from outside the window) and held to
    // the rectangle here rather than grabbed inside the window.
    SDL_CaptureMouse(rect ? SDL_TRUE : SDL_FALSE);
    return;
  }
  if (!rect) {
    SDL_SetWindowMouseRect(window_, nullptr);
    SDL_SetWindowMouseGrab(window_, SDL_FALSE);
    return;
  }
  Rect onWindow{rect->x, rect->y, std::max(rect->w, 1), std::max(rect->h, 1)};
  if (IsGame()) onWindow = PictureRectToScreen(WindowView(), onWindow);
  const SDL_Rect r{onWindow.x, onWindow.y, onWindow.w, onWindow.h};
  SDL_SetWindowMouseRect(window_, &r);
  SDL_SetWindowMouseGrab(window_, SDL_TRUE);
  const Point inside = ClampToConfinement(pointer_);
  if (inside.x != pointer_.x || inside.y != pointer_.y) SetCursorPos(inside.x, inside.y);
}

void SdlPlatform::SetCursorPos(int x, int y) {
  pointer_ = ClampToConfinement({x, y});
  if (!window_) return;
  const Point at = IsGame() ? PictureToScreen(WindowView(), pointer_) : pointer_;
  SDL_WarpMouseInWindow(window_, at.x, at.y);
}

Point SdlPlatform::GetCursorPos() { return pointer_; }

void SdlPlatform::SetBusyCursor(bool busy) {
  busy_ = busy;
  SDL_Cursor* c = busy ? waitCursor_ : arrowCursor_;
  if (IsGame() && window_) c = busy ? scaledWait_ : scaledArrow_;
  if (c) SDL_SetCursor(c);
}

}  // namespace plat
