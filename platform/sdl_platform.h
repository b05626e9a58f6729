// The SDL backend's platform object (private to platform/). The window is
// painted by composing the client's picture in `composer_` (the game's
// 640 x 480 picture, whatever the screen) and uploading the parts that
// changed to a streaming texture of that size; the renderer scales it to the
// window (see picture_view.h).
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frame_pacer.h"
#include "platform/launch.h"
#include "platform/pad_input.h"
#include "platform/picture_composer.h"
#include "platform/platform.h"
#include "platform/sdl_access.h"
#include "platform/text.h"

namespace plat {

class SdlAudio;

class SdlPlatform : public Platform {
 public:
  SdlPlatform();
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  bool OpenWindow(const WindowSpec& request) override;
  Size WindowSize() override;
  void SetScaling(Scaling mode) override;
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
  std::string NoDisplayReason() const override { return noDisplay_; }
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

  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  SDL_Texture* PictureTexture() const { return texture_; }
  long PresentsShown() const { return presentsShown_; }
  void ComposeAndUploadNow() {
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) ComposeAndUpload({w, h});
  }
  SdlHooks hooks;
  // The longest PrintText waits for the printer before it gives up, seconds.
  double printTimeLimit = 15;
  // Message boxes are shown as where someone can see the window, even on
  // SDL's dummy and offscreen drivers (tests).
  bool boxesSeen = false;

 private:
  // sdl_events.cpp
  void Pump();
  void Translate(const SDL_Event& e);
  Point ClampToConfinement(Point p) const;
  bool IsGame() const { return spec_.kind == WindowKind::Game; }
  PictureView WindowView();              // the picture on the window, window pixels
  Point ToPicture(Point window);         // a window position in picture pixels
  void ToggleWindowed();                 // Alt+Enter
  void ViewChanged();                    // after a resize or a new scaling
  // sdl_pad.cpp
  void TranslatePad(const SDL_Event& e);
  void OpenFirstPad();                   // the first game controller not in use, if any
  bool OpenPad(int deviceIndex);
  void ClosePad();
  // sdl_cursors.cpp
  void MakeScaledCursors(int scale);
  void FreeScaledCursors();
  // sdl_platform.cpp
  bool CreateWindowAndRenderer(int w, int h, Uint32 flags);
  SDL_Window* ShowSplash(int w, int h);  // the client's picture while the renderer starts
  void Paint(bool waitForDisplay);
  void PaintPicture();
  bool ComposeAndUpload(Size output);
  bool EnsureTexture(Size picture);
  void DrawPicture(const PictureView& view);
  void Upload(const ChangedRects& parts);
  void SetVsync(bool on);
  double RefreshRate();                  // Hz; 0 when the display does not say
  int DisplayIndex() const;
  double OngoingHold() override;
  // The window was minimised or hidden (true), or shows again: the time
  // between is a hold.
  void WindowHidden(bool hidden);
  MsgAnswer PictureBox(const MessageBox& box);
  MsgAnswer DesktopBox(const MessageBox& box);

  bool videoReady_ = false;
  std::string noDisplay_;  // NoDisplayReason(); set when !videoReady_
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  // The sharp scaling's whole-factor step: the picture enlarged by
  // nearest neighbour, redrawn only when the picture changed.
  SDL_Texture* sharp_ = nullptr;
  int sharpFactor_ = 0;
  bool sharpStale_ = true;
  // The window does not show the composed picture as it stands (it changed, the window was
  // exposed, resized or lost its pixels): the next paint must present.
  bool windowStale_ = true;
  long presentsShown_ = 0;  // SDL_RenderPresent calls of the client's picture
  WindowSpec spec_;
  Size startSize_;                       // the desktop found at start-up

  PictureComposer composer_;  // the client's picture and what the texture holds
  bool vsyncOn_ = true;
  bool painting_ = false;
  double lastPaint_ = -1e300;
  double hiddenSince_ = -1;  // Clock() when the window was minimised or hidden; -1 while it shows
  FramePacer pacer_;
  // What the loop does between two presents (its input and compose), s:
  // a decaying peak, at most kMaxWorkAhead; workStart_ is when the last
  // Present returned (-1 before the first).
  static constexpr double kMaxWorkAhead = FramePacer::kPeriod / 2;
  double workTime_ = 0;
  double workStart_ = -1;

  Uint64 counterStart_ = 0;
  double counterPeriod_ = 0;  // seconds per performance-counter tick

  int cursorCounter_ = 0;
  bool confined_ = false;
  Rect confinement_;
  Point pointer_;
  int mouseButtons_ = 0;
  bool busy_ = false;
  SDL_Cursor* waitCursor_ = nullptr;   // the system's, for the editor
  SDL_Cursor* arrowCursor_ = nullptr;
  // The game's arrow and hourglass drawn at the picture's scale.
  int cursorScale_ = 0;
  SDL_Cursor* scaledArrow_ = nullptr;
  SDL_Cursor* scaledWait_ = nullptr;

  // The game pad in use (one at a time) and its instance id; -1 for none.
  bool padsReady_ = false;
  SDL_GameController* pad_ = nullptr;
  SDL_JoystickID padId_ = -1;
  PadInput padInput_;

  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<TextRenderer> text_;
  Launcher launcher_;
};

}  // namespace plat
