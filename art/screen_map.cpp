/*
 * Paints the bird's-eye course map onto a surface in fixed layers. PaintMap fills every pixel with
 * warped patchwork farmland, then draws paths from the clubhouse to each field's stand and the
 * five clearings, which may be replaced by supplied pictures. When no pictures are supplied it
 * adds the painted field scenes. Trees come next, then the ride, the stands and the clubhouse.
 * Clearing, StandOf and PathTo derive all field geometry from kFieldAreas, so paths, scenes and
 * tree exclusion line up. Every random choice comes from an Rng or hash call with a fixed seed.
 */
#include "art/screen_map.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "layout/screen_layout.h"

namespace art::screen {

using namespace layout::screen;

using namespace art::paint;
using plat::Surface;

namespace {

// Values follow MapPalette's member order: winter flag, three field colours, hedge, crownDark,
// crownLight, path, pathEdge, water, waterLight, mown, shadow, then the shadow offsets per pixel
// of height.
constexpr MapPalette kSummer{
    false,
    {Rgbf(198, 184, 98), Rgbf(122, 162, 72), Rgbf(94, 138, 60)},
    Rgbf(38, 70, 34),
    Rgbf(30, 58, 28), Rgbf(104, 150, 62),
    Rgbf(206, 184, 134), Rgbf(150, 128, 86),
    Rgbf(52, 104, 146), Rgbf(130, 180, 210),
    Rgbf(150, 190, 92),
    Rgbf(18, 36, 16), 0.55f, 0.55f};

// Winter casts longer shadows (1.3 across against 0.45 down) and uses near-white for fields and
// mown clearings.
constexpr MapPalette kWinter{
    true,
    {Rgbf(238, 242, 248), Rgbf(224, 232, 242), Rgbf(212, 222, 236)},
    Rgbf(70, 72, 70),
    Rgbf(28, 50, 44), Rgbf(74, 104, 90),
    Rgbf(188, 192, 204), Rgbf(150, 154, 170),
    Rgbf(150, 182, 206), Rgbf(222, 236, 246),
    Rgbf(246, 248, 252),
    Rgbf(96, 116, 160), 1.3f, 0.45f};

// ---------------------------------------------------------------- helpers

struct Ellipse {
  // Centre and the two radii, in map pixels.
  float cx, cy, rx, ry;
  // `grow` widens both radii before the normalised test. For example, rx 10, grow 2 and a point 11
  // px right of the centre gives dx 11/12, so the point is inside.
  bool Contains(float x, float y, float grow = 0) const {
    const float dx = (x - cx) / (rx + grow), dy = (y - cy) / (ry + grow);
    return dx * dx + dy * dy <= 1.0f;
  }
};

// The clearing of field i: an ellipse inside its click area.
Ellipse Clearing(int i) {
  // Centres the ellipse in the field's rectangle with a 3 px margin. An area 100 px wide gives rx
  // 47.
  const plat::Rect& a = kFieldAreas[i];
  return Ellipse{static_cast<float>(a.x) + static_cast<float>(a.w) * 0.5f,
                 static_cast<float>(a.y) + static_cast<float>(a.h) * 0.5f, static_cast<float>(a.w) * 0.5f - 3.0f,
                 static_cast<float>(a.h) * 0.5f - 3.0f};
}

// The shooting stand of field i sits at the bottom of its clearing.
Pt StandOf(int i) {
  const Ellipse e = Clearing(i);
  // The stand sits 0.62 of the vertical radius below the centre, so ry 40 puts it 24.8 px down.
  return Pt{e.cx, e.cy + e.ry * 0.62f};
}

// Every path starts here, and PaintClubhouse draws its buildings around this point.
constexpr Pt kClubhouse{330, 372};

// A path from the clubhouse by the sign post to field i's stand.
std::vector<Pt> PathTo(int i) {
  const Pt stand = StandOf(i);
  // b is the shared sign-post point that every path passes through.
  const Pt a = kClubhouse, b{325, 322}, c = stand;
  // Shifts the b-to-stand midpoint sideways so the second leg bows. With b (325,322) and c
  // (425,222), the midpoint (375,272) moves to (360,262).
  const Pt mid{(b.x + c.x) * 0.5f + (c.y - b.y) * 0.15f, (b.y + c.y) * 0.5f - (c.x - b.x) * 0.1f};
  std::vector<Pt> pts;
  auto seg = [&pts](Pt p, Pt q, Pt r) {  // quadratic curve p -> r through control q
    // Takes 25 samples per curve with both ends included. The two legs both contain b, so each
    // path has 50 points.
    for (int k = 0; k <= 24; ++k) {
      const float t = static_cast<float>(k) / 24.0f, u = 1 - t;
      pts.push_back(Pt{u * u * p.x + 2 * u * t * q.x + t * t * r.x, u * u * p.y + 2 * u * t * q.y + t * t * r.y});
    }
  };
  // The first leg's control point is 4 px right of the midpoint, which gives a slight bend.
  seg(a, Pt{(a.x + b.x) * 0.5f + 4, (a.y + b.y) * 0.5f}, b);
  seg(b, mid, c);
  return pts;
}

float DistanceToPaths(const std::vector<std::vector<Pt>>& paths, float x, float y) {
  // Compares squared distances and takes a single sqrt at the end. With no points at all the
  // result is about 31623, which reads as far from any path.
  float best = 1e9f;
  for (const auto& path : paths)
    for (const Pt& p : path) best = std::min(best, (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y));
  return std::sqrt(best);
}

// Places kept free of woodland: the menu's panels and boards.
bool InUiZone(float x, float y) {
  // Rectangles are {x, y, w, h}. Casting to int truncates toward zero, so a point at x -0.5 is
  // tested as x 0.
  const plat::Rect zones[] = {{6, 0, 300, 130}, {324, 0, 316, 124}, {6, 262, 156, 218},
                              {240, 414, 68, 66}, {372, 414, 268, 66}, {278, 258, 94, 70}, {296, 340, 70, 44}};
  for (const auto& z : zones)
    if (z.Contains(static_cast<int>(x), static_cast<int>(y))) return true;
  return false;
}

// ---------------------------------------------------------------- farmland

void PaintFarmland(Surface& s, const MapPalette& p) {
  // Every pixel of the surface is written, so later layers blend over a fully painted base.
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Noise-based warp that bends the field grid so the boundaries are not straight lines.
      const float warp = 26.0f * (Fbm(fx / 80.0f, fy / 80.0f, 601u, 3) - 0.5f);
      // Fields are cells of 124 x 96 px in warped space. The y warp runs opposite to x, at 0.8
      // strength.
      const float gx = (fx + warp) / 124.0f, gy = (fy - warp * 0.8f) / 96.0f;
      // floor keeps cell indices correct for negative warped coordinates, where a plain cast would
      // round toward zero.
      const int cx = static_cast<int>(std::floor(gx)), cy = static_cast<int>(std::floor(gy));
      const float h = HashUnit(cx, cy, 602u);
      // Hash thresholds pick colour 0 below 0.4, colour 1 below 0.75, and colour 2 otherwise.
      Colour c = p.fields[h < 0.4f ? 0 : (h < 0.75f ? 1 : 2)];
      // Drill rows or ploughed lines, each field its own way.
      const float angle = HashUnit(cx, cy, 603u) * 3.14159f;
      // Each cell gets its own row angle. The sine period is 2π/1.3, about 4.8 px.
      const float rows = std::sin((fx * std::cos(angle) + fy * std::sin(angle)) * 1.3f);
      // Row contrast is 1.5% in winter and 4% in summer, so snow barely shows the furrows.
      c = Scale(c, 1.0f + (p.winter ? 0.015f : 0.04f) * rows);
      c = Scale(c, 0.9f + 0.2f * Fbm(fx / 24.0f, fy / 24.0f, 604u, 4));
      // Hedgerows on the field boundaries, gappy.
      const float ex = std::min(gx - static_cast<float>(cx), 1.0f - (gx - static_cast<float>(cx))) * 124.0f;
      const float ey = std::min(gy - static_cast<float>(cy), 1.0f - (gy - static_cast<float>(cy))) * 96.0f;
      const float edge = std::min(ex, ey);
      const float gap = ValueNoise(fx / 30.0f, fy / 30.0f, 605u);
      // Hedges take the 2.6 px band at each cell edge, and a shadow band follows out to 4.5 px.
      // Noise at 0.3 or below leaves gaps in both.
      if (edge < 2.6f && gap > 0.3f) {
        c = Mix(p.hedge, p.crownLight, 0.35f * ValueNoise(fx / 2.0f, fy / 2.0f, 606u));
        // In winter, random hedge pixels turn to snow.
        if (p.winter && HashUnit(x, y, 607u) > 0.6f) c = Rgbf(236, 240, 246);
      } else if (edge < 4.5f && gap > 0.3f) {
        c = Mix(c, p.shadow, 0.25f);
      }
      s.Set(x, y, ToPixel(c));
    }
}

// ---------------------------------------------------------------- trees

enum class Crown { Broadleaf, Fir, Birch };

void PaintCrown(Surface& s, const MapPalette& p, float x, float y, float r, Crown kind, std::uint32_t seed) {
  // The shadow offset scales with lift. With r 5 in summer, 8 px of lift times 0.55 moves the
  // shadow 4.4 px on each axis.
  const float lift = r * 1.6f;  // height of the tree, for its shadow
  FillEllipse(s, x + p.shadowDx * lift, y + p.shadowDy * lift, r * (1.0f + p.shadowDx * 0.25f), r * 0.9f, p.shadow,
              p.winter ? 0.35f : 0.45f);
  // Each tree has its own seed, so its crown detail does not depend on drawing order.
  Rng rng(seed);
  switch (kind) {
    case Crown::Broadleaf: {
      FillEllipse(s, x, y, r, r * 0.95f, p.crownDark);
      for (int i = 0; i < 4; ++i)
        SoftDab(s, x - r * 0.3f + static_cast<float>(rng.Range(-1.5, 1.5)), y - r * 0.3f + static_cast<float>(rng.Range(-1.5, 1.5)),
                r * static_cast<float>(rng.Range(0.35, 0.6)), p.crownLight, 0.5f);
      break;
    }
    case Crown::Fir: {
      std::vector<Pt> star;
      for (int k = 0; k < 16; ++k) {
        const float a = static_cast<float>(k) * 3.14159f / 8.0f + static_cast<float>(rng.Range(0, 0.2));
        const float rr = (k % 2 == 0 ? r : r * 0.55f);
        star.push_back(Pt{x + rr * std::cos(a), y + rr * std::sin(a)});
      }
      FillPolygon(s, star, p.crownDark);
      SoftDab(s, x - r * 0.25f, y - r * 0.25f, r * 0.5f, p.crownLight, 0.6f);
      // Snow lumps are drawn for every fir. Firs only come from kindAt in winter, so summer maps
      // never show them.
      for (int i = 0; i < 4; ++i)
        FillEllipse(s, x + static_cast<float>(rng.Range(-r * 0.6, r * 0.3)), y + static_cast<float>(rng.Range(-r * 0.6, r * 0.3)),
                    r * 0.22f, r * 0.18f, Rgbf(240, 244, 250), 0.85f);
      Blend(s, static_cast<int>(x), static_cast<int>(y), Rgbf(20, 30, 24), 0.8f);
      break;
    }
    case Crown::Birch: {
      // Bare twigs: a purple-grey haze with a pale trunk in the middle.
      for (int i = 0; i < 6; ++i)
        SoftDab(s, x + static_cast<float>(rng.Range(-r * 0.4, r * 0.4)), y + static_cast<float>(rng.Range(-r * 0.4, r * 0.4)),
                r * 0.7f, Rgbf(118, 100, 104), 0.3f);
      // Seven twigs at random angles radiate from the centre to the crown's radius.
      for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(rng.Range(0, 6.283));
        Stroke(s, x, y, x + r * std::cos(a), y + r * std::sin(a), 0.7f, Rgbf(90, 72, 70), 0.6f);
      }
      FillEllipse(s, x, y, 1.2f, 1.2f, Rgbf(236, 232, 226));
      break;
    }
  }
}

