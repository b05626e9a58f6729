#include "platform/imgui_host.h"

#include <SDL.h>
#include <imgui.h>
#if PEL_IMGUI_RENAMED_BACKENDS
#include <imgui_impl_sdl2.h>
#include <imgui_impl_sdlrenderer2.h>
#else
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sdl_access.h"
#include "platform/text.h"
#include "formats/utf8.h"

namespace plat {

namespace {

// The SDL renderer backend, under either of its names.
#if PEL_IMGUI_RENAMED_BACKENDS
bool RendererInit(SDL_Renderer* r) { return ImGui_ImplSDLRenderer2_Init(r); }
void RendererNewFrame() { ImGui_ImplSDLRenderer2_NewFrame(); }
void RendererDraw(ImDrawData* d) { ImGui_ImplSDLRenderer2_RenderDrawData(d); }
void RendererShutdown() { ImGui_ImplSDLRenderer2_Shutdown(); }
#else
bool RendererInit(SDL_Renderer* r) { return ImGui_ImplSDLRenderer_Init(r); }
void RendererNewFrame() { ImGui_ImplSDLRenderer_NewFrame(); }
void RendererDraw(ImDrawData* d) { ImGui_ImplSDLRenderer_RenderDrawData(d); }
void RendererShutdown() { ImGui_ImplSDLRenderer_Shutdown(); }
#endif

// Latin-1: every character an 8-bit field file or caption can hold.
constexpr ImWchar kFirstGlyph = 0x20;
constexpr ImWchar kLastGlyph = 0xFF;
// The container font keeps only its blank (given our advance below); every
// other glyph is ours.
const ImWchar kContainerGlyphs[] = {0x20, 0x20, 0};

bool IsInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_WINDOWEVENT:
      return true;
    default:
      return false;
  }
}

struct GlyphRect {
  int rectId;
  ImWchar codepoint;
  TextRun run;
};

// A font rasterised at `scale` times its form size, measured in form px:
// its quads then cover its glyphs' pixels one to one once scaled.
void MeasureInFormPixels(ImFont* font, float scale) {
  const float by = 1 / scale;
  for (ImFontGlyph& g : font->Glyphs) {
    g.X0 *= by, g.X1 *= by, g.Y0 *= by, g.Y1 *= by;
    g.AdvanceX *= by;
  }
  font->FontSize *= by;
  font->Ascent *= by;
  font->Descent *= by;
}

// The frame's geometry from form px to window px, each vertex and clip
// edge on a whole pixel so that edges and glyphs stay sharp.
void ToWindowPixels(ImDrawData* data, float scale) {
  auto px = [scale](float v) { return std::round(v * scale); };
  for (int n = 0; n < data->CmdListsCount; ++n) {
    ImDrawList* list = data->CmdLists[n];
    for (ImDrawVert& v : list->VtxBuffer) v.pos = ImVec2(px(v.pos.x), px(v.pos.y));
    for (ImDrawCmd& c : list->CmdBuffer)
      c.ClipRect = ImVec4(px(c.ClipRect.x), px(c.ClipRect.y), px(c.ClipRect.z), px(c.ClipRect.w));
  }
  data->DisplayPos = ImVec2(px(data->DisplayPos.x), px(data->DisplayPos.y));
  data->DisplaySize = ImVec2(px(data->DisplaySize.x), px(data->DisplaySize.y));
  data->FramebufferScale = ImVec2(1, 1);  // the geometry is in window px now
}

}  // namespace

struct ImGuiHost::Impl {
  Platform& platform;
  float scale = 1;  // window px per form px
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  ImGuiContext* context = nullptr;
  bool sdlBackend = false, rendererBackend = false;
  std::vector<ImFont*> fonts;
  std::vector<SDL_Texture*> textures;
  std::function<void()> ui;
  Pixel clearColor = Rgb(192, 192, 192);
  Surface* capture = nullptr;
  const ScriptedPointer* scripted = nullptr;
  double lastInput = 0;
  long frames = 0;
  bool inFrame = false;
  // This ImGui reads a key's state once a frame: a press and its release
  // read in one pump (a quick tap, a busy machine) would never be seen.
  // Such a release waits until a frame has seen the press.
  std::vector<SDL_Scancode> pressedSinceFrame;
  std::vector<SDL_Event> heldReleases;

  explicit Impl(Platform& p) : platform(p) {}

  void Feed(const SDL_Event& e);
  void BuildFonts(const std::vector<int>& fontPx);
  void Render();
  void CopyFrame(Surface& out);
};

