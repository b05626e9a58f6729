// A door into the SDL backend for code in platform/ that draws the window
// itself: the editor's Dear ImGui host (imgui_*.cpp), and for the tests and
// benchmarks of the game window's picture. Nothing outside platform/
// includes this header except benchmarks.
//
// Contract for the host:
// - SdlWindowOf / SdlRendererOf give the SDL_Window* and SDL_Renderer* of
//   the platform's window once OpenWindow succeeded; nullptr before, and
//   for any platform that is not the SDL one (the headless one in tests).
// - hooks.onEvent sees every raw SDL_Event the pump takes from SDL, inside
//   DoEvents()/WaitEvents(), before the platform translates it into
//   WindowClient calls. Returning true consumes the event: the client does
//   not hear it (the platform still keeps its own pointer and quit state).
//   Feed ImGui here (ImGui_ImplSDL2_ProcessEvent) and return true for the
//   events ImGui wants (io.WantCaptureMouse / WantCaptureKeyboard) if the
//   client must not see them too.
// - hooks.onRender, when set, replaces the platform's own painting (the
//   client's OnPaint composed into a texture): the platform calls it
//   wherever it would paint the window (Present, Repaint, the refresh in
//   DoEvents) and the host renders and calls SDL_RenderPresent itself.
//   `waitForDisplay` is true for Present: the renderer's vsync is on for
//   that present, off otherwise. onRender must not yield (no DoEvents inside
//   it): build the UI frame there, run what it asked for afterwards.
#pragma once

#include <functional>
#include <vector>

#include "platform/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace plat {

struct SdlHooks {
  std::function<bool(const SDL_Event& event)> onEvent;
  std::function<void(bool waitForDisplay)> onRender;
  // Called as Present's present returns, before its wait for the next frame.
  std::function<void()> onPresented;
};

SDL_Window* SdlWindowOf(Platform& platform);
SDL_Renderer* SdlRendererOf(Platform& platform);
// The streaming texture the game's picture is uploaded into (nullptr before
// the first paint).
SDL_Texture* SdlPictureTextureOf(Platform& platform);
// How many times the game's picture went to the window (SDL_RenderPresent);
// a paint of a picture the window already shows presents nothing. 0 for a
// platform that is not the SDL one.
long SdlPresentsShown(Platform& platform);
// The CPU's share of a paint, for benchmarks: the client's picture composed
// and what changed uploaded, without the renderer's scaling and present.
// Does nothing for a platform that is not the SDL one.
void SdlComposeAndUpload(Platform& platform);
// The hand-to-picture delay of mouse moves, for benchmarks: from then on,
// for every mouse move the pump takes from SDL's queue, the milliseconds
// from the event's timestamp to the return of the first present that
// reaches the window after the client heard it are appended to
// `latencies`, which must outlive the platform's use of it. Installs hooks
// (replacing any earlier ones); false when `platform` is not the SDL one.
bool SdlRecordMoveLatency(Platform& platform, std::vector<double>& latencies);
// Queues a mouse move to (x, y), window pixels, as the system would, stamped
// now. Safe from any thread.
void SdlPushMouseMove(Platform& platform, int x, int y);
// Queues a press (`down`) or release of the Backspace key as the system
// would. For tests of what a press and release read in one pump do.
void SdlPushBackspace(Platform& platform, bool down);
// From now on message boxes are shown as where someone can see the window,
// even on SDL's dummy driver: a box in the game window is drawn in its
// picture by the installed maker and waits for the events the test queues;
// any other is the desktop's own (which the dummy driver's window cannot
// show: it answers its default). False when `platform` is not the SDL one.
bool SdlShowBoxesAsSeen(Platform& platform);
// Installs the hooks (replacing any earlier ones); false when `platform` is
// not the SDL backend.
bool SetSdlHooks(Platform& platform, SdlHooks hooks);

}  // namespace plat