// A placed tree: its centre, crown radius, crown kind and detail seed.
struct TreeSpot {
  float x, y, r;
  Crown kind;
  std::uint32_t seed;
};

// Woods where the woodland noise is high, and belts of trees round the
// fields that stand among trees; none on paths, clearings or panels.
std::vector<TreeSpot> PlaceTrees(const MapPalette& p, const std::vector<std::vector<Pt>>& paths) {
  std::vector<TreeSpot> trees;
  // Fixed seed. Every draw below comes from this single rng, so adding or reordering a call
  // changes all later trees.
  Rng rng(611);
  // Summer never draws from rng here, while winter draws once per tree. The two seasons' layouts
  // therefore diverge after the first accepted tree.
  auto kindAt = [&p, &rng]() {
    if (!p.winter) return Crown::Broadleaf;
    return rng.Uniform() < 0.62 ? Crown::Fir : Crown::Birch;
  };
  // A spot is free if it lies within 4 px of the 640 x 480 map, is outside every UI zone, is clear
  // of every clearing grown by r+1, and is more than r+4 px from every path point.
  auto free = [&](float x, float y, float r) {
    if (x < -4 || y < -4 || x > 644 || y > 484 || InUiZone(x, y)) return false;
    for (int i = 0; i < 5; ++i)
      if (Clearing(i).Contains(x, y, r + 1.0f)) return false;
    return DistanceToPaths(paths, x, y) > r + 4.0f;
  };
  // 4200 is the number of candidate draws, not the number of trees placed.
  for (int i = 0; i < 4200; ++i) {
    const float x = static_cast<float>(rng.Range(-4, 644)), y = static_cast<float>(rng.Range(-4, 484));
    const float wood = Fbm(x / 110.0f, y / 110.0f, 612u, 3);
    // Dense belts round the ride, the dell and the lake.
    float ring = 0;
    // Belts surround clearings 1, 2 and 4. ring is 1 inside the ellipse and falls to 0 at 1.6
    // radii; at d 1.3 it is 0.5.
    for (const int f : {1, 2, 4}) {
      const Ellipse e = Clearing(f);
      const float dx = (x - e.cx) / e.rx, dy = (y - e.cy) / e.ry;
      const float d = std::sqrt(dx * dx + dy * dy);
      ring = std::max(ring, 1.0f - Smoothstep(1.0f, 1.6f, d));
    }
    // A spot is kept if it is woodland or inside a belt. Otherwise a 4% stray chance applies, and
    // Uniform is drawn only in that case.
    if (wood < 0.56f && ring < 0.5f && rng.Uniform() > 0.04) continue;
    const float r = static_cast<float>(rng.Range(4.0, 7.5));
    if (!free(x, y, r)) continue;
    // The crown seed is masked to 28 bits.
    trees.push_back(TreeSpot{x, y, r, kindAt(), static_cast<std::uint32_t>(rng.Next() & 0xFFFFFFFu)});
  }
  // Sorting by y paints lower trees last, so they overlap the crowns above them.
  std::sort(trees.begin(), trees.end(), [](const TreeSpot& a, const TreeSpot& b) { return a.y < b.y; });
  return trees;
}