// Each glyph is rendered by the TextRenderer (hinted, so stems sit on
// whole pixels) and placed in ImGui's atlas as a custom glyph whose box is
// the whole line: top at the line's top, integer advance.
void ImGuiHost::Impl::BuildFonts(const std::vector<int>& fontPx) {
  ImGuiIO& io = ImGui::GetIO();
  TextRenderer& text = platform.Text();
  std::vector<GlyphRect> glyphs;
  std::vector<float> spaceAdvance;
  for (int formPx : fontPx) {
    const int px = std::max(1, static_cast<int>(std::lround(formPx * scale)));
    const TextStyle style{FontFace::Sans, px};
    if (!text.Ok()) {
      // No font file at all: ImGui's own pixel font keeps the window usable.
      ImFontConfig fallback;
      fallback.SizePixels = static_cast<float>(px + 2);
      fonts.push_back(io.Fonts->AddFontDefault(&fallback));
      spaceAdvance.push_back(0);
      continue;
    }
    ImFontConfig cfg;
    cfg.SizePixels = static_cast<float>(text.LineHeight(style));
    cfg.GlyphRanges = kContainerGlyphs;
    ImFont* font = io.Fonts->AddFontDefault(&cfg);
    fonts.push_back(font);
    spaceAdvance.push_back(static_cast<float>(text.MeasureWidth(" ", style)));
    for (int code = kFirstGlyph + 1; code <= kLastGlyph; ++code) {
      if (code >= 0x7F && code < 0xA0) continue;  // control characters
      const auto c = static_cast<ImWchar>(code);
      GlyphRect g;
      g.codepoint = c;
      std::string s;
      AppendUtf8(s, code);
      if (!text.Render(s, style, g.run) || g.run.height <= 0) continue;
      const float advance = static_cast<float>(text.MeasureWidth(s, style));
      g.rectId = io.Fonts->AddCustomRectFontGlyph(font, c, std::max(g.run.width, 1), g.run.height,
                                                  advance);
      glyphs.push_back(std::move(g));
    }
  }
  io.Fonts->Build();
  for (std::size_t i = 0; i < fonts.size(); ++i) {
    auto* space = const_cast<ImFontGlyph*>(fonts[i]->FindGlyphNoFallback(' '));
    if (space && spaceAdvance[i] > 0) space->AdvanceX = spaceAdvance[i];
    if (scale != 1) MeasureInFormPixels(fonts[i], scale);
    fonts[i]->BuildLookupTable();
  }
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  for (const GlyphRect& g : glyphs) {
    const ImFontAtlasCustomRect* r = io.Fonts->GetCustomRectByIndex(g.rectId);
    for (int y = 0; y < g.run.height; ++y) {
      unsigned char* row = pixels + (static_cast<std::size_t>(r->Y + y) * width + r->X) * 4;
      for (int x = 0; x < g.run.width; ++x) {
        row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
        row[x * 4 + 3] = g.run.coverage[static_cast<std::size_t>(y) * g.run.width + x];
      }
    }
  }
}

void ImGuiHost::Impl::CopyFrame(Surface& out) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  out.Reset(w, h);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB888, out.Data(), w * 4) != 0)
    out.Fill(kBlack);
  for (int y = 0; y < h; ++y) {
    Pixel* row = out.Row(y);
    for (int x = 0; x < w; ++x) row[x] &= 0xFFFFFF;
  }
}

void ImGuiHost::Impl::Feed(const SDL_Event& e) {
  auto& pressed = pressedSinceFrame;
  if (e.type == SDL_KEYDOWN) pressed.push_back(e.key.keysym.scancode);
  if (e.type == SDL_KEYUP && std::find(pressed.begin(), pressed.end(), e.key.keysym.scancode) != pressed.end()) {
    heldReleases.push_back(e);
    return;
  }
  ImGui_ImplSDL2_ProcessEvent(&e);
}

