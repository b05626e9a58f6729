/*
 * Paints trees and woodland: broadleaf crowns built from shaded balls, firs built as tiers of
 * drooping branches, and bare oaks and birches grown by recursive branching, together with their
 * ground shadows and the dark understorey of a wood. TreeLine only builds Tree records; PaintTrees
 * sorts them by their foot so the higher, farther trees paint first, and PaintTree dispatches on
 * kind. Every random choice for a tree comes from its own seed, so the same list repaints the
 * same. Shadows and the wood mass are painted under the trees, so callers put them down first.
 */
#include <algorithm>
#include <cmath>

#include "art/land_scene.h"

namespace art::land {

namespace {

// Sizes the fixed blob array in PaintCrown; the blob count is clamped to it.
constexpr int kMaxBlobs = 16;

struct Blob {
  float x, y, r;
};

// Haze 0 keeps the colour; haze 1 gives the palette's haze colour.
Rgb Hazed(const Palette& p, Rgb c, float haze) { return Mix(c, p.haze, haze); }

// A leafy crown: a cluster of shaded balls with a ragged, leafy edge.
void PaintCrown(Canvas& c, const Palette& p, const Light& l, float cx, float cy, float rx, float ry,
                float haze, std::uint32_t seed) {
  Rng rng(seed);
  Blob blobs[kMaxBlobs];
  const float rmin = std::min(rx, ry);
  // Larger crowns get more balls: a smaller radius of 45 gives 6 + 5 = 11, never more than 16.
  const int n = std::min(kMaxBlobs, 6 + static_cast<int>(rmin / 9.0f));
  for (int i = 0; i < n; ++i) {
    // The square root of a uniform draw spreads the centres evenly over the disc instead of
    // crowding them at the middle.
    const float a = rng.Range(0, 6.2832f), d = std::sqrt(rng.Next()) * 0.74f;
    const float r = rmin * rng.Range(0.36f, 0.56f);
    // Offsets are pulled in by half a ball radius so the balls stay near the crown's ellipse.
    blobs[i] = {cx + std::cos(a) * d * (rx - r * 0.5f), cy + std::sin(a) * d * (ry - r * 0.5f), r};
  }
  // Oak, beech and ash differ a little in their greens.
  const float hue = rng.Range(-1, 1);
  // One hue shift is drawn per crown and applied to both greens, so the whole crown shares one
  // tint.
  const Rgb dark = Add(p.leafDark, Rgb{hue * 4, hue * 3, -hue * 2});
  const Rgb lit = Add(p.leafLit, Rgb{hue * 14, hue * 10, -hue * 6});
  const float lx = l.side * 0.66f, ly = -0.52f, lz = 0.54f;
  // The leaf noise scale grows with the crown but never drops below 2.2 px, so small crowns stay
  // legible.
  const float grain = std::max(2.2f, rmin / 7.0f);
  const float ragged = std::max(1.6f, rmin * 0.16f);
  PaintBox(c, static_cast<int>(cx - rx - 4), static_cast<int>(cy - ry - 4),
           static_cast<int>(cx + rx + 5), static_cast<int>(cy + ry + 5), [&](int x, int y, Rgb& out) {
             const float fx = static_cast<float>(x), fy = static_cast<float>(y);
             // Pixels outside the ellipse enlarged by the ragged margin plus 2 px are rejected
             // before the per-ball loop.
             const float ex = (fx - cx) / (rx + ragged + 2), ey = (fy - cy) / (ry + ragged + 2);
             if (ex * ex + ey * ey > 1) return 0.0f;
             // Soft union of the balls: the normal blends across their seams.
             float best = -1e9f, wsum = 0, nxs = 0, nys = 0;
             for (int i = 0; i < n; ++i) {
               const float dx = fx - blobs[i].x, dy = fy - blobs[i].y;
               const float v = blobs[i].r - std::sqrt(dx * dx + dy * dy);
               best = std::max(best, v);
               // The exponent is clamped to ±20 so exp neither overflows nor vanishes, which keeps
               // wsum positive for the divisions below.
               const float wgt = std::exp(std::clamp(v / (blobs[i].r * 0.25f), -20.0f, 20.0f));
               wsum += wgt;
               nxs += wgt * dx / blobs[i].r;
               nys += wgt * dy / blobs[i].r;
             }
             const float leaf = Fbm(fx / grain, fy / grain, seed, grain > 6 ? 4 : 3);
             // Leaf noise moves the edge in or out by up to ragged px; the +0.5 makes a pixel on
             // the rim half covered when the noise is neutral.
             const float cover = Clamp01(best + (leaf - 0.5f) * 2 * ragged + 0.5f);
             if (cover <= 0) return 0.0f;
             const float nx = nxs / wsum, ny = nys / wsum;
             const float nz = std::sqrt(std::max(0.0f, 1 - nx * nx - ny * ny));
             float lam = Clamp01(nx * lx + ny * ly + nz * lz);
             // Higher parts of the crown get a little extra light, and leaf noise adds dappling.
             lam += (cy - fy) / ry * 0.12f + (leaf - 0.5f) * 0.9f;
             lam = Clamp01(lam);
             // Squaring lam deepens the shadowed side while leaving the lit side near full.
             out = Hazed(p, Mix(dark, lit, lam * lam), haze);
             return cover;
           });
}

// A fir: tiers of drooping branches, each a little uneven, darkest green,
// snow lying on their upper sides in winter.
void PaintFir(Canvas& c, const Palette& p, const Light& l, const Tree& t) {
  constexpr int kMaxTiers = 28;
  Rng rng(t.seed);
  const float top = t.base - t.height, half = t.width * 0.5f;
  // One extra tier per 40 px of height: a fir 400 px tall gets 16 tiers, never more than 28.
  const int tiers = std::min(kMaxTiers, 6 + static_cast<int>(t.height / 40.0f));
  float edge[kMaxTiers + 1], reachL[kMaxTiers], reachR[kMaxTiers];
  // Tiers are shorter near the tip; each reaches out a different way.
  for (int k = 0; k <= tiers; ++k) {
    const float u = static_cast<float>(k) / static_cast<float>(tiers);
    const float jitter = 0.3f * 0.92f / static_cast<float>(tiers);
    // edge[k] is the depth of tier boundary k below the tip as a share of the height; u(0.7 +
    // 0.3u) makes the upper tiers shorter. With 10 tiers, k 5 gives 0.5 × 0.85 × 0.92 ≈ 0.39. The
    // end points get no jitter, so the foliage always spans 0 to 0.92.
    edge[k] = u * (0.7f + 0.3f * u) * 0.92f + (k > 0 && k < tiers ? rng.Range(-jitter, jitter) : 0.0f);
  }
  for (int k = 0; k < tiers; ++k) {
    reachL[k] = rng.Range(0.75f, 1.12f);
    reachR[k] = rng.Range(0.75f, 1.12f);
  }
  // A fixed hash cell per seed gives each fir a slight shear of at most ±0.02.
  const float lean = (HashUnit(3, 3, t.seed) - 0.5f) * 0.04f;
  // Only the bottom fifth of the trunk is drawn; the foliage covers the rest.
  ShadedCapsule(c, t.x, t.base, t.x, t.base - t.height * 0.2f, t.width * 0.05f + 0.6f,
                t.width * 0.04f + 0.4f, Hazed(p, p.bark, t.haze), Hazed(p, p.barkLit, t.haze));
  PaintBox(c, static_cast<int>(t.x - half * 1.2f - 3), static_cast<int>(top - 2),
           static_cast<int>(t.x + half * 1.2f + 4), static_cast<int>(t.base - t.height * 0.06f),
           [&](int x, int y, Rgb& out) {
             const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
             const float v = (fy - top) / t.height;  // 0 at the tip
             if (v < 0 || v > 0.92f) return 0.0f;
             int k = 0;
             while (k < tiers - 1 && v > edge[k + 1]) ++k;
             // local runs from 0 at the top of the tier to 1 at its bottom; the floor on the
             // divisor guards against tiers of zero height.
             const float local = (v - edge[k]) / std::max(edge[k + 1] - edge[k], 1e-4f);
             // dx is measured from the sheared axis, so the whole outline leans with the tree.
             const float dx = fx - t.x - lean * (fy - t.base);
             const float reach = dx < 0 ? reachL[k] : reachR[k];
             // Branch tips hang ragged under each tier.
             const float tips = ValueNoise(fx / 1.8f, static_cast<float>(k) * 7.0f, t.seed) - 0.5f;
             // Tier width grows down the tree with edge[k+1], and within a tier from 12 percent at
             // its top to full width at its bottom, which gives the sawtooth of drooping branches;
             // the noise on the tips grows towards the bottom of each tier.
             const float w = half * (0.05f + 0.95f * edge[k + 1]) * reach *
                                 (0.12f + 0.88f * local) +
                             tips * (1.5f + half * 0.3f) * local;
             const float cover = Clamp01(w - std::fabs(dx) + 0.5f);
             if (cover <= 0) return 0.0f;
             // across is positive on the sun's side of the trunk and negative on the far side.
             const float across = dx / std::max(w, 1.0f) * l.side;
             const float needles = ValueNoise(fx / 1.4f, fy / 1.4f, t.seed + 9);
             Rgb col = Mix(p.leafDark, p.leafLit,
                           Clamp01(0.2f + across * 0.4f + (1 - local) * 0.25f + (needles - 0.5f) * 0.4f));
             if (p.winter) {
               const float n = Fbm(fx / 2.5f, fy / 1.8f, t.seed + 5, 2);
               const float snowy = (1 - local) * 1.2f + (std::fabs(dx) / std::max(w, 1.0f)) * 0.3f;
               // Snow appears mostly on the upper part of each tier and towards its outer ends,
               // with noise breaking it into clumps.
               if (n + snowy * 0.45f > 1.02f) {
                 const Rgb snow = Mix(p.groundAlt, p.groundNear, Clamp01(0.45f + across * 0.6f));
                 col = Mix(col, snow, 0.9f);
               }
             }
             out = Hazed(p, col, t.haze);
             return cover;
           });
}

// Recursive bare branches; each level thinner, shorter and more spread.
void Branch(Canvas& c, const Palette& p, const Light& l, float x, float y, float angle, float len,
            float r, int depth, Rng& rng, float haze, bool birch) {
  // An angle of 0 points straight up, and positive angles lean right.
  const float x1 = x + std::sin(angle) * len, y1 = y - std::cos(angle) * len;
  // Birch limbs are white only where they are thick; twigs are purple-brown.
  const bool white = birch && r > 1.6f;
  const Rgb dark = Hazed(p, white ? Rgb{150, 150, 160} : (birch ? Rgb{70, 54, 58} : p.bark), haze);
  const Rgb lit = Hazed(p, white ? Rgb{236, 232, 226} : (birch ? Rgb{128, 100, 100} : p.barkLit), haze);
  // The lit and dark colours swap with the sun's side, so the lit face of every limb faces the
  // sun.
  if (l.side < 0) {
    ShadedCapsule(c, x, y, x1, y1, r, r * 0.72f, lit, dark);
  } else {
    ShadedCapsule(c, x, y, x1, y1, r, r * 0.72f, dark, lit);
  }
  // The random draw happens only after the winter and thickness tests pass, so the same seed gives
  // different branching in summer and winter.
  if (p.winter && r > 1.3f && std::fabs(angle) > 0.5f && rng.Next() < 0.6f) {
    // Snow lying along the upper side of the limb.
    Capsule(c, x, y - r * 0.8f, x1, y1 - r * 0.6f, r * 0.55f, r * 0.4f,
            Hazed(p, p.groundNear, haze * 0.7f), 0.9f);
  }
  // Each level multiplies the radius by 0.64: a limb of radius 1.0 draws 1.0, 0.64, 0.41 and 0.26,
  // then stops at 0.26 because it is under 0.28.
  if (depth <= 0 || r < 0.28f) return;
  const int kids = rng.Next() < 0.3f ? 3 : 2;
  for (int k = 0; k < kids; ++k) {
    // The first child bends left and the second right; a third bends right by only a fifth as
    // much, so it carries on almost straight.
    const float spread = rng.Range(0.28f, 0.62f) * (k == 0 ? -1.0f : 1.0f) * (k == 2 ? 0.2f : 1.0f);
    // Limbs curve up towards the light and away from the trunk line.
    const float a = angle * 0.85f + spread + (birch ? 0.0f : angle * 0.1f);
    Branch(c, p, l, x1, y1, a, len * rng.Range(0.62f, 0.8f), r * 0.64f, depth - 1, rng, haze, birch);
  }
}

// The haze of fine twigs round a bare crown, too fine to draw one by one.
void PaintTwigs(Canvas& c, const Palette& p, float cx, float cy, float rx, float ry, float haze,
                std::uint32_t seed) {
  const Rgb twig = Hazed(p, Rgb{112, 92, 100}, haze);
  PaintBox(c, static_cast<int>(cx - rx), static_cast<int>(cy - ry), static_cast<int>(cx + rx),
           static_cast<int>(cy + ry), [&](int x, int y, Rgb& out) {
             const float fx = static_cast<float>(x), fy = static_cast<float>(y);
             const float u = (fx - cx) / rx, v = (fy - cy) / ry;
             const float d = u * u + v * v;
             if (d >= 1) return 0.0f;
             const float n = Fbm(fx / 3.0f, fy / 6.0f, seed, 3);
             out = twig;
             // Opacity peaks at 0.5 in the middle and fades to the rim, and noise below 0.3 leaves
             // gaps.
             return (1 - d) * Clamp01((n - 0.3f) * 1.6f) * 0.5f;
           });
}

void PaintBare(Canvas& c, const Palette& p, const Light& l, const Tree& t, bool birch) {
  Rng rng(t.seed);
  const float trunkR = birch ? t.width * 0.024f + 0.5f : t.width * 0.03f + 0.6f;
  // Big trees branch more times before their twigs get too fine to draw.
  const int depth = 4 + static_cast<int>(std::log2(std::max(1.0f, t.height / 60.0f)));
  const float crownY = t.base - t.height * 0.6f;
  // The twig haze goes down first, so the trunk and limbs lie over it.
  PaintTwigs(c, p, t.x, crownY, t.width * 0.55f, t.height * 0.45f, t.haze, t.seed);
  const float lean = rng.Range(-0.08f, 0.08f);
  // The trunk, then limbs leaving it at intervals up its upper part.
  const float topX = t.x + std::sin(lean) * t.height, topY = t.base - t.height * 0.96f;
  const Rgb dark = Hazed(p, birch ? Rgb{150, 150, 162} : p.bark, t.haze);
  const Rgb lit = Hazed(p, birch ? Rgb{238, 234, 228} : p.barkLit, t.haze);
  ShadedCapsule(c, t.x, t.base, topX, topY, trunkR, trunkR * 0.25f, l.side < 0 ? lit : dark,
                l.side < 0 ? dark : lit);
  if (birch) {
    // Black lenticels and the dark foot of a birch.
    for (int k = 0; k < static_cast<int>(t.height / 9); ++k) {
      const float v = rng.Range(0.05f, 0.8f);
      const float bx = t.x + (topX - t.x) * v, by = t.base + (topY - t.base) * v;
      Capsule(c, bx - trunkR * 0.8f, by, bx + trunkR * rng.Range(-0.2f, 0.8f), by + 0.4f,
              std::max(0.45f, trunkR * 0.25f), 0.4f, Hazed(p, Rgb{36, 32, 34}, t.haze), 0.85f);
    }
    Capsule(c, t.x, t.base, t.x, t.base - t.height * 0.08f, trunkR * 1.05f, trunkR * 0.9f,
            Hazed(p, Rgb{44, 38, 38}, t.haze), 0.9f);
  }
  const int limbs = birch ? 6 : 5;
  for (int k = 0; k < limbs; ++k) {
    // Limbs are spaced evenly from 35 percent of the way up; with 5 limbs the last sits at 0.35 +
    // 0.48 = 0.83.
    const float v = 0.35f + 0.6f * static_cast<float>(k) / static_cast<float>(limbs);
    const float bx = t.x + (topX - t.x) * v, by = t.base + (topY - t.base) * v;
    const float side = (k % 2 == 0 ? -1.0f : 1.0f);
    // Limbs alternate sides and stand more upright the higher they leave the trunk.
    const float a = side * rng.Range(birch ? 0.35f : 0.6f, birch ? 0.8f : 1.1f) * (1.1f - v * 0.5f);
    Branch(c, p, l, bx, by, a, t.height * rng.Range(0.18f, 0.3f) * (1.2f - v * 0.6f),
           trunkR * (birch ? 0.5f : 0.6f), birch ? depth - 1 : depth, rng, t.haze, birch);
  }
}

void PaintBroadleaf(Canvas& c, const Palette& p, const Light& l, const Tree& t) {
  const float crownH = t.height * t.crown;
  // The crown fills the top share of the height given by crown, and cy is its middle.
  const float cy = t.base - t.height + crownH * 0.5f;
  const float trunkR = t.width * 0.032f + 0.5f;
  // Trunks stand in the crown's shade, so they are darker than open bark.
  const Rgb dark = Hazed(p, Mix(p.bark, p.leafDark, 0.3f), t.haze);
  const Rgb lit = Hazed(p, Mix(p.barkLit, p.leafDark, 0.35f), t.haze);
  ShadedCapsule(c, t.x, t.base, t.x, cy, trunkR, trunkR * 0.6f, l.side < 0 ? lit : dark,
                l.side < 0 ? dark : lit);
  PaintCrown(c, p, l, t.x, cy, t.width * 0.5f, crownH * 0.5f, t.haze, t.seed);
}

}  // namespace

void PaintTree(Canvas& c, const Palette& p, const Light& l, const Tree& t) {
  switch (t.kind) {
    case TreeKind::Broadleaf: PaintBroadleaf(c, p, l, t); break;
    case TreeKind::Fir: PaintFir(c, p, l, t); break;
    case TreeKind::Birch: PaintBare(c, p, l, t, true); break;
    case TreeKind::BareOak: PaintBare(c, p, l, t, false); break;
  }
}

void PaintTreeShadows(Canvas& c, const Palette& p, const Light& l, const std::vector<Tree>& trees) {
  for (const Tree& t : trees) {
    // Shadows fade with haze, from 0.42 at haze 0; trees at haze 0.95 or more cast none.
    const float a = 0.42f * (1 - t.haze);
    if (a <= 0.02f) continue;
    if (!p.winter) {
      FillEllipse(c, t.x - l.side * t.width * 0.3f, t.base + 1, t.width * 0.55f,
                  std::max(1.5f, t.width * 0.08f), p.shadow, a, 3);
      continue;
    }
    // A low sun throws long shadows across the snow, away from it and a
    // little towards the viewer.
    const float len = t.height * 2.6f, dx = -l.side * len, dy = t.height * 0.22f;
    const float w0 = std::max(1.0f, t.width * 0.06f), w1 = t.width * 0.32f;
    // A quadrilateral narrow at the foot that widens to w1 on each side at its far end.
    const float xs[4] = {t.x - w0, t.x + w0, t.x + dx + w1, t.x + dx - w1};
    const float ys[4] = {t.base, t.base + 1.5f, t.base + dy + w1 * 0.18f, t.base + dy - w1 * 0.12f};
    FillPolygon(c, xs, ys, 4, p.shadow, a * 0.8f);
  }
}

std::vector<Tree> TreeLine(const Profile& base, float x0, float x1, float height, float haze,
                           bool winter, std::uint32_t seed) {
  std::vector<Tree> trees;
  Rng rng(seed);
  // The profile gives one ground row per canvas column; x is clamped to it, so trees past either
  // end stand on the edge value.
  const int w = static_cast<int>(base.size());
  // Three ranks of trees, the back ones smaller, higher and hazier, packed so
  // their crowns run together into one canopy.
  for (int row = 0; row < 3; ++row) {
    // back is 2 for the first rank and 0 for the last; back ranks stand higher by 5 percent of the
    // height per step, so sorting by base paints them first.
    const float back = static_cast<float>(2 - row);
    const float rowHaze = std::min(1.0f, haze + back * 0.08f);
    const float rowScale = 0.8f + 0.1f * static_cast<float>(row);
    // The start is moved back up to half a height, so a crown can already overlap x0.
    float x = x0 - rng.Range(0, height * 0.5f);
    while (x < x1 + height * 0.2f) {
      Tree t;
      // About one tree in eight is an emergent, 30 percent taller.
      const float emergent = rng.Next() < 0.12f ? 1.3f : 1.0f;
      const float h = height * rowScale * rng.Range(0.75f, 1.2f) * emergent;
      const int xi = std::clamp(static_cast<int>(x), 0, w - 1);
      t.x = x;
      t.base = base[static_cast<std::size_t>(xi)] - back * height * 0.05f;
      t.height = h;
      t.haze = rowHaze;
      t.crown = 0.93f;
      // Each seed mixes the scene seed with the tree's index in the list, so every tree differs.
      t.seed = seed * 977u + static_cast<std::uint32_t>(trees.size()) * 131u + 1;
      if (winter) {
        const float r = rng.Next();
        t.kind = r < 0.45f ? TreeKind::Fir : (r < 0.75f ? TreeKind::Birch : TreeKind::BareOak);
        t.width = h * (t.kind == TreeKind::Fir ? rng.Range(0.34f, 0.46f) : rng.Range(0.55f, 0.8f));
      } else {
        t.kind = TreeKind::Broadleaf;
        t.width = h * rng.Range(0.7f, 1.0f);
      }
      trees.push_back(t);
      // The step is 30 to 55 percent of the width, so neighbouring crowns always overlap.
      x += t.width * rng.Range(0.3f, 0.55f);
    }
  }
  return trees;
}

void PaintWoodMass(Canvas& c, const Palette& p, const Profile& base, float x0, float x1,
                   float height, float haze, std::uint32_t seed) {
  const Rgb deep = p.winter ? Rgb{82, 72, 84} : Mix(p.leafDark, Rgb{0, 0, 0}, 0.35f);
  const Rgb trunk = p.winter ? Rgb{128, 118, 124} : p.bark;
  const int w = static_cast<int>(base.size());
  // Columns are clipped to both [x0, x1) and the profile's width.
  for (int x = std::max(0, static_cast<int>(x0)); x < std::min(w, static_cast<int>(x1)); ++x) {
    const float fx = static_cast<float>(x);
    const float b = base[static_cast<std::size_t>(x)];
    // The top of the mass undulates with 1-D noise along x.
    const float top = b - height * (0.55f + 0.3f * Fbm1(fx / 30.0f, seed, 3));
    for (int y = std::max(0, static_cast<int>(top)); y < std::min(c.Height(), static_cast<int>(b) + 1);
         ++y) {
      const float fy = static_cast<float>(y);
      const float stem = ValueNoise(fx / 1.6f, fy / 40.0f, seed + 3);
      // Only where the stem noise rises above 0.8 do pale trunks show, and never more than 35
      // percent towards the trunk colour.
      Rgb col = Mix(deep, trunk, Clamp01((stem - 0.8f) * 4) * 0.35f);
      col = Mix(col, p.haze, haze);
      // The last factor fades the row that lies one pixel below the ground line.
      c.Blend(x, y, col, Under(top, y) * Clamp01(b + 1 - fy));
    }
  }
}

void PaintTrees(Canvas& c, const Palette& p, const Light& l, std::vector<Tree> trees) {
  // Ascending base puts smaller y, the farther trees, first; the stable sort keeps list order for
  // equal bases. The list is taken by value, so the caller's vector is not reordered.
  std::stable_sort(trees.begin(), trees.end(),
                   [](const Tree& a, const Tree& b) { return a.base < b.base; });
  for (const Tree& t : trees) PaintTree(c, p, l, t);
}

}  // namespace art::land