// ---------------------------------------------------------------- paths

void PaintPaths(Surface& s, const MapPalette& p, const std::vector<std::vector<Pt>>& paths) {
  // All edges are drawn first and all cores second, so where paths overlap the cores stay
  // unbroken.
  for (const auto& path : paths)
    for (std::size_t k = 1; k < path.size(); ++k)
      Stroke(s, path[k - 1].x, path[k - 1].y, path[k].x, path[k].y, 6.0f, p.pathEdge, 0.8f);
  for (const auto& path : paths)
    for (std::size_t k = 1; k < path.size(); ++k)
      Stroke(s, path[k - 1].x, path[k - 1].y, path[k].x, path[k].y, 3.6f, p.path);
}

// ---------------------------------------------------------------- fields

// `picture` (the size of the field area, or null) takes the place of the
// mown grass or snow.
void PaintClearing(Surface& s, const MapPalette& p, int i, const Surface* picture) {
  const Ellipse e = Clearing(i);
  const plat::Rect& area = kFieldAreas[i];
  // Scans the clearing's bounding box plus 3 px so the bank around the rim is painted.
  for (int y = static_cast<int>(e.cy - e.ry - 3); y <= static_cast<int>(e.cy + e.ry + 3); ++y)
    for (int x = static_cast<int>(e.cx - e.rx - 3); x <= static_cast<int>(e.cx + e.rx + 3); ++x) {
      // Samples at pixel centres.
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      const float dx = (fx - e.cx) / e.rx, dy = (fy - e.cy) / e.ry;
      // Noise wobbles the normalised radius by up to ±0.06 so the rim is irregular.
      const float d = std::sqrt(dx * dx + dy * dy) + 0.12f * (Fbm(fx / 9.0f, fy / 9.0f, 620u + i, 2) - 0.5f);
      // A low bank round the clearing: its far side lit, its near side in
      // shadow.
      const float bank = Smoothstep(0.9f, 1.0f, d) * (1.0f - Smoothstep(1.0f, 1.1f, d));
      if (bank > 0) {
        // side runs from about 0 at the upper left to 1 at the lower right, raising the shadow
        // blend from 0.25 to 0.65 of bank.
        const float side = 0.5f + 0.5f * (dx * 0.7f + dy * 0.7f) / std::max(d, 0.01f);
        Blend(s, x, y, Mix(p.shadow, p.hedge, 0.4f), bank * (0.25f + 0.4f * side));
      }
      // The mown area is fully opaque inside 0.88 and fades out by 0.96, over the bank's inner
      // half.
      const float a = 1.0f - Smoothstep(0.88f, 0.96f, d);
      if (a <= 0) continue;
      // Mown stripes in summer, wind-smoothed snow in winter.
      const float stripe = std::sin((fx + fy * 0.35f) / 3.2f) > 0 ? 1.04f : 0.96f;
      Colour c = Scale(p.mown, p.winter ? 1.0f - 0.03f * Fbm(fx / 6.0f, fy / 6.0f, 621u, 2) : stripe);
      // The picture is indexed from the area's corner and only inside the area, so it must be at
      // least the area's size.
      if (picture && area.Contains(x, y)) c = FromPixel(picture->Get(x - area.x, y - area.y));
      Blend(s, x, y, c, a);
    }
}

