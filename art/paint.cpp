/*
 * Software painting on plat::Surface. Colour maths runs in float Colour values that ToPixel clamps
 * and rounds only when stored, so intermediate results may overshoot 0..255. Blend and ShadePixel
 * are the per-pixel primitives that shapes, shadows and text build on. Fills clip to the surface,
 * while textures (mottle, grain, wood, worn paint) read lattice noise and change pixels in place,
 * so they must run after the base fill they modify. Sprite keeps its own alpha plane for
 * compositing, and PutMaskedSprite later reduces it to a two-colour image and mask pair.
 */
#include "art/paint.h"

#include <algorithm>
#include <cmath>

namespace art::paint {

using plat::Pixel;
using plat::Rect;
using plat::Surface;

// ---------------------------------------------------------------- noise

float Fbm(float x, float y, std::uint32_t seed, int octaves, float gain) {
  // Each octave doubles the frequency, multiplies the weight by gain and uses its own seed offset.
  // Dividing by the weight total keeps the result in [0, 1): octaves 3 and gain 0.5 give weights
  // 1, 0.5 and 0.25, total 1.75. With zero octaves the result is 0.
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += weight * ValueNoise(x, y, seed + static_cast<std::uint32_t>(i) * 101u);
    total += weight;
    weight *= gain;
    x *= 2.0f;
    y *= 2.0f;
  }
  return total > 0 ? sum / total : 0;
}

// ---------------------------------------------------------------- colour

Colour FromPixel(Pixel p) {
  return Colour{static_cast<float>(plat::RedOf(p)), static_cast<float>(plat::GreenOf(p)),
                static_cast<float>(plat::BlueOf(p))};
}

namespace {
// Rounds to nearest after clamping: 255.6 becomes 255, -4 becomes 0, and 12.5 becomes 13.
int Channel(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 255.0f))); }
}  // namespace

Pixel ToPixel(Colour c) { return plat::Rgb(Channel(c.r), Channel(c.g), Channel(c.b)); }

