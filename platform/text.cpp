/*
 * Finds each face's font file through fontconfig and opens it with SDL_ttf, so that text is
 * measured, rendered as one byte of coverage per pixel and blended into a surface in a colour.
 * Font bytes are cached per face and opened fonts per face and pixel size, and failures are cached
 * as well. When no font opens, a bitmap face given to SetFallbackFace takes over, turned into a
 * coverage strip that fallback rendering copies cells from. Without that face, undrawable texts
 * are reported on stderr instead.
 */
#include "platform/text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "formats/file_reader.h"
#include "platform/paths.h"
#include "formats/utf8.h"

namespace plat {

namespace {

const char* FaceFile(FontFace face) {
  switch (face) {
    case FontFace::Sans: return "DejaVuSans.ttf";
    case FontFace::SansBold: return "DejaVuSans-Bold.ttf";
    case FontFace::Serif: return "DejaVuSerif.ttf";
    case FontFace::SerifBold: return "DejaVuSerif-Bold.ttf";
    case FontFace::SerifItalic: return "DejaVuSerif-Italic.ttf";
    case FontFace::SansMono: return "DejaVuSansMono.ttf";
  }
  // Reached only for a value outside the listed enumerators.
  return "DejaVuSans.ttf";
}

// How fontconfig knows a face: family, weight and slant.
struct FaceQuery {
  const char* family;
  int weight;
  int slant;
};

FaceQuery Query(FontFace face) {
  switch (face) {
    case FontFace::Sans: return {"DejaVu Sans", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN};
    case FontFace::SansBold: return {"DejaVu Sans", FC_WEIGHT_BOLD, FC_SLANT_ROMAN};
    case FontFace::Serif: return {"DejaVu Serif", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN};
    case FontFace::SerifBold: return {"DejaVu Serif", FC_WEIGHT_BOLD, FC_SLANT_ROMAN};
    case FontFace::SerifItalic: return {"DejaVu Serif", FC_WEIGHT_REGULAR, FC_SLANT_ITALIC};
    case FontFace::SansMono: return {"DejaVu Sans Mono", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN};
  }
  return {"DejaVu Sans", FC_WEIGHT_REGULAR, FC_SLANT_ROMAN};
}

// A font file larger than this is no font.
constexpr std::size_t kMaxFontFileBytes = 64u << 20;
// Texts written out for want of a font, at most (the rest are dropped).
constexpr std::size_t kMaxReported = 256;

}  // namespace

std::string SystemFontFile(FontFace face) {
  const FaceQuery q = Query(face);
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return "";
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(q.family));
  FcPatternAddInteger(pattern, FC_WEIGHT, q.weight);
  FcPatternAddInteger(pattern, FC_SLANT, q.slant);
  FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_NORMAL);
  // The configuration's substitutions, then the library defaults, fill in the pattern before it is
  // matched.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return "";
  // fontconfig always offers its nearest font: only the asked face counts.
  FcChar8* family = nullptr;
  FcChar8* file = nullptr;
  int weight = -1, slant = -1, width = -1;
  std::string found;
  // Every check must hold. With only the plain sans file installed, a request for the serif italic
  // face matches the sans font; its family differs, so the result stays empty.
  if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      FcStrCmpIgnoreCase(family, reinterpret_cast<const FcChar8*>(q.family)) == 0 &&
      FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch && weight == q.weight &&
      FcPatternGetInteger(match, FC_SLANT, 0, &slant) == FcResultMatch && slant == q.slant &&
      FcPatternGetInteger(match, FC_WIDTH, 0, &width) == FcResultMatch && width == FC_WIDTH_NORMAL &&
      FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
    found = reinterpret_cast<const char*>(file);
  FcPatternDestroy(match);
  return found;
}

// The first of the face's candidate files that reads whole: the copy in a
// font folder, the system's, then the plain face in both places.
const std::string& TextRenderer::FontFile(FontFace face) {
  // The first request inserts an empty entry; any later request returns that entry unchanged, even
  // when it is empty, so a failed lookup is not retried.
  const auto [it, added] = fontFiles_.try_emplace(static_cast<int>(face));
  std::string& bytes = it->second;
  if (!added) return bytes;
  // Each attempt reads into the cached string itself, so the clear below drops whatever a failed
  // last attempt left there.
  const auto readable = [&bytes](const std::string& path) {
    return !path.empty() && ReadWholeFile(path, bytes, kMaxFontFileBytes).Ok() && !bytes.empty();
  };
  // For the plain sans face itself, the second round repeats the first.
  for (const FontFace f : {face, FontFace::Sans}) {
    for (const std::string& folder : fontFolders_)
      if (readable(folder + FaceFile(f))) return bytes;
    // The default constructor turns systemFonts_ on; a renderer given its own folders is shown
    // turning it on nowhere.
    if (systemFonts_ && readable(SystemFontFile(f))) return bytes;
  }
  bytes.clear();
  return bytes;
}

