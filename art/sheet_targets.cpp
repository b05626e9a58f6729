// The targets: clays in four colours, three spin pictures and six sizes
// each; their dithered shadows; the rolling rabbit discs and their dust;
// the dark break puff and the three chips. Puffs, chips, shadows and dust
// are masks alone (AND only): black where they darken, white elsewhere.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "art/paint.h"
#include "field/asset_names.h"
#include "layout/sheet_layout.h"
#include "art/sheet_parts.h"

namespace art::sheet {

using namespace layout::sheet;

using namespace art::paint;

namespace {

using fld::kClaySize;
static_assert(std::size(kClaySize) == kClaySizes);

struct ClayPaint {
  Colour face, rim, band;
  bool hasBand;
};

constexpr ClayPaint kClayPaints[kClayColours] = {
    {Rgbf(255, 116, 22), Rgbf(58, 28, 14), Rgbf(0, 0, 0), false},       // orange, dark rim
    {Rgbf(255, 224, 40), Rgbf(176, 136, 18), Rgbf(0, 0, 0), false},     // yellow
    {Rgbf(250, 248, 240), Rgbf(196, 192, 184), Rgbf(255, 120, 24), true}, // white, orange band
    {Rgbf(92, 232, 64), Rgbf(18, 18, 18), Rgbf(0, 0, 0), false},        // green, black rim
};

// Colour of a clay at (u, v), both -1..1 across its ellipse: the domed face
// lit from the upper left above, the rim band below; a glint on the rim
// moves with `spin` (0..2) so the three spin pictures show it turning.
Colour ClayColour(const ClayPaint& p, float u, float v, int spin) {
  const float faceV = (v + 0.32f) / 0.68f;
  const bool face = u * u + faceV * faceV <= 1.0f;
  if (!face) {
    Colour c = Scale(p.rim, 1.05f - 0.35f * u);
    const float glintU = -0.55f + 0.55f * static_cast<float>(spin);
    if (std::fabs(u - glintU) < 0.2f) c = Mix(c, p.face, 0.55f);
    return c;
  }
  const float r = std::sqrt(u * u + faceV * faceV);
  Colour c = Scale(p.face, 1.08f - 0.18f * (u + faceV) * 0.5f - 0.12f * r * r);
  if (p.hasBand && r > 0.45f && r < 0.75f) c = p.band;
  if (std::fabs(r - 0.8f) < 0.08f) c = Scale(c, 0.86f);  // the dome's shoulder
  return c;
}

void PaintClay(plat::Surface& sheet, int colour, int spin, int size) {
  Sprite sp(kClayW, kClayH);
  const float w = kClaySize[size][0], h = kClaySize[size][1];
  const float cx = 8.0f, cy = 3.0f;
  for (int y = 0; y < kClayH; ++y)
    for (int x = 0; x < kClayW; ++x) {
      Colour sum;
      int in = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float u = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f - cx) / (w * 0.5f);
          const float v = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f - cy) / (h * 0.5f);
          // A slightly square ellipse keeps the small pictures full.
          if (std::pow(std::fabs(u), 2.5f) + std::pow(std::fabs(v), 2.5f) > 1.0f) continue;
          const Colour c = ClayColour(kClayPaints[colour], u, v, spin);
          sum = Colour{sum.r + c.r, sum.g + c.g, sum.b + c.b};
          ++in;
        }
      if (in >= 6) sp.Paint(x, y, Scale(sum, 1.0f / static_cast<float>(in)), 1);
    }
  const Rect img = ClayImage(colour, spin, size);
  PutMaskedSprite(sheet, sp, plat::Point{img.x, img.y}, ClayMask(colour, spin, size));
}

// A mask alone: black where `dark` is set, white elsewhere.
template <typename F>
void PutAndMask(plat::Surface& sheet, const Rect& r, F dark) {
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) sheet.Set(r.x + x, r.y + y, dark(x, y) ? plat::kBlack : plat::kWhite);
}

// Shadows: a half-toned ellipse of about the clay's size.
void PaintShadows(plat::Surface& sheet) {
  for (int size = 0; size < kClaySizes; ++size) {
    const float rx = kClaySize[size][0] * 0.5f, ry = std::max(1.0f, kClaySize[size][1] * 0.4f);
    PutAndMask(sheet, ClayShadow(size), [&](int x, int y) {
      const float u = (static_cast<float>(x) + 0.5f - 8.0f) / rx, v = (static_cast<float>(y) + 0.5f - 3.0f) / ry;
      return u * u + v * v <= 1.0f && ((x + y) & 1) == 0;
    });
  }
}