void ImGuiHost::Impl::Render() {
  if (inFrame) return;  // a frame is never built inside another
  inFrame = true;
  RendererNewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGuiIO& io = ImGui::GetIO();
  if (io.DeltaTime <= 0) io.DeltaTime = 1e-5f;  // two frames within one counter tick
  // The backend speaks window px; the UI is laid out in form px, and its
  // drawing finds window px per form px as the framebuffer scale.
  io.DisplaySize = ImVec2(io.DisplaySize.x / scale, io.DisplaySize.y / scale);
  io.DisplayFramebufferScale = ImVec2(scale, scale);
  if (scripted) {
    io.MousePos = ImVec2(scripted->x, scripted->y);
    for (int i = 0; i < 3; ++i) io.MouseDown[i] = scripted->down[i];
  }
  if (ImGui::IsMousePosValid(&io.MousePos))
    io.MousePos = ImVec2(io.MousePos.x / scale, io.MousePos.y / scale);
  ImGui::NewFrame();
  if (ui) ui();
  ImGui::Render();
  // This frame saw every press so far: their held releases count now.
  pressedSinceFrame.clear();
  for (const SDL_Event& e : heldReleases) ImGui_ImplSDL2_ProcessEvent(&e);
  heldReleases.clear();
  if (scale != 1) ToWindowPixels(ImGui::GetDrawData(), scale);
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(RedOf(clearColor)),
                         static_cast<Uint8>(GreenOf(clearColor)),
                         static_cast<Uint8>(BlueOf(clearColor)), 255);
  SDL_RenderClear(renderer);
  RendererDraw(ImGui::GetDrawData());
  if (capture) {
    CopyFrame(*capture);
    capture = nullptr;
  }
  SDL_RenderPresent(renderer);
  ++frames;
  inFrame = false;
}

ImGuiHost::ImGuiHost(Platform& platform, const std::vector<int>& fontPx, float scale)
    : impl_(std::make_unique<Impl>(platform)) {
  Impl& m = *impl_;
  m.scale = scale >= 1 ? scale : 1;
  m.window = SdlWindowOf(platform);
  m.renderer = SdlRendererOf(platform);
  if (!m.window || !m.renderer) return;
  IMGUI_CHECKVERSION();
  m.context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing is stored between runs
  io.LogFilename = nullptr;
  // The platform owns the pointer shape (the hourglass while busy).
  io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
  if (m.scale != 1) {
    // Anti-aliased fringes would smear once every edge is moved to a whole
    // window pixel; the classic look has none anyway.
    ImGuiStyle& style = ImGui::GetStyle();
    style.AntiAliasedLines = style.AntiAliasedLinesUseTex = style.AntiAliasedFill = false;
  }
  m.BuildFonts(fontPx);
  m.sdlBackend = ImGui_ImplSDL2_InitForSDLRenderer(m.window);
  m.rendererBackend = m.sdlBackend && RendererInit(m.renderer);
  if (!m.rendererBackend) return;
  SdlHooks hooks;
  m.pressedSinceFrame.reserve(16);
  m.heldReleases.reserve(16);
  hooks.onEvent = [this](const SDL_Event& e) {
    impl_->Feed(e);
    if (IsInput(e)) impl_->lastInput = impl_->platform.Clock();
    return false;  // the window's client hears every event too
  };
  hooks.onRender = [this](bool /*waitForDisplay*/) { impl_->Render(); };
  SetSdlHooks(platform, std::move(hooks));
}

ImGuiHost::~ImGuiHost() {
  Impl& m = *impl_;
  if (m.window) SetSdlHooks(m.platform, SdlHooks{});
  for (SDL_Texture* t : m.textures) SDL_DestroyTexture(t);
  if (m.rendererBackend) RendererShutdown();
  if (m.sdlBackend) ImGui_ImplSDL2_Shutdown();
  if (m.context) ImGui::DestroyContext(m.context);
}

bool ImGuiHost::Ok() const { return impl_->rendererBackend; }

void ImGuiHost::SetUi(std::function<void()> ui) { impl_->ui = std::move(ui); }
float ImGuiHost::Scale() const { return impl_->scale; }

ImFont* ImGuiHost::Font(int index) const {
  const auto& f = impl_->fonts;
  return index >= 0 && index < static_cast<int>(f.size()) ? f[index] : nullptr;
}

void ImGuiHost::SetClearColor(Pixel color) { impl_->clearColor = color; }

void* ImGuiHost::CreateTexture(int width, int height) {
  if (!impl_->renderer) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(impl_->renderer, SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  if (impl_->scale != 1) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  impl_->textures.push_back(t);
  return t;
}

void ImGuiHost::UpdateTexture(void* texture, const Surface& pixels) {
  if (!texture || pixels.Empty()) return;
  SDL_UpdateTexture(static_cast<SDL_Texture*>(texture), nullptr, pixels.Data(),
                    pixels.Width() * static_cast<int>(sizeof(Pixel)));
}

void ImGuiHost::CaptureNextFrame(Surface* out) { impl_->capture = out; }
void ImGuiHost::SetScriptedPointer(const ScriptedPointer* pointer) { impl_->scripted = pointer; }
double ImGuiHost::LastInputTime() const { return impl_->lastInput; }
long ImGuiHost::Frames() const { return impl_->frames; }

}  // namespace plat
