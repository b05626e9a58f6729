#include <algorithm>
#include <cmath>

#include "art/land_scene.h"

namespace art::land {

namespace {

void Rect(Canvas& c, float x0, float y0, float x1, float y1, Rgb col, float alpha = 1) {
  const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
  FillPolygon(c, xs, ys, 4, col, alpha);
}

// Weathered boards: a face of vertical planks between two corners.
void Boards(Canvas& c, float x0, float y0, float x1, float y1, Rgb col, float plank,
            std::uint32_t seed) {
  Rect(c, x0, y0, x1, y1, col);
  PaintBox(c, static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 + 1),
           static_cast<int>(y1 + 1), [&](int x, int y, Rgb& out) {
             const float fx = static_cast<float>(x), fy = static_cast<float>(y);
             if (fx < x0 || fx >= x1 || fy < y0 || fy >= y1) return 0.0f;
             const float k = (fx - x0) / plank;
             const float seam = k - std::floor(k);
             const float grain = ValueNoise(fx / 1.5f, fy / 9.0f, seed);
             out = Scale(col, seam < 0.18f ? 0.62f : 0.9f + grain * 0.22f);
             return 1.0f;
           });
}

}  // namespace

void PaintTrapHouse(Canvas& c, const Palette& p, const Light& l, float x, float y, float scale,
                    bool rabbit, float dir, std::uint32_t seed) {
  const float s = scale;
  const float w = 30 * s, h = 15 * s, depth = 9 * s, roofH = 6 * s;
  // Where the house stands: a clay leaves over the front of the roof; a
  // rabbit runs out of the hatch at ground level.
  const float cx = rabbit ? x + 5 - dir * w * 0.45f : x + 8;
  const float bottom = rabbit ? y + 10 : y + 5 + roofH + h;
  const float top = bottom - h;
  const float x0 = cx - w * 0.5f, x1 = cx + w * 0.5f;
  const bool sunLeft = l.side < 0;
  // Shadow on the ground, thrown away from the sun.
  FillEllipse(c, cx - l.side * w * 0.35f, bottom + 1, w * 0.75f, 3 * s, p.shadow, 0.5f, 2 * s);
  // The side wall seen beyond the front, on the sunny or shady side.
  const float sx = sunLeft ? x0 : x1, sd = sunLeft ? -depth : depth;
  {
    const float xs[4] = {sx, sx + sd * 0.6f, sx + sd * 0.6f, sx};
    const float ys[4] = {top, top - depth * 0.35f, bottom - depth * 0.35f, bottom};
    FillPolygon(c, xs, ys, 4, Scale(p.woodLit, 0.95f));
  }
  Boards(c, x0, top, x1, bottom, p.wood, 4 * s, seed);
  // The throwing hatch: a dark slot (at the foot, on the running side, for a rabbit).
  if (rabbit) {
    const float hx = dir > 0 ? x1 - 8 * s : x0 + 1 * s;
    Rect(c, hx, bottom - 6 * s, hx + 7 * s, bottom - 0.5f, Rgb{14, 12, 10});
  } else {
    Rect(c, cx - 8 * s, top + 2 * s, cx + 8 * s, top + 5 * s, Rgb{14, 12, 10});
  }
  // A shallow roof with an overhang; snow on it in winter.
  const float ov = 3 * s;
  const float xs[4] = {x0 - ov, cx, x1 + ov, x0 - ov};
  const float ys[4] = {top + 0.5f, top - roofH, top + 0.5f, top + 0.5f};
  FillPolygon(c, xs, ys, 3, p.roof);
  const float litX0 = sunLeft ? x0 - ov : cx, litX1 = sunLeft ? cx : x1 + ov;
  const float lxs[3] = {litX0, litX1, sunLeft ? cx : x1 + ov};
  const float lys[3] = {sunLeft ? top + 0.5f : top - roofH, sunLeft ? top - roofH : top + 0.5f,
                        top + 0.5f};
  FillPolygon(c, lxs, lys, 3, p.roofLit, p.winter ? 1.0f : 0.55f);
  Capsule(c, x0 - ov, top + 0.5f, x1 + ov, top + 0.5f, 0.6f * s, 0.6f * s, Scale(p.roof, 0.5f));
  // A white number board on the front, so the house reads at a glance.
  Rect(c, x1 - 7 * s, top + 7 * s, x1 - 3 * s, top + 11 * s, Rgb{236, 232, 220});
}

