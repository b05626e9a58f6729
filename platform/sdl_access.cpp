/*
 * Every function here downcasts the Platform to SdlPlatform with dynamic_cast and acts only when
 * that succeeds; any other platform gets nullptr, 0, false or nothing done. The move-latency
 * recorder installs a pair of hooks whose lambdas share, through shared_ptr, a list of pending
 * move timestamps and the present count last seen, so they stay valid for as long as the installed
 * hooks hold them. The push functions build raw SDL events and put them on SDL's queue, where the
 * pump later takes them like system input.
 */
#include "platform/sdl_access.h"

#include <memory>

#include "platform/sdl_platform.h"

namespace plat {

SDL_Window* SdlWindowOf(Platform& platform) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  return sdl ? sdl->Window() : nullptr;
}

SDL_Renderer* SdlRendererOf(Platform& platform) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  return sdl ? sdl->Renderer() : nullptr;
}

SDL_Texture* SdlPictureTextureOf(Platform& platform) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  return sdl ? sdl->PictureTexture() : nullptr;
}

long SdlPresentsShown(Platform& platform) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  return sdl ? sdl->PresentsShown() : 0;
}

void SdlComposeAndUpload(Platform& platform) {
  if (auto* sdl = dynamic_cast<SdlPlatform*>(&platform)) sdl->ComposeAndUploadNow();
}

bool SdlRecordMoveLatency(Platform& platform, std::vector<double>& latencies) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  if (!sdl) return false;
  // Timestamps (ms) of the moves heard since the last present that went out.
  auto pending = std::make_shared<std::vector<Uint32>>();
  // Starts at the current count so that a later present is counted only if it raises the count; a
  // paint of an unchanged picture leaves it equal and is skipped.
  auto shown = std::make_shared<long>(sdl->PresentsShown());
  SdlHooks hooks;
  // Returning false keeps the event flowing on to the client, so recording does not change what
  // the game hears.
  hooks.onEvent = [pending](const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) pending->push_back(e.motion.timestamp);
    return false;
  };
  hooks.onPresented = [sdl, pending, shown, &latencies] {
    if (sdl->PresentsShown() == *shown) return;  // the window already showed this picture
    *shown = sdl->PresentsShown();
    const auto now = static_cast<Uint32>(SDL_GetTicks64());
    // Uint32 subtraction, so a move stamped at 1000 ms and a present returning at 1016 ms gives
    // 16.
    for (Uint32 t : *pending) latencies.push_back(static_cast<double>(now - t));
    pending->clear();
  };
  // Replaces every earlier hook, including any onRender.
  sdl->hooks = std::move(hooks);
  return true;
}

void SdlPushMouseMove(Platform& platform, int x, int y) {
  SDL_Window* window = SdlWindowOf(platform);
  if (!window) return;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = SDL_GetWindowID(window);
  e.motion.x = x;
  e.motion.y = y;
  // A zeroed event with only type, window, x and y set; the button state reads as none held.
  SDL_PushEvent(&e);  // stamps it with SDL_GetTicks()
}

void SdlPushBackspace(Platform& platform, bool down) {
  SDL_Window* window = SdlWindowOf(platform);
  if (!window) return;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = SDL_GetWindowID(window);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_SCANCODE_BACKSPACE;
  e.key.keysym.sym = SDLK_BACKSPACE;
  SDL_PushEvent(&e);
}

bool SetSdlHooks(Platform& platform, SdlHooks hooks) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  if (!sdl) return false;
  sdl->hooks = std::move(hooks);
  return true;
}

bool SdlShowBoxesAsSeen(Platform& platform) {
  auto* sdl = dynamic_cast<SdlPlatform*>(&platform);
  if (sdl) sdl->boxesSeen = true;
  return sdl != nullptr;
}

}  // namespace plat
