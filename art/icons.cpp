// The desktop icons of both programs, RGBA PNG with rounded corners:
// pellory.png (a clay over the gun's barrels against a summer sky) and
// fieldsmith.png (a field plan on a board with a trap, its launch vector and
// a flight path), 128 x 128 in the program folder. The icon theme's sizes
// (48, 64, 128 and 256 px) go to hicolor/<n>x<n>/apps/ under it. Painted at
// 256 px and averaged down.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "art/generators.h"
#include "art/paint.h"
#include "formats/image_io.h"

namespace art {

using namespace art::paint;

namespace {

constexpr int kIcon = 128;         // size in the program folder
constexpr int kBig = 256;          // painted size
constexpr int kThemeSizes[] = {48, 64, 128, 256};
constexpr float kCorner = 44.0f;   // corner radius of the painted tile

// ------------------------------------------------------------ the tile

// Coverage of the rounded tile at `size` px, 4 x 4 samples a pixel, as the
// icon's opacity bytes.
std::vector<std::uint8_t> TileAlpha(int size) {
  std::vector<std::uint8_t> a(static_cast<std::size_t>(size) * size);
  const float r = kCorner * static_cast<float>(size) / kBig, half = static_cast<float>(size) / 2.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      int in = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float px = std::fabs(static_cast<float>(x) + (sx + 0.5f) / 4 - half);
          const float py = std::fabs(static_cast<float>(y) + (sy + 0.5f) / 4 - half);
          const float dx = std::max(0.0f, px - (half - r)), dy = std::max(0.0f, py - (half - r));
          if (dx * dx + dy * dy <= r * r) ++in;
        }
      a[static_cast<std::size_t>(y) * size + x] =
          static_cast<std::uint8_t>(std::lround(255.0f * static_cast<float>(in) / 16.0f));
    }
  return a;
}

// The painted picture averaged down to `size` px: each pixel the mean of
// the painted pixels in its share of the picture.
plat::Surface Shrink(const plat::Surface& big, int size) {
  plat::Surface out(size, size);
  const auto edge = [size](int i) { return i * kBig / size; };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      Colour sum;
      int count = 0;
      for (int by = edge(y); by < edge(y + 1); ++by)
        for (int bx = edge(x); bx < edge(x + 1); ++bx, ++count) {
          const Colour c = FromPixel(big.Row(by)[bx]);
          sum = Colour{sum.r + c.r, sum.g + c.g, sum.b + c.b};
        }
      out.Set(x, y, ToPixel(Scale(sum, 1.0f / static_cast<float>(count))));
    }
  return out;
}

// A dark inner edge along the tile's rounded outline, so it reads on a
// light desktop as well as a dark one.
void TileEdge(plat::Surface& s, Colour edge) {
  const float r = kCorner, half = kBig / 2.0f;
  for (int y = 0; y < kBig; ++y)
    for (int x = 0; x < kBig; ++x) {
      // Signed distance to the rounded outline, negative inside.
      const float qx = std::fabs(static_cast<float>(x) + 0.5f - half) - (half - r);
      const float qy = std::fabs(static_cast<float>(y) + 0.5f - half) - (half - r);
      const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
      const float depth = r - outside - std::min(std::max(qx, qy), 0.0f);
      if (depth < 7.0f) Blend(s, x, y, edge, 0.55f * Clamp01(1.0f - depth / 7.0f));
    }
}

// ------------------------------------------------------------ pellory