// The data folder is searched before the system's fonts.
TextRenderer::TextRenderer() : TextRenderer(std::vector<std::string>{DataFolder()}) { systemFonts_ = true; }

TextRenderer::TextRenderer(std::vector<std::string> fontFolders) : fontFolders_(std::move(fontFolders)) {
  // Every renderer holds its own reference, so two alive at once (two
  // platforms in one test) never close the library under each other.
  if (TTF_Init() == 0) initialised_ = true;
}

TextRenderer::~TextRenderer() {
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(static_cast<TTF_Font*>(font));
  // TTF_Quit is reference counted against TTF_Init.
  if (initialised_) TTF_Quit();
}

void* TextRenderer::Font(const TextStyle& style) {
  if (!initialised_) return nullptr;
  // Sizes below 1 become 1, so sizes 0 and 1 share one cache entry.
  const auto key = std::make_pair(static_cast<int>(style.face), std::max(style.px, 1));
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& file = FontFile(style.face);
  // SDL_RWFromConstMem takes an int size. It reads the cached bytes in fontFiles_ in place, so
  // those bytes must live as long as the font does.
  SDL_RWops* rw = file.empty() || file.size() > INT_MAX ? nullptr : SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, key.second) : nullptr;
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  // A null font is stored too, so a face and size that failed once are not opened again.
  fonts_[key] = font;
  return font;
}

bool TextRenderer::Ok() { return Font(TextStyle{}) != nullptr; }

int TextRenderer::LineHeight(const TextStyle& style) {
  auto* font = static_cast<TTF_Font*>(Font(style));
  // With no font, the fallback face gives the height if it is set; otherwise the requested pixel
  // size is returned.
  if (!font && fallbackWidth_ > 0) return fallback_.Height();
  return font ? TTF_FontHeight(font) : style.px;
}

int TextRenderer::MeasureWidth(std::string_view text, const TextStyle& style) {
  auto* font = static_cast<TTF_Font*>(Font(style));
  if (!font && fallbackWidth_ > 0) return fallback_.Width(text);
  if (!font || text.empty()) return 0;
  // Text is made valid UTF-8 before SDL_ttf sees it, in a buffer that is reused between calls.
  scratch_ = ToValidUtf8(text);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, scratch_.c_str(), &w, &h) != 0) return 0;
  return w;
}

bool TextRenderer::Render(std::string_view text, const TextStyle& style, TextRun& out) {
  auto* font = static_cast<TTF_Font*>(Font(style));
  // Fallback rendering ignores the style: every face and size draws in the one bitmap face.
  if (!font) return RenderFallback(text, out);
  out.width = 0;
  out.height = TTF_FontHeight(font);
  out.coverage.clear();
  if (text.empty()) return true;
  scratch_ = ToValidUtf8(text);
  // Rendering in opaque white leaves the glyph shapes in the alpha channel alone.
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!argb) return false;
  out.width = argb->w;
  out.height = argb->h;
  out.coverage.resize(static_cast<std::size_t>(argb->w) * argb->h);
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    // The top byte of an ARGB8888 pixel is its alpha, which becomes the coverage.
    for (int x = 0; x < argb->w; ++x) out.coverage[static_cast<std::size_t>(y) * argb->w + x] = row[x] >> 24;
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