// Draws in order: shadow, roof, ridge line, then the lighter upper half. With h 6, the ridge row
// is y+3 and the light part covers rows y to y+2, so the ridge stays visible.
void PaintHut(Surface& s, const MapPalette& p, float x, float y, float w, float h, Colour roof) {
  FillEllipse(s, x + w * 0.5f + p.shadowDx * 6.0f, y + h * 0.5f + p.shadowDy * 6.0f, w * 0.6f, h * 0.6f, p.shadow, 0.4f);
  FillRect(s, plat::Rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h)}, roof);
  const int ridge = static_cast<int>(y + h * 0.5f);
  Stroke(s, x, static_cast<float>(ridge), x + w - 1, static_cast<float>(ridge), 1.0f, Scale(roof, 0.6f));
  FillRect(s, plat::Rect{static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), std::max(1, static_cast<int>(h * 0.5f))},
           Scale(roof, 1.2f));
  // The winter snow cap covers the top 40% and stops 1 px short of each side.
  if (p.winter)
    FillRect(s, plat::Rect{static_cast<int>(x) + 1, static_cast<int>(y), static_cast<int>(w) - 2, std::max(1, static_cast<int>(h * 0.4f))},
             Rgbf(244, 246, 250));
}

// A trap house: a small green box with a dark throwing hatch.
void PaintTrapHouse(Surface& s, const MapPalette& p, float x, float y) {
  // An 8 x 6 box centred on (x, y). The hatch line lies 3.5 px below the centre, at the box's
  // bottom edge.
  PaintHut(s, p, x - 4, y - 3, 8, 6, Rgbf(64, 92, 58));
  Stroke(s, x - 2, y + 3.5f, x + 2, y + 3.5f, 1.0f, Rgbf(20, 20, 16));
}

