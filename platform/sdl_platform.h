// The SDL backend's platform object (private to platform/). The window is
// painted by composing the client's OnPaint into `frame_` and uploading the
// part that changed to a streaming texture.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/launch.h"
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

  SDL_Window* Window() const { return window_; }
  SDL_Renderer* Renderer() const { return renderer_; }
  SdlHooks hooks;

 private:
  // sdl_events.cpp
  void Pump();
  void Translate(const SDL_Event& e);
  Point ClampToConfinement(Point p) const;
  // sdl_platform.cpp
  void Paint(bool waitForDisplay);
  void Upload();
  void SetVsync(bool on);
  double RefreshInterval();
  int DisplayIndex() const;
  bool ApplyDisplayMode(const DisplayMode& mode);

  bool videoReady_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  WindowSpec spec_;
  Size startSize_;                       // the desktop found at start-up
  std::optional<DisplayMode> pendingMode_;  // asked for before the window opened

  Surface frame_;     // what the client painted
  Surface shown_;     // what the texture holds
  bool uploadAll_ = true;
  bool vsyncOn_ = true;
  bool painting_ = false;
  double lastPaint_ = -1e300;
  double lastPresent_ = -1e300;

  Uint64 counterStart_ = 0;
  double counterPeriod_ = 0;  // seconds per performance-counter tick

  int cursorCounter_ = 0;
  bool confined_ = false;
  Rect confinement_;
  Point pointer_;
  int mouseButtons_ = 0;
  SDL_Cursor* waitCursor_ = nullptr;
  SDL_Cursor* arrowCursor_ = nullptr;

  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<TextRenderer> text_;
  Launcher launcher_;
};

}  // namespace plat