void PaintHide(Canvas& c, const Palette& p, const Light& l, float x, float y, float scale,
               std::uint32_t seed) {
  Rng rng(seed);
  const float s = scale;
  const float cx = x + 8, top = y + 6, bottom = y + 6 + 16 * s, half = 18 * s;
  FillEllipse(c, cx - l.side * half * 0.3f, bottom, half * 1.2f, 3 * s, p.shadow, 0.5f, 2 * s);
  // Poles, then brushwood and net hung between them.
  Capsule(c, cx - half, bottom, cx - half, top - 3 * s, 1.0f * s, 0.8f * s, p.wood);
  Capsule(c, cx + half, bottom, cx + half, top - 3 * s, 1.0f * s, 0.8f * s, p.wood);
  const Rgb net = p.winter ? Rgb{112, 104, 92} : Rgb{86, 84, 50};
  Rect(c, cx - half, top, cx + half, bottom, Scale(net, 0.7f));
  const int sticks = static_cast<int>(40 * s);
  for (int i = 0; i < sticks; ++i) {
    const float sx = cx + rng.Range(-half, half);
    const float st = top + rng.Range(-4, 3) * s;
    const Rgb col = Mix(p.straw, p.strawLit, rng.Next());
    Capsule(c, sx, bottom, sx + rng.Range(-3, 3) * s, st, 0.7f * s, 0.3f * s,
            p.winter ? Mix(col, Rgb{90, 80, 80}, 0.4f) : col, 0.9f);
  }
  if (p.winter) {
    Capsule(c, cx - half, top - 1, cx + half, top - 1, 1.6f * s, 1.6f * s, p.groundNear, 0.9f);
  }
  // A dark gap for the trap's arm.
  Rect(c, cx - 5 * s, top + 2 * s, cx + 5 * s, top + 5 * s, Rgb{16, 14, 12});
}

void PaintBale(Canvas& c, const Palette& p, const Light& l, float x, float base, float r,
               std::uint32_t seed) {
  const float len = r * 1.3f;
  const float faceX = x - l.side * len * 0.5f;  // the round face turned to the sun
  const float bodyX = x + l.side * len * 0.5f;
  const float cy = base - r;
  FillEllipse(c, x - l.side * r * 0.8f, base, len + r * 0.6f, r * 0.18f, p.shadow, 0.5f, 3);
  // Body of rolled straw, lit on top.
  PaintBox(c, static_cast<int>(std::min(faceX, bodyX) - 1), static_cast<int>(cy - r - 1),
           static_cast<int>(std::max(faceX, bodyX) + r + 2), static_cast<int>(base + 1),
           [&](int px, int py, Rgb& out) {
             const float fx = static_cast<float>(px) + 0.5f, fy = static_cast<float>(py) + 0.5f;
             const float lo = std::min(faceX, bodyX), hi = std::max(faceX, bodyX);
             const float v = (fy - cy) / r;
             if (v < -1 || v > 1) return 0.0f;
             // The far end is a half ellipse as well.
             const float bulge = r * 0.75f * std::sqrt(std::max(0.0f, 1 - v * v));
             const bool inside = l.side < 0 ? (fx >= lo && fx <= hi + bulge) : (fx >= lo - bulge && fx <= hi);
             if (!inside) return 0.0f;
             const float straw = ValueNoise(fx / 1.2f, fy / 5.0f, seed);
             const float lit = Clamp01(0.85f - v * 0.65f + (straw - 0.5f) * 0.5f);
             out = Mix(p.straw, p.strawLit, lit);
             if (p.winter && v < -0.55f) out = Mix(out, p.groundNear, 0.9f);
             return 1.0f;
           });
  // The round face with its spiral of rolled straw.
  PaintBox(c, static_cast<int>(faceX - r), static_cast<int>(cy - r - 1), static_cast<int>(faceX + r + 1),
           static_cast<int>(base + 1), [&](int px, int py, Rgb& out) {
             const float dx = (static_cast<float>(px) + 0.5f - faceX) / (r * 0.75f);
             const float dy = (static_cast<float>(py) + 0.5f - cy) / r;
             const float d = std::sqrt(dx * dx + dy * dy);
             if (d > 1.0f) return 0.0f;
             const float ang = std::atan2(dy, dx);
             const float ring = std::sin(d * 22.0f + ang * 0.5f);
             out = Mix(Scale(p.straw, 0.95f), p.strawLit, Clamp01(0.55f + ring * 0.22f - dy * 0.25f));
             if (p.winter && dy < -0.7f) out = Mix(out, p.groundNear, 0.85f);
             return Clamp01((1 - d) * r * 0.75f + 0.3f);
           });
}