void PaintSky(plat::Surface& s) {
  VerticalGradient(s, plat::Rect{0, 0, kBig, 170}, Rgbf(34, 84, 168), Rgbf(150, 192, 232));
  Mottle(s, plat::Rect{0, 0, kBig, 170}, 0.05f, 40, 7101);
  // A cumulus low on the left.
  const float puffs[][3] = {{46, 132, 26}, {78, 120, 32}, {112, 130, 24}, {64, 140, 22}, {98, 142, 22}};
  for (const auto& p : puffs) SoftDab(s, p[0], p[1], p[2], Rgbf(250, 250, 246), 0.9f);
  for (const auto& p : puffs) SoftDab(s, p[0] + 6, p[1] + 10, p[2] * 0.8f, Rgbf(200, 210, 226), 0.35f);
  // Far tree line, then the green-gold field.
  Rng rng(7102);
  for (int i = 0; i < 46; ++i) {
    const float x = static_cast<float>(i) * 6.0f - 8, r = static_cast<float>(rng.Range(8, 16));
    SoftDab(s, x, 172 - r * 0.6f, r, Mix(Rgbf(34, 62, 34), Rgbf(58, 88, 48), static_cast<float>(rng.Uniform())),
            1.0f, 0.3f);
  }
  VerticalGradient(s, plat::Rect{0, 172, kBig, kBig - 172}, Rgbf(150, 164, 70), Rgbf(96, 128, 44));
  Mottle(s, plat::Rect{0, 172, kBig, kBig - 172}, 0.12f, 18, 7103);
  FillRect(s, plat::Rect{0, 166, kBig, 8}, Rgbf(70, 98, 52));
  Mottle(s, plat::Rect{0, 160, kBig, 16}, 0.15f, 6, 7104);
}

// The clay in flight: dark rim below, domed orange face above, a glint.
void PaintFlyingClay(plat::Surface& s, float cx, float cy) {
  for (int i = 1; i <= 5; ++i)  // a faint trail back along its flight
    SoftDab(s, cx - 18.0f * i, cy + 9.0f * i, 9.0f - i, Rgbf(255, 236, 210), 0.18f);
  FillEllipse(s, cx, cy + 5, 40, 16, Rgbf(58, 28, 14));
  FillEllipse(s, cx, cy, 38, 13, Rgbf(242, 104, 18));
  FillEllipse(s, cx - 4, cy - 2, 27, 8, Rgbf(255, 136, 44));
  Stroke(s, cx - 20, cy - 5, cx + 6, cy - 8, 3, Rgbf(255, 214, 160), 0.8f);
}

// The two barrels converging on the front bead, blued steel: each tube
// lit along its crown, a dark groove and a bright rib between them.
void PaintBarrels(plat::Surface& s) {
  const Colour steel = Rgbf(30, 33, 42), tube = Rgbf(66, 74, 92), light = Rgbf(176, 186, 204);
  const float beadX = 128, beadY = 170;
  FillPolygon(s, {{36, 256}, {118, beadY + 6}, {138, beadY + 6}, {220, 256}}, steel);
  FillPolygon(s, {{46, 256}, {121, beadY + 8}, {126, beadY + 8}, {118, 256}}, tube);
  FillPolygon(s, {{138, 256}, {130, beadY + 8}, {135, beadY + 8}, {210, 256}}, tube);
  Stroke(s, 80, 256, 123, beadY + 9, 4, light, 0.55f);   // crown of the left tube
  Stroke(s, 174, 256, 133, beadY + 9, 4, light, 0.4f);   // crown of the right tube
  Stroke(s, 128, beadY + 8, 128, 256, 4, light, 0.9f);   // the rib
  FillEllipse(s, beadX, beadY + 3, 5, 5, Rgbf(240, 232, 206));  // the bead
  // The walnut fore-end at the very bottom.
  FillPolygon(s, {{64, 256}, {92, 228}, {164, 228}, {192, 256}}, Rgbf(104, 60, 30));
  Stroke(s, 92, 230, 164, 230, 3, Rgbf(156, 100, 54), 0.8f);
}

plat::Surface PaintPellory() {
  plat::Surface s(kBig, kBig);
  PaintSky(s);
  PaintFlyingClay(s, 150, 86);
  PaintBarrels(s);
  Grain(s, plat::Rect{0, 0, kBig, kBig}, 3, 7105);
  TileEdge(s, Rgbf(10, 20, 40));
  return s;
}

// ------------------------------------------------------------ fieldsmith

