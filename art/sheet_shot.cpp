// The shot: the muzzle flash and its smoke, drawn for the one frame that
// resolves a shot, and the spent hull tumbling away over eight frames.
#include <algorithm>
#include <cmath>

#include "art/paint.h"
#include "layout/sheet_layout.h"
#include "art/sheet_parts.h"

namespace art::sheet {

using namespace layout::sheet;

using namespace art::paint;

namespace {

// The cloud's left 20 columns are also the last shell frame's right 20
// columns, and its row 2 is part of the wipe row: its image keeps both
// black, so the flash and the visible smoke stay right of column 20 and
// below row 2.
constexpr int kCloudClearCols = 20, kCloudClearRows = 3;
// Where the bead was when the gun was mounted, in cloud pixels.
constexpr float kFlashX = 33.0f, kFlashY = 25.0f;

// Flash: a white-hot core and flame tongues. Returns opacity, sets colour.
float FlashAt(float x, float y, Colour& c) {
  const float dx = x - kFlashX, dy = y - kFlashY;
  const float r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
  const float petals = 0.5f + 0.3f * std::pow(std::fabs(std::cos(a * 4.5f + 0.4f)), 2.0f) +
                       0.35f * ValueNoise(a * 5.0f + 20.0f, 1.5f, 83u);
  // Flames reach farther up and to the right than toward the left edge,
  // which must stay clear (column 20).
  const float lean = 1.0f + 0.45f * std::max(0.0f, std::cos(a + 0.9f));
  const float reach = std::min(12.5f * petals * lean * (0.8f + 0.4f * ValueNoise(a * 3.0f + 10.0f, 0.5f, 81u)),
                               dx < 0 ? (kFlashX - kCloudClearCols) / std::max(0.2f, -dx / std::max(r, 0.01f)) : 99.0f);
  if (r > reach) return 0;
  const float t = r / reach;
  c = t < 0.3f ? Mix(Rgbf(255, 255, 236), Rgbf(255, 236, 130), t / 0.3f)
               : Mix(Rgbf(255, 220, 90), Rgbf(236, 110, 30), (t - 0.3f) / 0.7f);
  return 1;
}

// Smoke blown up and to the right: a density 0..1.
float SmokeAt(float x, float y) {
  const float dx = (x - 41.0f) / 19.0f, dy = (y - 19.0f) / 16.0f;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float n = Fbm(x / 7.0f, y / 7.0f, 82u, 3);
  return Clamp01((1.0f - d) * 1.6f + (n - 0.5f) * 1.2f) * 0.85f;
}

void PaintCloud(plat::Surface& sheet) {
  Sprite sp(kShotCloud.w, kShotCloud.h);
  for (int y = kCloudClearRows; y < sp.h; ++y)
    for (int x = kCloudClearCols; x < sp.w; ++x) {
      // Keep clear of the chip that lies in this mask (drawn later).
      if (x >= 48 && x <= 54 && y >= 32 && y <= 37) continue;
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      Colour c;
      if (FlashAt(fx, fy, c) > 0) {
        sp.Paint(x, y, c, 1);
        continue;
      }
      // Smoke is stippled: the mask is all or nothing, so its thinness
      // comes from how many pixels it covers.
      const float density = SmokeAt(fx, fy);
      if (Dither(x, y, density)) {
        const float lit = Clamp01(0.6f + 0.4f * (kFlashY - fy) / 20.0f);
        sp.Paint(x, y, Mix(Rgbf(150, 146, 140), Rgbf(236, 232, 224), lit), 1);
      }
    }
  PutMaskedSprite(sheet, sp, plat::Point{kShotCloud.x, kShotCloud.y}, kShotCloudMask);
}

// ---------------------------------------------------------------- shells

constexpr Colour kHull = Rgbf(190, 34, 30);
constexpr Colour kBrass = Rgbf(222, 178, 88);

// The hull at frame k: its centre, direction, length and thickness. It
// shrinks a little as it flies away and turns about 55 degrees a frame;
// the foreshortening shows it tumbling end over end as well.
struct HullPose {
  float cx, cy, angle, length, thick;
};

HullPose PoseOf(int k) {
  const float kf = static_cast<float>(k);
  const float foreshorten = 0.55f + 0.45f * std::fabs(std::cos(kf * 1.15f));
  return HullPose{28.0f + kf * 0.6f, 32.0f - kf * 0.8f, 0.35f + kf * 0.96f, (26.0f - kf * 1.2f) * foreshorten,
                  8.5f - kf * 0.35f};
}

// Colour of the hull at position s along it (-1 the brass head, +1 the
// crimped mouth) and t across it (-1..1).
Colour HullColour(float s, float t, float light) {
  const float nz = std::sqrt(std::max(0.0f, 1.0f - t * t));
  const float shade = 0.35f + 0.75f * Clamp01(0.85f * nz - 0.4f * t * light);
  const float gloss = std::exp(-std::pow((t + 0.4f * light) / 0.22f, 2.0f));
  Colour c = s < -0.45f ? kBrass : kHull;
  if (s < -0.88f) c = Scale(kBrass, 0.75f);  // the rim
  if (s > 0.86f) c = Scale(kHull, 0.7f);     // the crimp
  c = Scale(c, shade);
  return Mix(c, Rgbf(255, 246, 226), (s < -0.45f ? 0.7f : 0.45f) * gloss);
}

void PaintShellFrame(plat::Surface& sheet, int k) {
  Sprite sp(kShellW, kShellH);
  const HullPose p = PoseOf(k);
  const float ux = std::cos(p.angle), uy = std::sin(p.angle);
  // Light from the upper left, seen from the hull's side.
  const float light = (ux * -0.7f + uy * -0.7f) >= 0 ? 1.0f : -1.0f;
  for (int y = 4; y < sp.h - 4; ++y)
    for (int x = 4; x < kShellW - 22; ++x) {
      int inside = 0;
      for (int sy = 0; sy < 3; ++sy)
        for (int sx = 0; sx < 3; ++sx) {
          const float fx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 3.0f - p.cx;
          const float fy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 3.0f - p.cy;
          const float s = (fx * ux + fy * uy) / (p.length * 0.5f), t = (-fx * uy + fy * ux) / (p.thick * 0.5f);
          inside += std::fabs(s) <= 1.0f && std::fabs(t) <= (s < -0.88f ? 1.1f : 1.0f);
        }
      if (inside < 5) continue;
      const float fx = static_cast<float>(x) + 0.5f - p.cx, fy = static_cast<float>(y) + 0.5f - p.cy;
      const float s = (fx * ux + fy * uy) / (p.length * 0.5f), t = (-fx * uy + fy * ux) / (p.thick * 0.5f);
      sp.Paint(x, y, HullColour(Clamp01(s * 0.5f + 0.5f) * 2.0f - 1.0f, std::clamp(t, -1.0f, 1.0f), light), 1);
    }
  PutMaskedSprite(sheet, sp, plat::Point{ShellImage(k).x, ShellImage(k).y}, ShellMask(k));
}

}  // namespace

void PaintShotCloud(plat::Surface& sheet) { PaintCloud(sheet); }

void PaintShells(plat::Surface& sheet) {
  for (int k = 0; k < kShellFrames; ++k) PaintShellFrame(sheet, k);
}

}  // namespace art::sheet