// The stand: a timber shooting cage with a number disc beside it.
void PaintStand(Surface& s, const MapPalette& p, plat::TextRenderer& text, int i) {
  const Pt st = StandOf(i);
  PaintHut(s, p, st.x - 6, st.y - 4, 12, 8, Rgbf(128, 86, 50));
  // The number disc sits 12 px right of the stand. The dark disc 1 px larger forms its rim.
  FillEllipse(s, st.x + 12, st.y, 6.5f, 6.5f, Rgbf(30, 24, 18));
  FillEllipse(s, st.x + 12, st.y, 5.5f, 5.5f, Rgbf(246, 238, 214));
  Caption num{plat::FontFace::SansBold, 9, Rgbf(120, 30, 20)};
  // The label is the single character '1' + i, so fields 0 to 4 read 1 to 5.
  DrawCaptionCentred(s, text, plat::Rect{static_cast<int>(st.x) + 6, static_cast<int>(st.y) - 6, 13, 13},
                     std::string(1, static_cast<char>('1' + i)), num);
}

// Field 1, the open meadow: bales and two trap houses.
void PaintMeadow(Surface& s, const MapPalette& p) {
  const Ellipse e = Clearing(0);
  // Bale offsets lean upward, from -0.45 to +0.25 of ry.
  Rng rng(631);
  for (int k = 0; k < 6; ++k) {
    const float x = e.cx + static_cast<float>(rng.Range(-e.rx * 0.6, e.rx * 0.6));
    const float y = e.cy + static_cast<float>(rng.Range(-e.ry * 0.45, e.ry * 0.25));
    FillEllipse(s, x + p.shadowDx * 4, y + p.shadowDy * 4, 3.2f, 3.0f, p.shadow, 0.4f);
    if (p.winter) FillEllipse(s, x, y, 3.2f, 3.0f, Rgbf(250, 252, 255));
    else {
      FillEllipse(s, x, y, 3.2f, 3.0f, Rgbf(214, 182, 90));
      FillEllipse(s, x - 0.8f, y - 0.8f, 1.6f, 1.4f, Rgbf(240, 214, 130));
    }
  }
  PaintTrapHouse(s, p, e.cx - 24, e.cy - e.ry * 0.55f);
  PaintTrapHouse(s, p, e.cx + 22, e.cy - e.ry * 0.3f);
}