// The shrunk field on its board: sky, tree line, meadow.
void PaintPlan(plat::Surface& s, const plat::Rect& r) {
  VerticalGradient(s, plat::Rect{r.x, r.y, r.w, r.h * 2 / 5}, Rgbf(70, 120, 196), Rgbf(170, 204, 232));
  const int ground = r.y + r.h * 2 / 5;
  Rng rng(7201);
  for (int x = r.x; x < r.x + r.w; x += 7)
    SoftDab(s, static_cast<float>(x), static_cast<float>(ground) - 4, static_cast<float>(rng.Range(7, 12)),
            Rgbf(44, 76, 40), 1.0f, 0.3f);
  VerticalGradient(s, plat::Rect{r.x, ground, r.w, r.y + r.h - ground}, Rgbf(128, 160, 70), Rgbf(90, 130, 50));
  Mottle(s, plat::Rect{r.x, ground, r.w, r.y + r.h - ground}, 0.1f, 12, 7202);
  // Keep the trees inside the plan.
  FillRect(s, plat::Rect{r.x - 8, r.y, 8, r.h}, Rgbf(0, 0, 0));
  FillRect(s, plat::Rect{r.x + r.w, r.y, 8, r.h}, Rgbf(0, 0, 0));
}

plat::Surface PaintFieldsmith() {
  plat::Surface s(kBig, kBig);
  WoodStyle wood;
  wood.light = Rgbf(184, 138, 88);
  wood.dark = Rgbf(112, 72, 40);
  PaintWood(s, plat::Rect{0, 0, kBig, kBig}, wood, 7203, 64);
  const plat::Rect plan{30, 44, 196, 150};
  RectShadow(s, plan, 5, 6, 8.0f, 0.55f);
  PaintPlan(s, plan);
  PaintWood(s, plat::Rect{plan.x - 8, plan.y, 8, plan.h}, wood, 7204);
  PaintWood(s, plat::Rect{plan.x + plan.w, plan.y, 8, plan.h}, wood, 7205);
  Bevel(s, plan, 3, -0.4f);
  // A flight path in white dots, from the trap up and over.
  const float tx = 68, ty = 170;
  for (int i = 1; i <= 14; ++i) {
    const float t = static_cast<float>(i) / 14.0f;
    const float x = tx + 150 * t, y = ty - 150 * t + 140 * t * t;
    FillEllipse(s, x, y, 3.2f, 3.2f, Rgbf(252, 250, 240), 0.95f);
  }
  // The launch vector: a yellow line with an arrow head.
  const float vx = tx + 48, vy = ty - 46;
  Stroke(s, tx, ty, vx, vy, 5, Rgbf(255, 214, 40));
  FillPolygon(s, {{vx + 8, vy - 8}, {vx - 12, vy - 4}, {vx + 4, vy + 12}}, Rgbf(255, 214, 40));
  // The trap's marker: a red ring with a dark centre.
  FillEllipse(s, tx, ty, 13, 13, Rgbf(40, 20, 14));
  FillEllipse(s, tx, ty, 10, 10, Rgbf(214, 40, 30));
  FillEllipse(s, tx, ty, 4, 4, Rgbf(40, 20, 14));
  // A pencil lying across the board's foot.
  Stroke(s, 60, 236, 200, 214, 12, Rgbf(232, 176, 40));
  Stroke(s, 60, 236, 200, 214, 3, Rgbf(255, 214, 110), 0.7f);
  FillPolygon(s, {{200, 208}, {222, 210}, {202, 220}}, Rgbf(236, 208, 160));
  FillPolygon(s, {{214, 209.5f}, {222, 210}, {215, 214}}, Rgbf(50, 40, 36));
  Grain(s, plat::Rect{0, 0, kBig, kBig}, 3, 7206);
  TileEdge(s, Rgbf(40, 22, 10));
  return s;
}

}  // namespace

void WriteIcons(const Context& ctx) {
  const auto save = [&](const std::string& folder, const char* name, const plat::Surface& painted, int size) {
    std::error_code ec;
    std::filesystem::create_directories(ctx.out + folder, ec);
    if (!plat::SavePng(ctx.out + folder + name, Shrink(painted, size), TileAlpha(size)))
      std::fprintf(stderr, "artgen: cannot write %s%s%s\n", ctx.out.c_str(), folder.c_str(), name);
  };
  const plat::Surface pellory = PaintPellory(), fieldsmith = PaintFieldsmith();
  save("", "pellory.png", pellory, kIcon);
  save("", "fieldsmith.png", fieldsmith, kIcon);
  for (const int size : kThemeSizes) {
    const std::string folder = "hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/";
    save(folder, "pellory.png", pellory, size);
    save(folder, "fieldsmith.png", fieldsmith, size);
  }
}

}  // namespace art