void PaintTower(Canvas& c, const Palette& p, const Light& l, float x, float base, float top,
                float width) {
  const float wb = width, wt = width * 0.55f;
  const float height = base - top;
  // Timbers are lit on the sun's side.
  const Rgb dark = p.wood, lit = p.woodLit;
  const auto legShade = [&](Rgb d, Rgb li, float x0, float y0, float x1, float y1, float r0, float r1) {
    if (l.side < 0) {
      ShadedCapsule(c, x0, y0, x1, y1, r0, r1, li, d);
    } else {
      ShadedCapsule(c, x0, y0, x1, y1, r0, r1, d, li);
    }
  };
  const float r = std::max(1.2f, width * 0.045f);
  // Four legs seen as two pairs, the far pair darker.
  for (int far = 1; far >= 0; --far) {
    const float k = far ? 0.8f : 1.0f, off = far ? width * 0.1f : 0.0f;
    const Rgb d = Scale(dark, far ? 0.7f : 1.0f), li = Scale(lit, far ? 0.7f : 1.0f);
    legShade(d, li, x - wb * 0.5f * k + off, base - off * 0.3f, x - wt * 0.5f * k + off, top, r, r * 0.8f);
    legShade(d, li, x + wb * 0.5f * k + off, base - off * 0.3f, x + wt * 0.5f * k + off, top, r, r * 0.8f);
  }
  // Cross braces in each storey, and a ladder up the middle.
  const int storeys = std::max(3, static_cast<int>(height / (width * 0.9f)));
  for (int i = 0; i < storeys; ++i) {
    const float v0 = static_cast<float>(i) / static_cast<float>(storeys);
    const float v1 = static_cast<float>(i + 1) / static_cast<float>(storeys);
    const float y0 = base - height * v0, y1 = base - height * v1;
    const float h0 = (wb + (wt - wb) * v0) * 0.5f, h1 = (wb + (wt - wb) * v1) * 0.5f;
    Capsule(c, x - h0, y0, x + h1, y1, r * 0.55f, r * 0.55f, dark);
    Capsule(c, x + h0, y0, x - h1, y1, r * 0.55f, r * 0.55f, dark);
    Capsule(c, x - h1, y1, x + h1, y1, r * 0.6f, r * 0.6f, lit);
  }
  for (float y = base; y > top; y -= width * 0.12f) {
    Capsule(c, x - width * 0.08f, y, x + width * 0.08f, y, 0.5f, 0.5f, Scale(lit, 0.9f), 0.9f);
  }
  Capsule(c, x - width * 0.09f, base, x - width * 0.09f, top, 0.6f, 0.6f, dark);
  Capsule(c, x + width * 0.09f, base, x + width * 0.09f, top, 0.6f, 0.6f, dark);
  // The platform with its rail.
  Rect(c, x - wt * 0.75f, top - 2, x + wt * 0.75f, top + 2, Scale(lit, 0.85f));
  for (int k = -2; k <= 2; ++k) {
    const float px = x + wt * 0.36f * static_cast<float>(k);
    Capsule(c, px, top, px, top - width * 0.22f, 0.7f, 0.7f, dark);
  }
  Capsule(c, x - wt * 0.75f, top - width * 0.22f, x + wt * 0.75f, top - width * 0.22f, 0.8f, 0.8f, lit);
}

void PaintFence(Canvas& c, const Palette& p, const Light& l, float x0, float y0, float x1, float y1,
                float postH, float farScale, int posts) {
  (void)l;
  float px = 0, py = 0, ph = 0;
  for (int i = 0; i < posts; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(std::max(posts - 1, 1));
    // Posts bunch up towards the far end as they recede.
    const float e = t * (0.55f + 0.45f * t);
    const float x = x0 + (x1 - x0) * e, y = y0 + (y1 - y0) * e;
    const float h = postH * (1 + (farScale - 1) * e);
    Capsule(c, x, y, x, y - h, std::max(0.6f, h * 0.07f), std::max(0.5f, h * 0.06f), p.wood);
    if (p.winter) FillEllipse(c, x, y - h, std::max(1.0f, h * 0.08f), std::max(0.8f, h * 0.04f), p.groundNear);
    if (i > 0) {
      for (float k : {0.45f, 0.85f}) {
        Capsule(c, px, py - ph * k, x, y - h * k, std::max(0.5f, ph * 0.04f), std::max(0.5f, h * 0.04f),
                p.woodLit, 0.95f);
      }
    }
    px = x;
    py = y;
    ph = h;
  }
}

}  // namespace art::land
