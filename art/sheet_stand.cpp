// The shooting stand: the weathered post texture the game scrolls with a
// parallax at both sides of the view, and the two rails at the bottom.
#include <cmath>

#include "art/paint.h"
#include "layout/sheet_layout.h"
#include "art/sheet_parts.h"

namespace art::sheet {

using namespace layout::sheet;

using namespace art::paint;
using plat::Surface;

namespace {

constexpr Colour kTimberLight = Rgbf(172, 150, 120);
constexpr Colour kTimberDark = Rgbf(84, 66, 48);
constexpr Colour kWeathered = Rgbf(150, 146, 136);
constexpr Colour kBarkDark = Rgbf(44, 33, 25);
constexpr Colour kBarkLight = Rgbf(96, 76, 56);

struct Knot {
  float x, y, rx, ry;
};

// How far the grain is pushed sideways around the knots at (x, y), and how
// deep inside a knot the point lies (0 outside, 1 at the centre).
float KnotField(const Knot* knots, int n, float x, float y, float& depth) {
  float push = 0;
  depth = 0;
  for (int i = 0; i < n; ++i) {
    const Knot& k = knots[i];
    const float dx = (x - k.x) / k.rx, dy = (y - k.y) / k.ry;
    const float d2 = dx * dx + dy * dy;
    push += (dx >= 0 ? 1.0f : -1.0f) * k.rx * 1.4f * std::exp(-d2 * 0.35f);
    depth = std::max(depth, 1.0f - std::sqrt(d2));
  }
  return push;
}

// Bark left on the rounded edges of the post: its width at row y.
float BarkWidth(float y, std::uint32_t seed, float base, float swing) {
  return std::max(0.0f, base + swing * (2.0f * Fbm(y / 70.0f, 0.5f, seed, 3) - 1.0f));
}

Colour PostPixel(int x, int y, const Knot* knots, int nKnots) {
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  float depth = 0;
  const float wander = 5.0f * (Fbm(fy / 160.0f, 0.2f, 11u, 3) - 0.5f);
  const float v = fx + wander + KnotField(knots, nKnots, fx, fy, depth);
  const float lines = std::pow(std::fabs(std::sin(v * 1.05f)), 5.0f);
  const float fibre = ValueNoise(fx * 1.4f, fy / 16.0f, 12u);
  const float blotch = Fbm(fx / 9.0f, fy / 45.0f, 13u, 4);
  Colour c = Mix(kTimberDark, kTimberLight, Clamp01(0.25f + 0.45f * blotch + 0.3f * fibre - 0.35f * lines));
  c = Mix(c, kWeathered, 0.45f * Smoothstep(0.35f, 0.75f, Fbm(fx / 12.0f, fy / 60.0f, 14u, 3)));
  if (depth > 0) {
    const float ring = 0.5f + 0.5f * std::cos(depth * 16.0f);
    c = Mix(c, Mix(Rgbf(52, 34, 22), Rgbf(96, 66, 42), ring), Smoothstep(0.0f, 0.35f, depth));
  }
  // A round log lit from the left.
  const float p = (fx + 0.5f) / 40.0f;
  c = Scale(c, 0.55f + 0.6f * std::sin(3.14159f * std::pow(p, 0.8f)));
  // Bark on both edges, with a pale line where it meets the wood.
  const float left = BarkWidth(fy, 21u, 2.5f, 3.5f), right = BarkWidth(fy, 22u, 4.5f, 4.0f);
  const float bark = fx < left ? left - fx : (fx > 39.0f - right ? fx - (39.0f - right) : -1.0f);
  if (bark >= 0) {
    const float rough = Fbm(fx / 1.5f, fy / 5.0f, 23u, 3);
    Colour b = Mix(kBarkDark, kBarkLight, Smoothstep(0.3f, 0.8f, rough));
    if (bark < 1.0f) b = Mix(b, Rgbf(150, 120, 84), 0.5f);
    c = Scale(b, fx < 20 ? 1.0f : 0.75f);
  }
  return c;
}

void PaintPost(Surface& sheet) {
  Rng rng(0x9057);
  Knot knots[7];
  for (int i = 0; i < 7; ++i)
    knots[i] = Knot{static_cast<float>(rng.Range(11, 29)), 70.0f + 125.0f * static_cast<float>(i) +
                                                               static_cast<float>(rng.Range(-30, 30)),
                    static_cast<float>(rng.Range(2.5, 4.5)), static_cast<float>(rng.Range(4.0, 7.5))};
  for (int y = kPost.y; y < kPost.y + kPost.h; ++y)
    for (int x = 0; x < kPost.w; ++x) sheet.Set(x, y, ToPixel(PostPixel(x, y, knots, 7)));
  // Long drying cracks.
  const float cracks[3][3] = {{17, 120, 330}, {25, 450, 610}, {13, 690, 860}};
  for (const auto& c : cracks)
    for (int y = static_cast<int>(c[1]); y < static_cast<int>(c[2]); ++y) {
      const float t = (static_cast<float>(y) - c[1]) / (c[2] - c[1]);
      const float x = c[0] + 2.5f * std::sin(static_cast<float>(y) / 37.0f) + 1.5f * (ValueNoise(static_cast<float>(y) / 9.0f, 3.0f, 31u) - 0.5f);
      const float a = std::sin(3.14159f * t);
      Blend(sheet, static_cast<int>(x), y, Rgbf(28, 20, 14), 0.9f * a);
      Blend(sheet, static_cast<int>(x) + 1, y, Rgbf(200, 186, 160), 0.35f * a);
    }
  // Two iron bolts, each with a rust streak running down the grain.
  for (const float by : {268.0f, 655.0f}) {
    for (int y = 0; y < 44; ++y)
      for (int x = -2; x <= 2; ++x)
        Blend(sheet, 20 + x, static_cast<int>(by) + y, Rgbf(112, 58, 28),
              0.4f * (1.0f - static_cast<float>(y) / 44.0f) * (1.0f - static_cast<float>(std::abs(x)) / 3.0f));
    FillEllipse(sheet, 20.8f, by + 0.8f, 3.6f, 3.6f, Rgbf(20, 16, 12), 0.7f);
    FillEllipse(sheet, 20.0f, by, 3.3f, 3.3f, Rgbf(70, 64, 58));
    FillEllipse(sheet, 19.2f, by - 0.8f, 1.4f, 1.4f, Rgbf(150, 140, 128), 0.8f);
  }
}

// ---------------------------------------------------------------- rails

// A horizontal beam across the sprite: a lit top face, a front face in
// half shade and a dark lower edge.
void PaintBeam(Sprite& sp, int x0, int x1, int top, int faceTop, int bottom, std::uint32_t seed) {
  Surface wood(sp.w, sp.h);
  PaintWood(wood, plat::Rect{0, 0, sp.w, sp.h},
            WoodStyle{kTimberLight, kTimberDark, 0.9f, 1.4f, false}, seed);
  for (int y = top; y <= bottom; ++y)
    for (int x = x0; x <= x1; ++x) {
      Colour c = FromPixel(wood.Get(x, y));
      if (y < faceTop) c = Scale(Mix(c, kWeathered, 0.35f), 1.12f);
      else c = Scale(c, 0.92f - 0.25f * static_cast<float>(y - faceTop) / static_cast<float>(bottom - faceTop + 1));
      if (y == faceTop) c = Scale(c, 1.25f);
      if (y == bottom) c = Scale(c, 0.55f);
      sp.Paint(x, y, c, 1.0f);
    }
}

// A vertical upright behind the beams, continuing off the bottom.
void PaintUpright(Sprite& sp, int x0, int x1, int top, std::uint32_t seed) {
  Surface wood(sp.w, sp.h);
  PaintWood(wood, plat::Rect{0, 0, sp.w, sp.h}, WoodStyle{kTimberLight, kTimberDark, 0.8f, 1.2f, true}, seed);
  for (int y = top; y < sp.h; ++y)
    for (int x = x0; x <= x1; ++x) {
      const float p = static_cast<float>(x - x0) / static_cast<float>(x1 - x0);
      sp.Paint(x, y, Scale(FromPixel(wood.Get(x, y)), 0.55f + 0.45f * std::sin(3.14159f * std::pow(p, 0.7f))), 1.0f);
    }
}

// Darkens what is already painted below a beam: the beam's cast shadow.
void BeamShadow(Sprite& sp, int x0, int x1, int y0, int rows) {
  for (int y = y0; y < y0 + rows && y < sp.h; ++y)
    for (int x = x0; x <= x1; ++x)
      if (sp.A(x, y) > 0) {
        const float k = 0.55f + 0.45f * static_cast<float>(y - y0) / static_cast<float>(rows);
        sp.colour.Set(x, y, ToPixel(Scale(FromPixel(sp.colour.Get(x, y)), k)));
      }
}

// The enamel safety sign screwed under the left handrail.
void PaintSafetySign(Sprite& sp, plat::TextRenderer& text, const plat::Rect& r) {
  Surface sign(r.w, r.h);
  FillRect(sign, plat::Rect{0, 0, r.w, r.h}, Rgbf(238, 232, 214));
  Mottle(sign, plat::Rect{0, 0, r.w, r.h}, 0.05f, 6.0f, 41u);
  plat::DrawRect(sign, plat::Rect{0, 0, r.w, r.h}, ToPixel(Rgbf(90, 20, 16)));
  plat::DrawRect(sign, plat::Rect{2, 2, r.w - 4, r.h - 4}, ToPixel(Rgbf(186, 34, 26)));
  plat::DrawRect(sign, plat::Rect{3, 3, r.w - 6, r.h - 6}, ToPixel(Rgbf(186, 34, 26)));
  Caption cap{plat::FontFace::SansBold, 9, Rgbf(176, 28, 22)};
  DrawCaptionCentred(sign, text, plat::Rect{0, 5, r.w, 11}, "KEEP MUZZLE", cap);
  DrawCaptionCentred(sign, text, plat::Rect{0, 17, r.w, 11}, "DOWN RANGE", cap);
  // Chipped enamel and rust round the screws.
  Rng rng(43);
  for (int i = 0; i < 9; ++i)
    FillEllipse(sign, static_cast<float>(rng.Range(2, r.w - 2)), static_cast<float>(rng.Range(2, r.h - 2)),
                static_cast<float>(rng.Range(0.6, 1.4)), static_cast<float>(rng.Range(0.5, 1.0)), Rgbf(70, 52, 40), 0.8f);
  for (const int sx : {5, r.w - 6}) {
    FillEllipse(sign, static_cast<float>(sx) + 0.5f, 5.5f, 2.6f, 2.6f, Rgbf(130, 70, 36), 0.5f);
    FillEllipse(sign, static_cast<float>(sx) + 0.5f, 5.5f, 1.6f, 1.6f, Rgbf(90, 90, 88));
  }
  Bevel(sign, plat::Rect{0, 0, r.w, r.h}, 1, 0.15f);
  for (int y = 0; y < r.h; ++y)
    for (int x = 0; x < r.w; ++x) sp.Paint(r.x + x, r.y + y, FromPixel(sign.Get(x, y)), 1.0f);
  // Its shadow on the mid rail and uprights behind.
  for (int y = r.y + r.h; y < r.y + r.h + 4; ++y)
    for (int x = r.x + 3; x < r.x + r.w + 3; ++x)
      if (sp.A(x, y) > 0) sp.colour.Set(x, y, ToPixel(Scale(FromPixel(sp.colour.Get(x, y)), 0.6f)));
}

// A loose cartridge lying on the handrail: red hull, brass head.
void PaintLooseShell(Sprite& sp, int x, int y) {
  for (int i = 0; i < 22; ++i)
    for (int j = 0; j < 6; ++j) {
      const float round = 0.6f + 0.5f * std::sin(3.14159f * (static_cast<float>(j) + 0.5f) / 6.0f);
      const Colour base = i < 6 ? Rgbf(214, 170, 80) : Rgbf(176, 34, 30);
      Colour c = Scale(base, round);
      if (j == 1) c = Lighten(c, i < 6 ? 40.0f : 30.0f);
      if (i == 6) c = Scale(c, 0.7f);
      sp.Paint(x + i, y + j, c, 1.0f);
    }
  for (int i = 0; i < 22; ++i) sp.Paint(x + i + 1, y + 6, Rgbf(40, 30, 22), 0.9f);
}

// A cardboard box of cartridges standing on the handrail.
void PaintCartridgeBox(Sprite& sp, plat::TextRenderer& text, int x, int y) {
  Surface box(38, 15);
  VerticalGradient(box, plat::Rect{0, 0, 38, 15}, Rgbf(46, 92, 60), Rgbf(28, 62, 40));
  FillRect(box, plat::Rect{0, 0, 38, 4}, Rgbf(70, 120, 84));
  FillRect(box, plat::Rect{6, 6, 26, 6}, Rgbf(224, 208, 150));
  Caption cap{plat::FontFace::SansBold, 6, Rgbf(120, 30, 24)};
  DrawCaptionCentred(box, text, plat::Rect{6, 6, 26, 6}, "12 BORE", cap);
  for (int j = 0; j < 15; ++j)
    for (int i = 0; i < 38; ++i) sp.Paint(x + i, y + j, Scale(FromPixel(box.Get(i, j)), i > 30 ? 0.7f : 1.0f), 1.0f);
}

void PaintRail(Surface& sheet, plat::TextRenderer& text, bool left) {
  Sprite sp(kLeftRail.w, kLeftRail.h);
  const int w = sp.w;
  // Uprights first, the beams in front of them.
  const int up1 = left ? 24 : w - 44, up2 = left ? 150 : w - 170;
  PaintUpright(sp, up1, up1 + 16, 40, left ? 51u : 61u);
  PaintUpright(sp, up2, up2 + 16, 40, left ? 52u : 62u);
  PaintBeam(sp, 0, w - 1, 78, 82, 98, left ? 53u : 63u);
  BeamShadow(sp, 0, w - 1, 99, 8);
  PaintBeam(sp, 0, w - 1, 14, 22, 44, left ? 54u : 64u);
  BeamShadow(sp, 0, w - 1, 45, 10);
  // The end of the handrail and mid rail toward the open front is sawn.
  const int endX = left ? w - 1 : 0;
  for (int y = 14; y <= 98; ++y)
    if (sp.A(endX, y) > 0) sp.colour.Set(endX, y, ToPixel(Scale(FromPixel(sp.colour.Get(endX, y)), 0.6f)));
  if (left) {
    PaintSafetySign(sp, text, plat::Rect{64, 48, 96, 34});
  } else {
    PaintCartridgeBox(sp, text, 128, 1);
    PaintLooseShell(sp, 82, 9);
    PaintLooseShell(sp, 98, 11);
  }
  PutMaskedSprite(sheet, sp, plat::Point{kLeftRail.x, left ? kLeftRail.y : kRightRail.y},
                  left ? kLeftRailMask : kRightRailMask);
}

}  // namespace

void PaintStand(Surface& sheet, plat::TextRenderer& text) {
  PaintPost(sheet);
  PaintRail(sheet, text, true);
  PaintRail(sheet, text, false);
}

}  // namespace art::sheet