// Field 2, the woodland ride: a straight grass ride between the trees.
void PaintRide(Surface& s, const MapPalette& p) {
  const Ellipse e = Clearing(1);
  // Half-open bounds, so the last row and column of the box are skipped.
  for (int y = static_cast<int>(e.cy - e.ry); y < static_cast<int>(e.cy + e.ry); ++y)
    for (int x = static_cast<int>(e.cx - e.rx); x < static_cast<int>(e.cx + e.rx); ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      if (!e.Contains(fx, fy)) continue;
      // The ride's centre line leans 0.12 px sideways per row.
      const float ride = std::fabs(fx - (e.cx + (fy - e.cy) * 0.12f));
      // Trees fill the clearing beyond 8 px from the ride line and are fully opaque from 10 px.
      if (ride > 8.0f) {
        Colour c = Mix(p.crownDark, p.crownLight, 0.35f * Fbm(fx / 3.0f, fy / 3.0f, 641u, 2));
        if (p.winter && HashUnit(x, y, 642u) > 0.7f) c = Rgbf(236, 240, 246);
        Blend(s, x, y, c, Smoothstep(8.0f, 10.0f, ride));
      }
    }
  // A brushwood hide half way up the ride.
  for (int k = 0; k < 8; ++k)
    Stroke(s, e.cx - 4 + static_cast<float>(k), e.cy - 18, e.cx - 6 + static_cast<float>(k) * 1.4f, e.cy - 13, 1.0f,
           Rgbf(110, 80, 50));
}