// t is not clamped; values outside [0, 1] extrapolate past a or b.
Colour Mix(Colour a, Colour b, float t) {
  return Colour{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Colour Scale(Colour c, float k) { return Colour{c.r * k, c.g * k, c.b * k}; }

// Adds an absolute offset to every channel, whereas Scale multiplies.
Colour Lighten(Colour c, float d) { return Colour{c.r + d, c.g + d, c.b + d}; }

float Luma(Colour c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float Smoothstep(float e0, float e1, float v) {
  // Equal edges give a hard step instead of a division by zero; v equal to e0 counts as 1.
  if (e0 == e1) return v < e0 ? 0.0f : 1.0f;
  const float t = Clamp01((v - e0) / (e1 - e0));
  // Smoothstep(0, 10, 2.5) gives t = 0.25 and a result of 0.15625.
  return t * t * (3 - 2 * t);
}

// ---------------------------------------------------------------- pixels

namespace {

bool Inside(const Surface& s, int x, int y) { return x >= 0 && y >= 0 && x < s.Width() && y < s.Height(); }

// The part of r inside the surface.
Rect ClipRect(const Surface& s, const Rect& r) {
  // An off-surface rectangle yields zero width or height, so the loops over it run zero times. For
  // example, {-3, 2, 10, 4} on an 8-wide surface becomes {0, 2, 7, 4}.
  const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
  const int x1 = std::min(r.x + r.w, s.Width()), y1 = std::min(r.y + r.h, s.Height());
  return Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

void Blend(Surface& s, int x, int y, Colour c, float alpha) {
  // At full alpha the old pixel is not read and the colour simply replaces it.
  if (!Inside(s, x, y) || alpha <= 0) return;
  Pixel& p = s.Row(y)[x];
  p = alpha >= 1 ? ToPixel(c) : ToPixel(Mix(FromPixel(p), c, alpha));
}

void ShadePixel(Surface& s, int x, int y, float k) {
  if (!Inside(s, x, y)) return;
  Pixel& p = s.Row(y)[x];
  // A factor above 1 lightens and below 1 darkens, with ToPixel clamping the result.
  p = ToPixel(Scale(FromPixel(p), k));
}

void FillRect(Surface& s, const Rect& r, Colour c) { plat::FillRect(s, r, ToPixel(c)); }

void VerticalGradient(Surface& s, const Rect& r, Colour top, Colour bottom) {
  const Rect c = ClipRect(s, r);
  for (int y = c.y; y < c.y + c.h; ++y) {
    // t comes from the unclipped rectangle, so a partly off-screen gradient shows the same colours
    // it would if fully visible. A one-row rectangle gets the top colour.
    const float t = r.h > 1 ? static_cast<float>(y - r.y) / static_cast<float>(r.h - 1) : 0.0f;
    const Pixel p = ToPixel(Mix(top, bottom, t));
    std::fill(s.Row(y) + c.x, s.Row(y) + c.x + c.w, p);
  }
}

void HorizontalGradient(Surface& s, const Rect& r, Colour left, Colour right) {
  const Rect c = ClipRect(s, r);
  for (int y = c.y; y < c.y + c.h; ++y)
    for (int x = c.x; x < c.x + c.w; ++x) {
      const float t = r.w > 1 ? static_cast<float>(x - r.x) / static_cast<float>(r.w - 1) : 0.0f;
      s.Row(y)[x] = ToPixel(Mix(left, right, t));
    }
}

void Mottle(Surface& s, const Rect& r, float amount, float scale, std::uint32_t seed, int octaves) {
  const Rect c = ClipRect(s, r);
  // scale is the feature size in pixels; its floor of 0.5 caps the lattice step at two cells per
  // pixel.
  const float inv = 1.0f / std::max(scale, 0.5f);
  for (int y = c.y; y < c.y + c.h; ++y)
    for (int x = c.x; x < c.x + c.w; ++x) {
      const float n = Fbm(static_cast<float>(x) * inv, static_cast<float>(y) * inv, seed, octaves);
      Pixel& p = s.Row(y)[x];
      // Noise in [0, 1) becomes a factor of 1 ± amount. With amount 0.2 and n = 0.75 the pixel is
      // scaled by 1.1.
      p = ToPixel(Scale(FromPixel(p), 1.0f + amount * (2.0f * n - 1.0f)));
    }
}

void Grain(Surface& s, const Rect& r, float amount, std::uint32_t seed) {
  const Rect c = ClipRect(s, r);
  for (int y = c.y; y < c.y + c.h; ++y)
    for (int x = c.x; x < c.x + c.w; ++x) {
      Pixel& p = s.Row(y)[x];
      // An unsmoothed per-pixel hash shifts all three channels by up to ±amount levels, and the
      // same seed repeats the same speckle.
      p = ToPixel(Lighten(FromPixel(p), amount * (2.0f * HashUnit(x, y, seed) - 1.0f)));
    }
}

// ---------------------------------------------------------------- shapes

void FillEllipse(Surface& s, float cx, float cy, float rx, float ry, Colour c, float alpha) {
  if (rx <= 0 || ry <= 0) return;
  // The box is padded by one pixel to hold the antialiased rim.
  const int x0 = static_cast<int>(std::floor(cx - rx - 1)), x1 = static_cast<int>(std::ceil(cx + rx + 1));
  const int y0 = static_cast<int>(std::floor(cy - ry - 1)), y1 = static_cast<int>(std::ceil(cy + ry + 1));
  const float rmin = std::min(rx, ry);
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f - cx) / rx, dy = (static_cast<float>(y) + 0.5f - cy) / ry;
      // The normalised radial distance times the smaller radius approximates the signed distance
      // in pixels, which is exact for circles. A pixel centred on the rim gets d = 0 and coverage
      // 0.5.
      const float d = (std::sqrt(dx * dx + dy * dy) - 1.0f) * rmin;
      const float cover = Clamp01(0.5f - d);
      if (cover > 0) Blend(s, x, y, c, alpha * cover);
    }
}

void SoftDab(Surface& s, float cx, float cy, float r, Colour c, float alpha, float softness) {
  if (r <= 0) return;
  // Softness 0 gives a hard disc, because Smoothstep with equal edges is a step. With r = 10 and
  // softness 0.3, alpha is full inside 7 pixels and fades to 0 at 10.
  const float inner = r * (1.0f - Clamp01(softness));
  const int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
  const int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
      const float d = std::sqrt(dx * dx + dy * dy);
      const float a = 1.0f - Smoothstep(inner, r, d);
      if (a > 0) Blend(s, x, y, c, alpha * a);
    }
}

void Stroke(Surface& s, float x0, float y0, float x1, float y1, float width, Colour c, float alpha) {
  const float half = width * 0.5f;
  const int bx0 = static_cast<int>(std::floor(std::min(x0, x1) - half - 1));
  const int bx1 = static_cast<int>(std::ceil(std::max(x0, x1) + half + 1));
  const int by0 = static_cast<int>(std::floor(std::min(y0, y1) - half - 1));
  const int by1 = static_cast<int>(std::ceil(std::max(y0, y1) + half + 1));
  const float vx = x1 - x0, vy = y1 - y0, len2 = vx * vx + vy * vy;
  for (int y = by0; y <= by1; ++y)
    for (int x = bx0; x <= bx1; ++x) {
      const float px = static_cast<float>(x) + 0.5f - x0, py = static_cast<float>(y) + 0.5f - y0;
      // Each pixel centre is projected onto the segment and clamped to its ends, which gives round
      // caps. A zero-length segment draws a dot as wide as the stroke.
      const float t = len2 > 0 ? Clamp01((px * vx + py * vy) / len2) : 0.0f;
      const float dx = px - t * vx, dy = py - t * vy;
      // A pixel one unit from the line with width 3 gets 1.5 - 1 + 0.5 = 1, that is, full
      // coverage.
      const float cover = Clamp01(half - std::sqrt(dx * dx + dy * dy) + 0.5f);
      if (cover > 0) Blend(s, x, y, c, alpha * cover);
    }
}

namespace {

// Even-odd ray test: each edge that straddles y and crosses to the right of x toggles the result.
// The division only runs when the ends differ in y. j starts at the last vertex so the closing
// edge is tested, which requires a non-empty polygon.
bool InPolygon(const std::vector<Pt>& poly, float x, float y) {
  bool in = false;
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Pt& a = poly[i];
    const Pt& b = poly[j];
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

}  // namespace

void FillPolygon(Surface& s, const std::vector<Pt>& poly, Colour c, float alpha) {
  if (poly.size() < 3) return;
  float minX = poly[0].x, maxX = poly[0].x, minY = poly[0].y, maxY = poly[0].y;
  for (const Pt& p : poly) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  for (int y = static_cast<int>(std::floor(minY)); y <= static_cast<int>(std::ceil(maxY)); ++y)
    for (int x = static_cast<int>(std::floor(minX)); x <= static_cast<int>(std::ceil(maxX)); ++x) {
      if (!Inside(s, x, y)) continue;
      int hits = 0;
      // 4×4 samples per pixel: 8 hits out of 16 blend at half of alpha. Off-surface pixels are
      // skipped before sampling.
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          hits += InPolygon(poly, static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                            static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f);
      if (hits) Blend(s, x, y, c, alpha * static_cast<float>(hits) / 16.0f);
    }
}

void RectShadow(Surface& s, const Rect& r, int dx, int dy, float blur, float strength) {
  // The margin of ceil(blur) + 1 pixels lets the falloff reach zero inside the scanned area.
  const int m = static_cast<int>(std::ceil(blur)) + 1;
  const Rect sh{r.x + dx, r.y + dy, r.w, r.h};
  const Rect area = ClipRect(s, Rect{sh.x - m, sh.y - m, sh.w + 2 * m, sh.h + 2 * m});
  for (int y = area.y; y < area.y + area.h; ++y)
    for (int x = area.x; x < area.x + area.w; ++x) {
      // ox and oy are the distances outside the offset rectangle along each axis, and both are 0
      // inside it, where the darkening is full strength.
      const float ox = static_cast<float>(std::max({sh.x - x, 0, x - (sh.x + sh.w - 1)}));
      const float oy = static_cast<float>(std::max({sh.y - y, 0, y - (sh.y + sh.h - 1)}));
      const float d = std::sqrt(ox * ox + oy * oy);
      // With blur 4 and strength 0.5, a pixel 2 outside gets k = 0.25 and is scaled by 0.75. The
      // shadow darkens existing pixels, so it goes down before the panel it belongs to.
      const float k = strength * (1.0f - Smoothstep(0.0f, blur, d));
      if (k > 0) ShadePixel(s, x, y, 1.0f - k);
    }
}

void Bevel(Surface& s, const Rect& r, int width, float strength) {
  for (int i = 0; i < width; ++i) {
    // Ring i gets a linearly fading strength: width 3 and strength 0.3 give 0.3, 0.2 and 0.1. Top
    // and left are lightened, while bottom and right are darkened.
    const float k = strength * (1.0f - static_cast<float>(i) / static_cast<float>(width));
    for (int x = r.x + i; x < r.x + r.w - i; ++x) {
      ShadePixel(s, x, r.y + i, 1.0f + k);
      ShadePixel(s, x, r.y + r.h - 1 - i, 1.0f - k);
    }
    // The side loops skip each ring's corners, which the row loops already shaded.
    for (int y = r.y + i + 1; y < r.y + r.h - i - 1; ++y) {
      ShadePixel(s, r.x + i, y, 1.0f + k);
      ShadePixel(s, r.x + r.w - 1 - i, y, 1.0f - k);
    }
  }
}

// ---------------------------------------------------------------- dither

bool Dither(int x, int y, float density) {
  static constexpr unsigned char kBayer[8][8] = {
      {0, 32, 8, 40, 2, 34, 10, 42},   {48, 16, 56, 24, 50, 18, 58, 26},
      {12, 44, 4, 36, 14, 46, 6, 38},  {60, 28, 52, 20, 62, 30, 54, 22},
      {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
      {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21}};
  // The 8×8 table tiles every 8 pixels. Density 0 is never set and density 1 always is, since the
  // largest threshold is 63.5/64.
  const float threshold = (static_cast<float>(kBayer[y & 7][x & 7]) + 0.5f) / 64.0f;
  return density > threshold;
}

// ---------------------------------------------------------------- wood

void PaintWood(Surface& s, const Rect& r, const WoodStyle& style, std::uint32_t seed, int plank) {
  const Rect c = ClipRect(s, r);
  Rng rng(seed);
  // Shades are drawn once per seed, so boards with the same index modulo 64 share a tint.
  float plankShade[64];
  for (float& k : plankShade) k = static_cast<float>(rng.Range(0.88, 1.08));
  const float spacing = 5.0f * style.ringScale;
  for (int y = c.y; y < c.y + c.h; ++y)
    for (int x = c.x; x < c.x + c.w; ++x) {
      // u runs along the grain, v across it.
      const float u = static_cast<float>(style.vertical ? y - r.y : x - r.x);
      const float v = static_cast<float>(style.vertical ? x - r.x : y - r.y);
      // plank is the board width across the grain in pixels, and 0 or less gives a single board.
      const int board = plank > 0 ? static_cast<int>(v) / plank : 0;
      // The per-board offset of 7 moves each board to a different part of the noise, so grain does
      // not line up across seams.
      const float wobble = 6.0f * Fbm(u / 90.0f, v / 30.0f + static_cast<float>(board) * 7.0f, seed, 3);
      const float t = (v + wobble * style.ringScale) / spacing;
      // Raising |sin| to the sixth power narrows its peaks into thin ring lines, one every spacing
      // pixels.
      const float ring = std::pow(std::fabs(std::sin(t * 3.14159265f)), 6.0f);
      const float fibre = ValueNoise(u / 14.0f, v * 1.3f, seed + 17u);
      const float blotch = Fbm(u / 40.0f, v / 12.0f, seed + 31u, 3);
      float f = 0.35f + 0.35f * blotch + 0.25f * style.grain * fibre - 0.45f * style.grain * ring;
      Colour col = Mix(style.dark, style.light, Clamp01(f));
      col = Scale(col, plankShade[board & 63]);
      if (plank > 0) {
        // Inside each board the first row is a dark gap, the second a highlight and the last a
        // light shade.
        const int inBoard = static_cast<int>(v) % plank;
        if (inBoard == 0) col = Scale(col, 0.45f);
        else if (inBoard == 1) col = Scale(col, 1.12f);
        else if (inBoard == plank - 1) col = Scale(col, 0.8f);
      }
      s.Row(y)[x] = ToPixel(col);
    }
}

void PaintBoard(Surface& s, const Rect& r, const WoodStyle& style, std::uint32_t seed, bool nails) {
  PaintWood(s, r, style, seed);
  // The bevel is inset one pixel, and the outline drawn next covers the border ring.
  Bevel(s, Rect{r.x + 1, r.y + 1, r.w - 2, r.h - 2}, 3, 0.22f);
  plat::DrawRect(s, r, ToPixel(Scale(style.dark, 0.45f)));
  if (!nails) return;
  const float ny = static_cast<float>(r.y) + static_cast<float>(r.h) * 0.5f;
  // Each nail is a shadow offset down-right, a grey head, and one highlight pixel up-left.
  for (const float nx : {static_cast<float>(r.x) + 6.5f, static_cast<float>(r.x + r.w) - 6.5f}) {
    FillEllipse(s, nx + 0.6f, ny + 0.6f, 2.0f, 2.0f, Rgbf(20, 14, 8), 0.6f);
    FillEllipse(s, nx, ny, 1.8f, 1.8f, Rgbf(120, 118, 112));
    Blend(s, static_cast<int>(nx) - 1, static_cast<int>(ny) - 1, Rgbf(210, 206, 196), 0.8f);
  }
}

void PaintCoat(Surface& s, const Rect& r, Colour c, float cover, std::uint32_t seed) {
  const Rect cl = ClipRect(s, r);
  for (int y = cl.y; y < cl.y + cl.h; ++y)
    for (int x = cl.x; x < cl.x + cl.w; ++x) {
      // edge is the distance to the nearest side. Adding edge × 0.06 to the wear noise keeps
      // interiors covered while paint thins near the edges: 5 pixels in adds 0.3.
      const float edge = static_cast<float>(std::min({x - r.x, y - r.y, r.x + r.w - 1 - x, r.y + r.h - 1 - y}));
      const float wear = Fbm(static_cast<float>(x) / 6.0f, static_cast<float>(y) / 6.0f, seed, 3);
      const float a = cover * Smoothstep(0.15f, 0.55f, wear + edge * 0.06f);
      const Colour under = FromPixel(s.Row(y)[x]);
      // The paint follows the wood's brightness so grain shows through: a black base gives 0.72 of
      // c and a white base 1.17.
      const Colour paint = Scale(c, 0.72f + 0.45f * Luma(under) / 255.0f);
      s.Row(y)[x] = ToPixel(Mix(under, paint, a));
    }
}

// ---------------------------------------------------------------- text

namespace {

void BlendCoverage(Surface& s, int x, int y, const plat::TextRun& run, Colour c, float alpha) {
  for (int j = 0; j < run.height; ++j)
    for (int i = 0; i < run.width; ++i) {
      // Coverage is row-major with values 0..255.
      const int a = run.coverage[static_cast<std::size_t>(j) * run.width + i];
      if (a) Blend(s, x + i, y + j, c, alpha * static_cast<float>(a) / 255.0f);
    }
}

// A soft halo: the coverage spread by two box blurs of radius r.
void BlendGlow(Surface& s, int x, int y, const plat::TextRun& run, const Caption& cap) {
  // Both buffers are padded by r on every side so the halo can spread past the glyphs.
  const int r = cap.glowRadius, w = run.width + 2 * r, h = run.height + 2 * r;
  std::vector<float> a(static_cast<std::size_t>(w) * h, 0.0f), b(a.size(), 0.0f);
  for (int j = 0; j < run.height; ++j)
    for (int i = 0; i < run.width; ++i)
      a[static_cast<std::size_t>(j + r) * w + i + r] = run.coverage[static_cast<std::size_t>(j) * run.width + i] / 255.0f;
  // Two horizontal-then-vertical box passes give a smoother falloff than one, with samples clamped
  // at the buffer edges.
  for (int pass = 0; pass < 2; ++pass) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        float sum = 0;
        for (int k = -r; k <= r; ++k) sum += a[static_cast<std::size_t>(j) * w + std::clamp(i + k, 0, w - 1)];
        b[static_cast<std::size_t>(j) * w + i] = sum / static_cast<float>(2 * r + 1);
      }
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        float sum = 0;
        for (int k = -r; k <= r; ++k) sum += b[static_cast<std::size_t>(std::clamp(j + k, 0, h - 1)) * w + i];
        a[static_cast<std::size_t>(j) * w + i] = sum / static_cast<float>(2 * r + 1);
      }
  }
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      Blend(s, x - r + i, y - r + j, cap.glow, cap.glowAlpha * std::min(1.0f, 2.0f * a[static_cast<std::size_t>(j) * w + i]));
}

}  // namespace

int DrawCaption(Surface& s, plat::TextRenderer& text, int x, int y, std::string_view str, const Caption& cap) {
  plat::TextRun run;
  // If rendering fails or the text is empty, nothing is drawn and the width is 0.
  if (!text.Render(str, plat::TextStyle{cap.face, cap.px}, run) || run.width == 0) return 0;
  // The drawing order is glow, then shadow, then the text itself on top.
  if (cap.glowRadius > 0 && cap.glowAlpha > 0) BlendGlow(s, x, y, run, cap);
  if (cap.shadowAlpha > 0) BlendCoverage(s, x + cap.shadowDx, y + cap.shadowDy, run, cap.shadow, cap.shadowAlpha);
  BlendCoverage(s, x, y, run, cap.colour, 1.0f);
  return run.width;
}

// Rows with any coverage above 40 count as ink. first is the first inked row and end is one past
// the last; with no ink both stay 0.
void InkRows(const plat::TextRun& run, int& first, int& end) {
  first = end = 0;
  bool any = false;
  for (int j = 0; j < run.height; ++j)
    for (int i = 0; i < run.width; ++i)
      if (run.coverage[static_cast<std::size_t>(j) * run.width + i] > 40) {
        if (!any) first = j;
        any = true;
        end = j + 1;
        break;
      }
}

void DrawCaptionCentred(Surface& s, plat::TextRenderer& text, const Rect& r, std::string_view str,
                        const Caption& cap) {
  plat::TextRun run;
  if (!text.Render(str, plat::TextStyle{cap.face, cap.px}, run) || run.width == 0) return;
  int first = 0, end = 0;
  InkRows(run, first, end);
  const int x = r.x + (r.w - run.width) / 2;
  // Centring on the inked rows ignores blank ascender and descender space. With r.h = 20 and ink
  // in rows 4..13, y = r.y + 5 - 4, so the ink lands at r.y+5..r.y+14.
  const int y = r.y + (r.h - (end - first) + 1) / 2 - first;
  DrawCaption(s, text, x, y, str, cap);
}

int FitPx(plat::TextRenderer& text, std::string_view str, plat::FontFace face, int px, int maxWidth) {
  while (px > 6 && text.MeasureWidth(str, plat::TextStyle{face, px}) > maxWidth) --px;
  return px;
}

// ---------------------------------------------------------------- sprites

Sprite::Sprite(int width, int height)
    : w(width), h(height), colour(width, height, plat::kBlack), alpha(static_cast<std::size_t>(width) * height, 0.0f) {}

// Straight-alpha "over": new alpha is a + old·(1 − a), and the colour is the alpha-weighted mix
// divided by it. On an empty pixel the colour becomes c exactly whatever a is. Painting 0.5 over
// 0.5 gives 0.75.
void Sprite::Paint(int x, int y, Colour c, float a) {
  if (x < 0 || y < 0 || x >= w || y >= h || a <= 0) return;
  a = Clamp01(a);
  float& old = A(x, y);
  const float out = a + old * (1.0f - a);
  const Colour under = FromPixel(colour.Get(x, y));
  const Colour mixed = Scale(c, a);
  const Colour blended{(mixed.r + under.r * old * (1.0f - a)) / out, (mixed.g + under.g * old * (1.0f - a)) / out,
                 (mixed.b + under.b * old * (1.0f - a)) / out};
  colour.Set(x, y, ToPixel(blended));
  old = out;
}

void PutMaskedSprite(Surface& sheet, const Sprite& sp, plat::Point image, plat::Point mask, float threshold) {
  for (int y = 0; y < sp.h; ++y)
    for (int x = 0; x < sp.w; ++x) {
      // Pixels at or above threshold keep their colour with a black mask. All others become black
      // in the image and white in the mask.
      const bool on = sp.A(x, y) >= threshold;
      sheet.Set(image.x + x, image.y + y, on ? sp.colour.Get(x, y) : plat::kBlack);
      sheet.Set(mask.x + x, mask.y + y, on ? plat::kBlack : plat::kWhite);
    }
}

}  // namespace art::paint
