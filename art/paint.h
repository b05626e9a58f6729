// The painting toolkit of the artwork generator: seeded randomness, value
// noise, colour mixing, soft anti-aliased shapes, ordered dithering, wood
// and painted boards, and captions. Everything is deterministic: the same
// calls with the same seeds give the same pixels on every run.
//
// Colours are painted in floating point (0..255 per channel) and written
// to 0x00RRGGBB pixels rounded and clamped. Shapes take real coordinates in
// pixels, where pixel (x, y) covers [x, x + 1) x [y, y + 1); their edges are
// anti-aliased by coverage unless a function says otherwise.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "art/noise.h"
#include "art/rng.h"
#include "raster/surface.h"
#include "platform/text.h"

namespace art::paint {

// ---------------------------------------------------------------- random

using art::Rng;  // the generator's seeded randomness (art/rng.h)

// ---------------------------------------------------------------- noise

// Lattice hashing and value noise: art/noise.h (Hash, HashUnit, ValueNoise).
// Fractal sum of `octaves` value noises, each twice the frequency and
// `gain` times the weight of the one before; normalised to about [0, 1).
float Fbm(float x, float y, std::uint32_t seed, int octaves, float gain = 0.5f);

// ---------------------------------------------------------------- colour

struct Colour {
  float r = 0, g = 0, b = 0;  // 0..255
};

constexpr Colour Rgbf(float r, float g, float b) { return Colour{r, g, b}; }
Colour FromPixel(plat::Pixel p);
plat::Pixel ToPixel(Colour c);
// Linear mix: t = 0 gives a, t = 1 gives b (t is not clamped).
Colour Mix(Colour a, Colour b, float t);
// Each channel times k.
Colour Scale(Colour c, float k);
// Adds d to every channel.
Colour Lighten(Colour c, float d);
float Luma(Colour c);

float Clamp01(float v);
float Smoothstep(float e0, float e1, float v);

// ---------------------------------------------------------------- pixels

// Blends c over the pixel with opacity alpha (0..1); outside the surface
// nothing happens.
void Blend(plat::Surface& s, int x, int y, Colour c, float alpha);
// Multiplies the pixel by k (shade below 1, light above 1).
void ShadePixel(plat::Surface& s, int x, int y, float k);
void FillRect(plat::Surface& s, const plat::Rect& r, Colour c);
// Top-to-bottom and left-to-right gradients over a rectangle.
void VerticalGradient(plat::Surface& s, const plat::Rect& r, Colour top, Colour bottom);
void HorizontalGradient(plat::Surface& s, const plat::Rect& r, Colour left, Colour right);
// Multiplies every pixel of r by 1 + amount x (2 x fbm - 1): a painterly
// mottle. `scale` is the size of the blotches in pixels.
void Mottle(plat::Surface& s, const plat::Rect& r, float amount, float scale, std::uint32_t seed,
            int octaves = 4);
// Adds per-pixel grain of +-amount (0..255 units), the same on all channels.
void Grain(plat::Surface& s, const plat::Rect& r, float amount, std::uint32_t seed);

// ---------------------------------------------------------------- shapes

// Filled ellipse, anti-aliased, opacity alpha.
void FillEllipse(plat::Surface& s, float cx, float cy, float rx, float ry, Colour c,
                 float alpha = 1.0f);
// A soft round dab: full opacity alpha inside radius r x (1 - softness),
// falling smoothly to 0 at r. The painter's brush.
void SoftDab(plat::Surface& s, float cx, float cy, float r, Colour c, float alpha,
             float softness = 0.6f);
// A stroke with round ends of the given width, anti-aliased.
void Stroke(plat::Surface& s, float x0, float y0, float x1, float y1, float width, Colour c,
            float alpha = 1.0f);
// A filled polygon (any simple outline), anti-aliased by 4 x 4 supersampling.
struct Pt {
  float x = 0, y = 0;
};
void FillPolygon(plat::Surface& s, const std::vector<Pt>& poly, Colour c, float alpha = 1.0f);
// Soft drop shadow of a rectangle: darkens outside r, offset by (dx, dy),
// fading over `blur` pixels.
void RectShadow(plat::Surface& s, const plat::Rect& r, int dx, int dy, float blur, float strength);
// Lightens the top and left `width` pixels of r and darkens the bottom and
// right ones: a raised edge (negative strength: a sunken one).
void Bevel(plat::Surface& s, const plat::Rect& r, int width, float strength);

// ---------------------------------------------------------------- dither

// Ordered (Bayer 8 x 8) dithering: true when a pixel at (x, y) of a tone of
// `density` (0..1) is set. A density of 0 sets nothing, 1 sets everything.
bool Dither(int x, int y, float density);

// ---------------------------------------------------------------- wood

struct WoodStyle {
  Colour light = Rgbf(176, 128, 80);
  Colour dark = Rgbf(104, 66, 36);
  float grain = 1.0f;      // strength of the grain lines, 0..1
  float ringScale = 1.0f;  // spacing of the grain, larger is wider
  bool vertical = false;   // grain runs down instead of across
};
// Fills r with wood grain: long streaks with a gentle wobble, fine fibres
// and a mottle. Boards of `plank` pixels (0 = one board) are separated by
// dark joints.
void PaintWood(plat::Surface& s, const plat::Rect& r, const WoodStyle& style, std::uint32_t seed,
               int plank = 0);
// A painted wooden board filling r: wood, a bevelled edge, a thin dark
// outline and, when `nails` is set, a nail head near each end.
void PaintBoard(plat::Surface& s, const plat::Rect& r, const WoodStyle& style, std::uint32_t seed,
                bool nails = true);
// Lays a coat of paint of colour c over r (opacity `cover`), letting the
// wood grain show through and wearing it at the edges.
void PaintCoat(plat::Surface& s, const plat::Rect& r, Colour c, float cover, std::uint32_t seed);

// ---------------------------------------------------------------- text

// Captions drawn with the DejaVu faces.
struct Caption {
  plat::FontFace face = plat::FontFace::Serif;
  int px = 14;
  Colour colour = Rgbf(40, 30, 20);
  // A drop shadow (shadowAlpha 0 = none) offset by (shadowDx, shadowDy).
  Colour shadow = Rgbf(0, 0, 0);
  float shadowAlpha = 0.0f;
  int shadowDx = 1, shadowDy = 1;
  // A soft halo of `glowRadius` pixels around the letters (0 = none).
  Colour glow = Rgbf(255, 230, 140);
  float glowAlpha = 0.0f;
  int glowRadius = 0;
};

// Draws `text` with its top-left at (x, y); returns its width.
int DrawCaption(plat::Surface& s, plat::TextRenderer& text, int x, int y, std::string_view str,
                const Caption& cap);
// Draws `text` centred in r (horizontally and vertically on the ink).
void DrawCaptionCentred(plat::Surface& s, plat::TextRenderer& text, const plat::Rect& r,
                        std::string_view str, const Caption& cap);
// The largest pixel size from `px` down to 6 at which `text` fits `maxWidth`.
int FitPx(plat::TextRenderer& text, std::string_view str, plat::FontFace face, int px, int maxWidth);
// The rows of the run holding ink: first and one past the last (0, 0 when
// the run is empty).
void InkRows(const plat::TextRun& run, int& first, int& end);

// ---------------------------------------------------------------- sprites

// A sprite painted in colour with an opacity per pixel, before it is cut
// into the sheet's image and mask.
struct Sprite {
  Sprite(int w, int h);
  int w, h;
  plat::Surface colour;
  std::vector<float> alpha;  // 0..1, w x h
  float& A(int x, int y) { return alpha[static_cast<std::size_t>(y) * w + x]; }
  float A(int x, int y) const { return alpha[static_cast<std::size_t>(y) * w + x]; }
  // Paints colour c at opacity a over the pixel (alpha accumulates).
  void Paint(int x, int y, Colour c, float a);
};

// Cuts a sprite into the sheet: where its opacity reaches `threshold` the
// mask is black and the image the sprite's colour; elsewhere the mask is
// white and the image black. Masked blits then show the sprite exactly.
void PutMaskedSprite(plat::Surface& sheet, const Sprite& sp, plat::Point image, plat::Point mask,
                     float threshold = 0.5f);

}  // namespace art::paint