// Field 3, the lakeside: water (ice in winter) with reeds on its shore.
void PaintLake(Surface& s, const MapPalette& p) {
  const Ellipse e = Clearing(2);
  // The lake takes the upper part of the clearing, 0.28 ry above centre.
  const Ellipse lake{e.cx - 2, e.cy - e.ry * 0.28f, e.rx * 0.78f, e.ry * 0.5f};
  for (int y = static_cast<int>(lake.cy - lake.ry - 2); y <= static_cast<int>(lake.cy + lake.ry + 2); ++y)
    for (int x = static_cast<int>(lake.cx - lake.rx - 2); x <= static_cast<int>(lake.cx + lake.rx + 2); ++x) {
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      const float dx = (fx - lake.cx) / lake.rx, dy = (fy - lake.cy) / lake.ry;
      const float d = std::sqrt(dx * dx + dy * dy) + 0.15f * (ValueNoise(fx / 6.0f, fy / 6.0f, 651u) - 0.5f);
      if (d > 1.0f) continue;
      // The mix factor rises toward the centre and toward the bottom. At the centre row with d 0
      // it is 0.7 + 0.15 = 0.85.
      Colour c = Mix(p.waterLight, p.water, Smoothstep(0.0f, 0.9f, 1.0f - d) * 0.7f + 0.3f * (fy - lake.cy + lake.ry) / (2 * lake.ry));
      if (!p.winter && std::sin(fy * 1.6f + std::sin(fx * 0.3f) * 2.0f) > 0.92f) c = Lighten(c, 28);
      if (p.winter && HashUnit(x / 3, y / 2, 652u) > 0.8f) c = Mix(c, Rgbf(250, 252, 255), 0.6f);
      // The outer tenth of the radius is blended at 0.6 to soften the shore.
      Blend(s, x, y, c, d > 0.9f ? 0.6f : 1.0f);
    }
  Rng rng(653);
  for (int k = 0; k < 14; ++k) {
    // Angles from 2.2 to 4.6 rad give negative cosines, so the reeds line the left shore from
    // lower left to upper left.
    const float a = static_cast<float>(rng.Range(2.2, 4.6));
    const float x = lake.cx + lake.rx * std::cos(a), y = lake.cy + lake.ry * std::sin(a) * 1.05f;
    Stroke(s, x, y, x + static_cast<float>(rng.Range(-1, 1)), y - 3.0f, 1.0f, p.winter ? Rgbf(150, 130, 96) : Rgbf(74, 104, 40));
  }
  // A trap house stands just below the lake's bottom edge.
  PaintTrapHouse(s, p, lake.cx + lake.rx * 0.8f, lake.cy + lake.ry + 5);
}

// Field 4, the high tower: its platform seen from above and its long shadow.
void PaintTowerField(Surface& s, const MapPalette& p) {
  const Ellipse e = Clearing(3);
  const float tx = e.cx - 6, ty = e.cy - e.ry * 0.45f;
  // Forty faint discs along 34 px of the shadow direction build up the long shadow. In summer it
  // ends 18.7 px right and 18.7 px down.
  for (int k = 0; k < 40; ++k) {
    const float t = static_cast<float>(k) / 40.0f;
    FillEllipse(s, tx + 3 + t * 34.0f * p.shadowDx, ty + 3 + t * 34.0f * p.shadowDy, 3.0f, 3.0f, p.shadow, 0.08f);
  }
  // The dark 11 x 11 frame is overpainted by a 9 x 9 deck, leaving a 1 px rim.
  FillRect(s, plat::Rect{static_cast<int>(tx) - 5, static_cast<int>(ty) - 5, 11, 11}, Rgbf(70, 50, 32));
  FillRect(s, plat::Rect{static_cast<int>(tx) - 4, static_cast<int>(ty) - 4, 9, 9}, Rgbf(150, 110, 70));
  // Plank lines every 2 px across the deck.
  for (int k = -4; k <= 4; k += 2)
    Stroke(s, tx + static_cast<float>(k), ty - 4, tx + static_cast<float>(k), ty + 4, 0.6f, Rgbf(110, 80, 50));
  if (p.winter) FillRect(s, plat::Rect{static_cast<int>(tx) - 4, static_cast<int>(ty) - 4, 9, 3}, Rgbf(246, 248, 252));
  PaintTrapHouse(s, p, e.cx + 16, e.cy - 4);
}

