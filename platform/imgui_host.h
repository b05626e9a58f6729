// A Dear ImGui host on the platform's window (the SDL backend): it feeds the
// window's raw events to ImGui, builds and renders one UI frame wherever the
// platform repaints the window, and keeps textures made from our surfaces
// for ImGui::Image.
//
// Contract: the UI pass (SetUi) runs inside the platform's repaint, which
// happens inside DoEvents()/WaitEvents()/Present(). It must never yield: it
// records what was clicked, and the owner runs those handlers after the
// yield returns. A handler that loops and yields then simply runs further
// UI frames, each one complete before the next begins.
//
// Text is crisp: the fonts' glyphs are rasterised by the platform's
// TextRenderer (hinted FreeType) into ImGui's atlas, one font per size.
//
// Scale: the UI is laid out in form pixels and shown at `scale` window
// pixels per form pixel. Glyphs are rasterised at the scaled size, every
// vertex lands on a whole window pixel, and ImGui sees the pointer in form
// pixels; so the owner's layout never changes with the scale. Drawing that
// wants finer detail than a form pixel finds the scale as ImGui's
// DisplayFramebufferScale.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/platform.h"
#include "raster/surface.h"

struct ImFont;

namespace plat {

// A pointer that replaces the system's in the next UI frames (tests).
struct ScriptedPointer {
  float x = 0, y = 0;  // window px (the host maps them to form px)
  bool down[3] = {false, false, false};  // left, right, middle
};

class ImGuiHost {
 public:
  // `fontPx`: the em heights of the sans fonts to build, in form px;
  // Font(i) gives them in that order. `scale`: window px per form px,
  // 1..4. Takes over the window's painting.
  ImGuiHost(Platform& platform, const std::vector<int>& fontPx, float scale = 1);
  ~ImGuiHost();
  ImGuiHost(const ImGuiHost&) = delete;
  ImGuiHost& operator=(const ImGuiHost&) = delete;

  // False when the platform has no SDL window (the headless backend) or
  // ImGui could not start; then nothing is ever drawn.
  bool Ok() const;

  void SetUi(std::function<void()> ui);
  float Scale() const;
  ImFont* Font(int index) const;
  // Colour the window is cleared to under the UI.
  void SetClearColor(Pixel color);

  // A texture of the given size for ImGui::Image (an ImTextureID), updated
  // from a surface of that size, filtered smoothly when scaled. Owned by
  // the host.
  void* CreateTexture(int width, int height);
  void UpdateTexture(void* texture, const Surface& pixels);

  // Copies the next rendered frame into `out` (window size) before it is
  // presented; `out` must outlive that frame. nullptr cancels.
  void CaptureNextFrame(Surface* out);
  void SetScriptedPointer(const ScriptedPointer* pointer);
  // Clock time of the last input event the window received.
  double LastInputTime() const;
  // UI frames rendered so far.
  long Frames() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