// The face's cells go onto one strip, side by side, as coverage: the
// lightest pixel of the cells is bare paper (0), the darkest full ink (255).
void TextRenderer::SetFallbackFace(const Surface& glyphs, const BitmapFace& face) {
  fallback_ = face;
  const int h = face.Height();
  int w = 0;
  for (const Rect& r : face.cells) w += std::max(r.w, 0);
  // The starting values lie past the extreme levels, so the first pixel inside the glyph sheet
  // sets both.
  int lightest = 0, darkest = 3 * 255;
  const auto level = [](Pixel p) { return RedOf(p) + GreenOf(p) + BlueOf(p); };
  const auto inside = [&glyphs](int x, int y) {
    return x >= 0 && y >= 0 && x < glyphs.Width() && y < glyphs.Height();
  };
  for (const Rect& r : face.cells)
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x)
        if (inside(x, y)) {
          lightest = std::max(lightest, level(glyphs.Get(x, y)));
          darkest = std::min(darkest, level(glyphs.Get(x, y)));
        }
  fallbackCoverage_.assign(static_cast<std::size_t>(w) * h, 0);
  int left = 0;
  for (Rect& r : fallback_.cells) {
    const Rect from = r;
    r = Rect{left, 0, std::max(from.w, 0), std::max(from.h, 0)};
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) {
        // Pixels that fall outside the glyph sheet count as bare paper.
        const int l = inside(from.x + x, from.y + y) ? level(glyphs.Get(from.x + x, from.y + y)) : lightest;
        // For example, with lightest 765 and darkest 30, level 400 gives (765-400)*255/735 = 126.
        // When every pixel has the same level, coverage is 0 throughout.
        const int cov = lightest > darkest ? (lightest - l) * 255 / (lightest - darkest) : 0;
        fallbackCoverage_[static_cast<std::size_t>(y) * w + left + x] =
            static_cast<std::uint8_t>(std::clamp(cov, 0, 255));
      }
    left += r.w;
  }
  // A width of 0 means there is no fallback; LineHeight, MeasureWidth and RenderFallback all test
  // for that.
  fallbackWidth_ = w > 0 && h > 0 ? w : 0;
}

bool TextRenderer::RenderFallback(std::string_view text, TextRun& out) {
  out.coverage.clear();
  if (fallbackWidth_ <= 0) {
    out.width = out.height = 0;
    ReportUndrawable(text);
    return false;
  }
  out.width = fallback_.Width(text);
  out.height = fallback_.Height();
  out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  int x = 0;
  // Text is walked byte by byte. A blank only advances the pen, leaving zero coverage; any other
  // byte copies its cell's rows from the strip.
  for (const char c : text) {
    if (c == ' ') {
      x += fallback_.blankAdvance;
      continue;
    }
    const Rect cell = fallback_.CellOf(c);
    for (int y = 0; y < cell.h; ++y)
      std::copy_n(fallbackCoverage_.data() + static_cast<std::size_t>(y) * fallbackWidth_ + cell.x, cell.w,
                  out.coverage.data() + static_cast<std::size_t>(y) * out.width + x);
    x += cell.w;
  }
  return true;
}

// Each text once: a label drawn at every paint must not flood the output.
void TextRenderer::ReportUndrawable(std::string_view text) {
  // At most 256 distinct texts are remembered, found by a linear search.
  if (text.empty() || reported_.size() >= kMaxReported) return;
  const std::string valid = ToValidUtf8(text);
  if (std::find(reported_.begin(), reported_.end(), valid) != reported_.end()) return;
  reported_.push_back(valid);
  std::fprintf(stderr, "no font to draw the text: %s\n", valid.c_str());
}

void TextRenderer::Blend(Surface& to, int x, int y, const TextRun& run, Pixel color, const Rect* clip) {
  if (run.width <= 0 || run.height <= 0 || run.coverage.empty()) return;
  // The target rectangle is the run's extent cut to the surface, then to the clip when one is
  // given.
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + run.width, to.Width()), y1 = std::min(y + run.height, to.Height());
  if (clip) {
    x0 = std::max(x0, clip->x);
    y0 = std::max(y0, clip->y);
    x1 = std::min(x1, clip->x + clip->w);
    y1 = std::min(y1, clip->y + clip->h);
  }
  const int cr = RedOf(color), cg = GreenOf(color), cb = BlueOf(color);
  for (int py = y0; py < y1; ++py) {
    // The row pointer is offset by -x so that cov[px] reads the run's column px-x.
    const std::uint8_t* cov = run.coverage.data() + static_cast<std::size_t>(py - y) * run.width - x;
    Pixel* row = to.Row(py);
    for (int px = x0; px < x1; ++px) {
      const int a = cov[px];
      if (a == 0) continue;
      const Pixel d = row[px];
      // Each channel moves toward the colour by a/255, rounded; for example, from 0 toward 255 at
      // a=128 gives (255*128+127)/255 = 128.
      const int r = RedOf(d) + ((cr - RedOf(d)) * a + 127) / 255;
      const int g = GreenOf(d) + ((cg - GreenOf(d)) * a + 127) / 255;
      const int b = BlueOf(d) + ((cb - BlueOf(d)) * a + 127) / 255;
      row[px] = Rgb(r, g, b);
    }
  }
}

// A render that fails draws nothing, and no clip is applied.
void TextRenderer::Draw(Surface& to, int x, int y, std::string_view text, const TextStyle& style,
                        Pixel color) {
  TextRun run;
  if (Render(text, style, run)) Blend(to, x, y, run, color);
}

}  // namespace plat
