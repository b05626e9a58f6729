// The gun as the shooter sees it over the barrels: two blued barrels
// converging on the front bead near the top, the rib between them, a walnut
// fore-end held by a gloved left hand, the action at the very bottom (only
// seen when the reload draws the sprite 230 rows high).
#include <cmath>

#include "art/paint.h"
#include "layout/sheet_layout.h"
#include "art/sheet_parts.h"

namespace art::sheet {

using namespace layout::sheet;

using namespace art::paint;

namespace {

constexpr Colour kBlued = Rgbf(34, 40, 54);
constexpr Colour kSteelLight = Rgbf(176, 188, 206);
constexpr Colour kWalnutDark = Rgbf(58, 30, 14);
constexpr Colour kWalnutLight = Rgbf(150, 88, 44);
constexpr Colour kGloveDark = Rgbf(50, 30, 16);
constexpr Colour kGloveLight = Rgbf(146, 100, 58);
constexpr Colour kSleeve = Rgbf(72, 76, 50);

// The barrels narrowing toward the muzzle: centre line and half-width at row y.
float RibX(float y) { return static_cast<float>(kGunBead.x) + 0.5f + y * 0.012f; }
float BarrelHalf(float y) { return 7.0f + y * 0.2f; }
float RibHalf(float y) { return 1.0f + y * 0.018f; }
constexpr float kMuzzleY = 3.0f;
constexpr float kForeEndTop = 72.0f, kForeEndEnd = 206.0f, kActionTop = 214.0f;

// Half-width of the fore-end: a little wider than the barrels, swelling
// from its slim front and rounded off at its back.
float ForeEndHalf(float y) {
  if (y < kForeEndTop || y > kForeEndEnd + 5) return 0;
  const float grow = Smoothstep(kForeEndTop, kForeEndTop + 40.0f, y);
  const float tip = y > kForeEndEnd ? std::sqrt(std::max(0.0f, 1.0f - (y - kForeEndEnd) / 5.0f)) : 1.0f;
  return (BarrelHalf(y) + 1.0f + 9.0f * grow) * tip;
}

// One barrel seen from above: a blued cylinder lit from the upper left,
// with a bright streak along it. u runs -1..1 across the barrel.
Colour BarrelColour(float u, float y) {
  const float nz = std::sqrt(std::max(0.0f, 1.0f - u * u));
  const float diffuse = 0.3f + 0.75f * std::max(0.0f, 0.8f * nz - 0.45f * u);
  const float gloss = std::exp(-std::pow((u + 0.38f) / 0.13f, 2.0f));
  Colour c = Scale(kBlued, diffuse * 1.5f);
  c = Mix(c, kSteelLight, 0.75f * gloss * (0.7f + 0.3f * ValueNoise(y / 30.0f, u, 71u)));
  // The valley where the barrel meets the rib, and its far edge.
  if (std::fabs(u) > 0.82f) c = Scale(c, 0.55f);
  return c;
}

// The flat, file-cut rib with a fine highlight down its middle.
Colour RibColour(float u, float y) {
  Colour c = Scale(kBlued, 1.25f);
  if (static_cast<int>(y) % 2 == 0) c = Scale(c, 0.85f);
  const float line = std::exp(-std::pow(u / 0.3f, 2.0f));
  return Mix(c, kSteelLight, 0.85f * line);
}

Colour WalnutColour(float x, float y, float u) {
  const float grain = std::pow(std::fabs(std::sin((x * 0.7f + 8.0f * Fbm(y / 50.0f, x / 25.0f, 72u, 3)) * 0.9f)), 3.0f);
  Colour c = Mix(kWalnutDark, kWalnutLight, Clamp01(0.7f - 0.35f * grain + 0.2f * ValueNoise(x / 3.0f, y / 14.0f, 73u)));
  // Fine chequering in the middle of the fore-end's flanks.
  if (y > 100 && y < 190 && std::fabs(u) > 0.6f) {
    const float a = std::fmod(x + y * 0.6f + 300.0f, 2.5f), b = std::fmod(-x + y * 0.6f + 300.0f, 2.5f);
    if (a < 0.7f || b < 0.7f) c = Scale(c, 0.65f);
  }
  const float round = 0.5f + 0.6f * std::sqrt(std::max(0.0f, 1.0f - u * u)) - 0.25f * u;
  return Scale(c, round);
}

// Distance of (x, y) outside a capsule from a to b of radius r (negative
// inside); `across` gets the position across the capsule, -1 (left of its
// axis) .. 1 (right), for round shading.
float Capsule(float x, float y, float ax, float ay, float bx, float by, float r, float& across) {
  const float vx = bx - ax, vy = by - ay, len2 = vx * vx + vy * vy;
  const float t = Clamp01(((x - ax) * vx + (y - ay) * vy) / len2);
  const float dx = x - (ax + t * vx), dy = y - (ay + t * vy);
  const float d = std::sqrt(dx * dx + dy * dy);
  const float len = std::sqrt(len2);
  const float side = (dx * vy - dy * vx) / len;  // signed distance across
  across = Clamp01(0.5f + 0.5f * side / r) * 2.0f - 1.0f;
  return d - r;
}

// Round shading of a limb lit from the upper left: `across` -1..1 as above.
Colour LimbColour(Colour dark, Colour light, float across, float n) {
  const float nz = std::sqrt(std::max(0.0f, 1.0f - across * across));
  const float lit = Clamp01(0.1f + 0.9f * nz - 0.45f * across);
  return Scale(Mix(dark, light, std::pow(lit, 1.4f)), 0.92f + 0.16f * n);
}

// The left hand holds the fore-end from below: its thumb lies along the
// left flank, the heel of the hand and the wrist run off to the bottom left
// into the sleeve, and four fingertips curl over the right flank.
enum Part : unsigned char { kNone, kSleevePart, kHandPart, kBarrelPart, kWoodPart, kActionPart };

Part PaintHand(Sprite& sp, int ix, int iy, float x, float y) {
  const float n = ValueNoise(x / 2.0f, y / 2.0f, 75u);
  float across = 0;
  // Sleeve of a waxed jacket over the forearm.
  const float sleeveX = RibX(184) - ForeEndHalf(184) - 30.0f;
  if (Capsule(x, y, sleeveX, 194.0f, sleeveX - 70.0f, 272.0f, 30.0f, across) < 0 && y > 170.0f + 0.4f * (x - sleeveX)) {
    const float fold = 0.5f + 0.5f * std::sin(x * 0.22f - y * 0.3f + 4.0f * Fbm(x / 20.0f, y / 20.0f, 74u, 2));
    sp.Paint(ix, iy, Scale(LimbColour(Scale(kSleeve, 0.45f), kSleeve, across, n), 0.8f + 0.35f * fold), 1);
    return kSleevePart;
  }
  const float cx = RibX(130), half = ForeEndHalf(130);
  // Heel of the hand and wrist.
  if (Capsule(x, y, cx - half - 8.0f, 130.0f, sleeveX + 2.0f, 196.0f, 17.0f, across) < 0) {
    sp.Paint(ix, iy, LimbColour(kGloveDark, kGloveLight, across, n), 1);
    return kHandPart;
  }
  // The thumb, pointing up along the fore-end.
  if (Capsule(x, y, cx - half - 3.0f, 126.0f, RibX(92) - ForeEndHalf(92) + 2.0f, 92.0f, 6.0f, across) < 0) {
    Colour c = LimbColour(kGloveDark, kGloveLight, across, n);
    if (std::fabs(y - 108.0f) < 0.7f) c = Scale(c, 0.75f);  // knuckle crease
    sp.Paint(ix, iy, c, 1);
    return kHandPart;
  }
  // Fingertips over the right flank.
  for (int i = 0; i < 4; ++i) {
    const float fy = 106.0f + 11.0f * static_cast<float>(i), fx = RibX(fy) + ForeEndHalf(fy);
    if (Capsule(x, y, fx + 3.0f, fy + 2.0f, fx - 4.0f, fy - 1.0f, 4.6f, across) < 0) {
      sp.Paint(ix, iy, LimbColour(kGloveDark, kGloveLight, -across * 0.8f, n), 1);
      return kHandPart;
    }
  }
  return kNone;
}

Part PaintPixel(Sprite& sp, int ix, int iy) {
  const float x = static_cast<float>(ix) + 0.5f, y = static_cast<float>(iy) + 0.5f;
  const float cx = RibX(y), bh = BarrelHalf(y), rh = RibHalf(y), fh = ForeEndHalf(y);
  if (const Part hand = PaintHand(sp, ix, iy, x, y); hand != kNone) return hand;
  // The action: case-hardened steel with the top lever swung to the right.
  if (y > kActionTop && std::fabs(x - cx) < bh + 4.0f) {
    const float u = (x - cx) / (bh + 4.0f);
    const float mottle = Fbm(x / 5.0f, y / 5.0f, 76u, 3);
    Colour c = Mix(Rgbf(96, 92, 96), Rgbf(170, 160, 150), mottle);
    c = Mix(c, Rgbf(80, 90, 130), 0.3f * Smoothstep(0.55f, 0.8f, ValueNoise(x / 4.0f, y / 3.0f, 77u)));
    float across = 0;
    if (Capsule(x, y, cx + 2.0f, kActionTop + 6.0f, cx + bh * 0.8f, kActionTop + 14.0f, 3.2f, across) < 0)
      c = Mix(Rgbf(30, 34, 46), Rgbf(120, 130, 150), Clamp01(0.6f - 0.5f * across));
    if (std::fabs(y - kActionTop - 0.5f) < 0.6f) c = Scale(c, 0.4f);  // the breech face
    sp.Paint(ix, iy, Scale(c, 0.6f + 0.45f * std::sqrt(std::max(0.0f, 1.0f - u * u)) - 0.15f * u), 1);
    return kActionPart;
  }
  if (y > kMuzzleY && std::fabs(x - cx) < bh) {
    const float off = x - cx;
    if (std::fabs(off) < rh) {
      sp.Paint(ix, iy, RibColour(off / rh, y), 1);
    } else {
      const float bc = (off < 0 ? -1.0f : 1.0f) * (rh + (bh - rh) * 0.5f);
      const float u = (off - bc) / ((bh - rh) * 0.5f);
      sp.Paint(ix, iy, BarrelColour(u, y), 1);
    }
    return kBarrelPart;
  }
  if (fh > 0 && std::fabs(x - cx) < fh) {
    sp.Paint(ix, iy, WalnutColour(x, y, (x - cx) / fh), 1);
    return kWoodPart;
  }
  return kNone;
}

// Outlines the hand where it lies over the gun, so its shape reads.
void OutlineHand(Sprite& sp, const std::vector<Part>& parts) {
  std::vector<int> edge;
  for (int y = 1; y + 1 < sp.h; ++y)
    for (int x = 1; x + 1 < sp.w; ++x) {
      const Part p = parts[static_cast<std::size_t>(y) * sp.w + x];
      if (p != kHandPart && p != kSleevePart) continue;
      for (const int d : {-1, 1, -sp.w, sp.w}) {
        const Part q = parts[static_cast<std::size_t>(y) * sp.w + x + d];
        if (q != p && q != kNone) {
          edge.push_back(y * sp.w + x);
          break;
        }
      }
    }
  for (const int i : edge)
    sp.colour.Set(i % sp.w, i / sp.w, ToPixel(Scale(FromPixel(sp.colour.Get(i % sp.w, i / sp.w)), 0.6f)));
}

// The muzzles' rims and the brass bead on the rib.
void PaintMuzzleAndBead(Sprite& sp) {
  const float y = kMuzzleY + 1.0f, cx = RibX(y), bh = BarrelHalf(y), rh = RibHalf(y);
  for (const float side : {-1.0f, 1.0f}) {
    const float bc = cx + side * (rh + (bh - rh) * 0.5f);
    for (int i = -4; i <= 4; ++i) {
      const int px = static_cast<int>(bc) + i;
      sp.Paint(px, static_cast<int>(kMuzzleY), Rgbf(20, 22, 28), 1);
      if (std::abs(i) < 3) sp.Paint(px, static_cast<int>(kMuzzleY) + 1, Rgbf(120, 130, 146), 1);
    }
  }
  const float bx = static_cast<float>(kGunBead.x) + 0.5f, by = static_cast<float>(kGunBead.y) + 0.5f;
  for (int j = -2; j <= 2; ++j)
    for (int i = -2; i <= 2; ++i) {
      const float d = std::sqrt(static_cast<float>(i * i + j * j));
      if (d > 2.3f) continue;
      const float lit = Clamp01(1.0f - std::sqrt(static_cast<float>((i + 1) * (i + 1) + (j + 1) * (j + 1))) / 2.5f);
      sp.Paint(static_cast<int>(bx) + i, static_cast<int>(by) + j, Mix(Rgbf(150, 110, 40), Rgbf(255, 236, 170), lit), 1);
    }
}

// A one-pixel darker rim where the gun meets the background, so it reads
// against a bright sky without soft edges (the mask is all or nothing).
void DarkenRim(Sprite& sp) {
  std::vector<int> rim;
  for (int y = 0; y < sp.h; ++y)
    for (int x = 0; x < sp.w; ++x) {
      if (sp.A(x, y) < 0.5f) continue;
      const bool edge = (x == 0 || sp.A(x - 1, y) < 0.5f) || (x == sp.w - 1 || sp.A(x + 1, y) < 0.5f) ||
                        (y > 0 && sp.A(x, y - 1) < 0.5f);
      if (edge) rim.push_back(y * sp.w + x);
    }
  for (const int i : rim) {
    const int x = i % sp.w, y = i / sp.w;
    sp.colour.Set(x, y, ToPixel(Scale(FromPixel(sp.colour.Get(x, y)), 0.6f)));
  }
}

}  // namespace

void PaintGun(plat::Surface& sheet) {
  Sprite sp(kGun.w, kGun.h);
  std::vector<Part> parts(static_cast<std::size_t>(sp.w) * sp.h, kNone);
  for (int y = 0; y < sp.h; ++y)
    for (int x = 0; x < sp.w; ++x) parts[static_cast<std::size_t>(y) * sp.w + x] = PaintPixel(sp, x, y);
  OutlineHand(sp, parts);
  PaintMuzzleAndBead(sp);
  DarkenRim(sp);
  PutMaskedSprite(sheet, sp, plat::Point{kGun.x, kGun.y}, kGunMask);
}

}  // namespace art::sheet