// Field 5, the wooded dell: a hollow with a stream winding through.
void PaintDell(Surface& s, const MapPalette& p) {
  const Ellipse e = Clearing(4);
  for (int y = static_cast<int>(e.cy - e.ry); y <= static_cast<int>(e.cy + e.ry); ++y)
    for (int x = static_cast<int>(e.cx - e.rx); x <= static_cast<int>(e.cx + e.rx); ++x) {
      const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      const float dx = (fx - e.cx) / e.rx, dy = (fy - e.cy) / e.ry;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.0f) continue;
      // Slopes into the hollow: the side away from the light is darker.
      const float slope = Smoothstep(0.45f, 0.95f, d) * (0.5f + 0.5f * (dx * 0.7f + dy * 0.7f));
      ShadePixel(s, x, y, 1.0f - 0.18f * slope);
      // The stream swings 10 px either side of centre with a period of about 69 rows.
      const float stream = std::fabs(fx - (e.cx + 10.0f * std::sin(fy / 11.0f)));
      // The stream stops at 0.97 so it does not cross the rim.
      if (stream < 1.6f && d < 0.97f) Blend(s, x, y, p.winter ? Rgbf(176, 200, 220) : p.water, 0.9f);
    }
  PaintTrapHouse(s, p, e.cx - 22, e.cy - e.ry * 0.35f);
  PaintTrapHouse(s, p, e.cx + 20, e.cy - e.ry * 0.5f);
}

void PaintClubhouse(Surface& s, const MapPalette& p) {
  // A gravel yard, the clubhouse and a flag pole.
  FillEllipse(s, kClubhouse.x + 2, kClubhouse.y + 2, 30, 12, Scale(p.path, 0.95f));
  PaintHut(s, p, kClubhouse.x - 16, kClubhouse.y - 4, 30, 14, Rgbf(150, 70, 50));
  PaintHut(s, p, kClubhouse.x + 14, kClubhouse.y, 10, 9, Rgbf(130, 64, 46));
  // The pole is a 1 px stroke seen from above. Its 9 px shadow follows the palette's offset.
  Stroke(s, kClubhouse.x - 24, kClubhouse.y - 8, kClubhouse.x - 24, kClubhouse.y - 9, 1.5f, Rgbf(230, 230, 230));
  Stroke(s, kClubhouse.x - 24, kClubhouse.y - 9, kClubhouse.x - 24 + 9 * p.shadowDx, kClubhouse.y - 9 + 9 * p.shadowDy,
         0.8f, p.shadow, 0.5f);
  FillRect(s, plat::Rect{static_cast<int>(kClubhouse.x) - 24, static_cast<int>(kClubhouse.y) - 12, 5, 3}, Rgbf(200, 40, 30));
}

}  // namespace

// Season 1 gives winter and any other value gives summer. The returned palettes are constants that
// live for the whole program.
const MapPalette& PaletteOf(int season) { return season == 1 ? kWinter : kSummer; }

void PaintMap(Surface& s, const MapPalette& p, plat::TextRenderer& text,
              const std::array<const plat::Surface*, 5>& fields) {
  // Order matters: each call blends over what earlier calls painted.
  PaintFarmland(s, p);
  std::vector<std::vector<Pt>> paths;
  // The paths are computed once and used both for drawing and for keeping trees off them.
  for (int i = 0; i < 5; ++i) paths.push_back(PathTo(i));
  PaintPaths(s, p, paths);
  for (int i = 0; i < 5; ++i) PaintClearing(s, p, i, fields[static_cast<std::size_t>(i)]);
  // true only when every entry is null, as with the default {}. A single supplied picture turns
  // off all the painted scenes, including the ride.
  const bool painted = std::all_of(fields.begin(), fields.end(), [](const Surface* f) { return f == nullptr; });
  if (painted) {
    PaintMeadow(s, p);
    PaintLake(s, p);
    PaintTowerField(s, p);
    PaintDell(s, p);
  }
  // Trees come after the scenes but before the ride, which blends tree colours into its own
  // clearing. Stands come after the ride, so nothing covers them.
  for (const TreeSpot& t : PlaceTrees(p, paths)) PaintCrown(s, p, t.x, t.y, t.r, t.kind, t.seed);
  if (painted) PaintRide(s, p);
  for (int i = 0; i < 5; ++i) PaintStand(s, p, text, i);
  PaintClubhouse(s, p);
}

}  // namespace art::screen