// Rabbit dust: a thin, half-toned kick of earth. It lies inside the
// smallest shadow's cell and is added to it, so that shadow keeps its own
// dots and gains a few (a far clay's shadow reads the same either way).
void PaintDust(plat::Surface& sheet) {
  const Rect r = kRabbitDust;
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) {
      const float u = (static_cast<float>(x) + 0.5f - 4.0f) / 4.0f, v = (static_cast<float>(y) + 0.5f - 2.6f) / 2.2f;
      const float density = Clamp01(1.0f - std::sqrt(u * u + v * v)) * 1.3f;
      if (Dither(x + 3, y + 1, density)) sheet.Set(r.x + x, r.y + y, plat::kBlack);
    }
}

// The rabbit: a thick orange disc rolling on its edge, seen face on, with
// two dark notches whose angle differs between the three pictures.
void PaintRabbit(plat::Surface& sheet, int k) {
  Sprite sp(10, 10);
  const float turn = 0.7f * static_cast<float>(k) + 0.3f;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - 5.0f, dy = static_cast<float>(y) + 0.5f - 5.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      if (r > 5.0f) continue;
      Colour c = Scale(Rgbf(255, 112, 20), 1.1f - 0.09f * (dx + dy) * 0.5f);
      if (r > 3.9f) c = Scale(Rgbf(110, 44, 14), 1.0f - 0.05f * (dx + dy));  // thick rim
      else if (r > 2.6f && r < 3.3f) c = Scale(c, 0.82f);                    // ridge ring
      const float a = std::atan2(dy, dx) - turn;
      if (r > 1.2f && r < 3.9f && std::fabs(std::sin(a)) < 0.22f) c = Rgbf(70, 30, 10);
      sp.Paint(x, y, c, 1);
    }
  const Rect img = RabbitImage(k);
  PutMaskedSprite(sheet, sp, plat::Point{img.x, img.y}, RabbitMask(k));
}

// Break puff frame f: a dense dark burst that spreads and thins to nothing.
void PaintPuff(plat::Surface& sheet, int f) {
  const float t = static_cast<float>(f) / static_cast<float>(kPuffFrames - 1);
  const float radius = 4.0f + 5.5f * std::pow(t, 0.6f);
  const float density = std::pow(1.0f - t, 1.4f);
  PutAndMask(sheet, PuffFrame(f), [&](int x, int y) {
    const float dx = static_cast<float>(x) + 0.5f - 10.0f, dy = static_cast<float>(y) + 0.5f - 10.0f;
    const float r = std::sqrt(dx * dx + dy * dy) / radius;
    const float n = Fbm(static_cast<float>(x) / 3.0f, static_cast<float>(y) / 3.0f, 90u + static_cast<std::uint32_t>(f / 4), 2);
    const float core = 1.0f - Smoothstep(0.45f, 1.1f, r + 0.5f * (n - 0.5f));
    const float d = density * core * 1.7f;
    // Random stipple rather than an ordered one: the dust of a break has
    // no pattern.
    return f < kPuffFrames - 1 && HashUnit(x, y, 95u + static_cast<std::uint32_t>(f)) < d;
  });
}

void PaintChips(plat::Surface& sheet) {
  static constexpr const char* kShapes[3] = {"xx.xxx.x.", "xxx.xx", "x.xx.x"};
  for (int i = 0; i < 3; ++i) {
    const Rect r = kChips[i];
    PutAndMask(sheet, r, [&](int x, int y) { return kShapes[i][y * r.w + x] == 'x'; });
  }
}

}  // namespace

void PaintTargets(plat::Surface& sheet) {
  for (int colour = 0; colour < kClayColours; ++colour)
    for (int spin = 0; spin < kClaySpins; ++spin)
      for (int size = 0; size < kClaySizes; ++size) PaintClay(sheet, colour, spin, size);
  PaintShadows(sheet);
  PaintDust(sheet);
  for (int k = 0; k < kRabbits; ++k) PaintRabbit(sheet, k);
  for (int f = 0; f < kPuffFrames; ++f) PaintPuff(sheet, f);
  PaintChips(sheet);
}

}  // namespace art::sheet
