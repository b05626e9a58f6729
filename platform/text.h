// Anti-aliased text in the DejaVu faces (SDL_ttf behind the scenes), drawn
// by blending a coverage map onto our surfaces. Used by the game's labels
// and widgets and by the artwork generator.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "raster/bitmap_face.h"
#include "raster/surface.h"

namespace plat {

enum class FontFace { Sans, SansBold, Serif, SerifBold, SerifItalic, SansMono };

struct TextStyle {
  FontFace face = FontFace::Sans;
  int px = 11;  // font size in pixels (the em height)
};

// One rendered line of text: 8-bit coverage, width x height.
struct TextRun {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> coverage;
};

// Without any font file every text falls back to the bitmap face given by
// SetFallbackFace (its words show, in its one size and without its missing
// characters); a text that not even that can draw is written once to the
// standard error, so it is not lost.
// The file of `face` among the system's fonts, found through fontconfig by
// its DejaVu family name, weight and slant; "" when the system has no font
// of exactly that family and style (a near match in another face is no
// match).
std::string SystemFontFile(FontFace face);

class TextRenderer {
 public:
  // Looks for each face in the program's folder, then among the system's
  // fonts (SystemFontFile).
  TextRenderer();
  // Looks for the font files in `fontFolders` (each ending in '/') alone.
  explicit TextRenderer(std::vector<std::string> fontFolders);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  // False when no font file could be opened (text then draws in the
  // fallback face, or nothing).
  bool Ok();
  // The face to draw in without fonts: `face`'s cells of `glyphs` (dark ink
  // on light paper), copied here.
  void SetFallbackFace(const Surface& glyphs, const BitmapFace& face);

  // Renders one line (UTF-8; invalid bytes are taken as Latin-1) into `out`,
  // reusing its storage. An empty text gives a 0-wide run of line height.
  bool Render(std::string_view text, const TextStyle& style, TextRun& out);
  int MeasureWidth(std::string_view text, const TextStyle& style);
  int LineHeight(const TextStyle& style);

  // Blends `run` in `color` with its top-left at (x, y), clipped to `clip`
  // (in destination pixels) when given.
  static void Blend(Surface& to, int x, int y, const TextRun& run, Pixel color,
                    const Rect* clip = nullptr);
  // Render and blend in one call (allocates; not for per-frame use).
  void Draw(Surface& to, int x, int y, std::string_view text, const TextStyle& style, Pixel color);

 private:
  void* Font(const TextStyle& style);  // TTF_Font*
  const std::string& FontFile(FontFace face);
  bool RenderFallback(std::string_view text, TextRun& out);
  void ReportUndrawable(std::string_view text);
  std::vector<std::string> fontFolders_;
  bool systemFonts_ = false;  // also ask the system's fonts after fontFolders_
  // The fallback face: its cells side by side on one strip, as coverage.
  BitmapFace fallback_;
  std::vector<std::uint8_t> fallbackCoverage_;
  int fallbackWidth_ = 0;  // px; 0: no fallback face
  std::vector<std::string> reported_;  // texts already written out
  std::map<int, std::string> fontFiles_;  // each face's file, read once; outlives fonts_
  std::map<std::pair<int, int>, void*> fonts_;
  bool initialised_ = false;
  std::string scratch_;
};

}  // namespace plat
