/*
 * Peeks at SDL's queue, without removing anything, for a quit or a window-close event, and sleeps
 * in steps of at most 10 ms so that a wait ends early on such a request or once the caller's test
 * reports it is done.
 */
#include "platform/sdl_wait.h"

#include <SDL.h>

#include <algorithm>

namespace plat {

bool CloseRequested() {
  SDL_PumpEvents();
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0) return true;
  SDL_Event events[32];
  // Only the first 32 queued window events are examined; a close event behind them goes unseen
  // until they are handled.
  const int n = SDL_PeepEvents(events, 32, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < n; ++i)
    if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) return true;
  return false;
}

void WaitUnlessClosed(double seconds, const std::function<bool()>& finished) {
  const Uint64 until = SDL_GetTicks64() + static_cast<Uint64>(std::max(seconds, 0.0) * 1000);
  for (Uint64 now = SDL_GetTicks64(); now < until; now = SDL_GetTicks64()) {
    if ((finished && finished()) || CloseRequested()) return;
    SDL_Delay(static_cast<Uint32>(std::min<Uint64>(until - now, 10)));
  }
}

}  // namespace plat
