/*
 * Fits a picture to a frame: CoverWindow picks the source rectangle that covers the frame at the
 * crop place, and ResampleWindow scales that window separably. MakeAxis builds per-axis tables of
 * source taps and weights, FilterRow applies the column table to one source row, and
 * ResampleWindow sums filtered rows by the row weights. Shrinking averages by covered area;
 * enlarging blends the two nearest pixel centres. DragCrop turns pointer motion in frame pixels
 * into a new crop place.
 */
#include "editor/picture_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace editor {

namespace {

// One target index's source taps along one axis.
struct Taps {
  // `first` and `count` give a run of consecutive source indices, and `weightAt` gives where their
  // `count` weights start.
  int first = 0;
  int count = 0;
  int weightAt = 0;  // into the table's weights
};

// The weights of all targets lie in one flat vector, each target reaching its own through
// `weightAt`.
struct AxisTable {
  std::vector<Taps> taps;
  std::vector<float> weights;
};

// Weights mapping `n` target px onto [start, start + length) of a source
// axis of `size` px.
AxisTable MakeAxis(int size, double start, double length, int n) {
  AxisTable t;
  t.taps.resize(static_cast<std::size_t>(n));
  const double step = length / n;  // source px per target px
  for (int i = 0; i < n; ++i) {
    Taps& tp = t.taps[static_cast<std::size_t>(i)];
    tp.weightAt = static_cast<int>(t.weights.size());
    if (step >= 1) {  // shrinking: the covered area, partial pixels at the ends
      // Three source px into two: step 1.5, target 0 covers [0, 1.5) with weights 2/3 and 1/3,
      // target 1 covers [1.5, 3) with 1/3 and 2/3; a white middle pixel gives 255/3 = 85 in both.
      const double a = start + i * step, b = a + step;
      const int lo = std::clamp(static_cast<int>(std::floor(a)), 0, size - 1);
      const int hi = std::clamp(static_cast<int>(std::ceil(b)) - 1, lo, size - 1);
      tp.first = lo;
      for (int k = lo; k <= hi; ++k) {
        // Clamping can put a tap outside [a, b); its negative cover becomes weight 0.
        const double cover = std::min<double>(b, k + 1) - std::max<double>(a, k);
        t.weights.push_back(static_cast<float>(std::max(0.0, cover) / step));
      }
      tp.count = hi - lo + 1;
    } else {  // enlarging: the two nearest source px centres
      // Maps the target pixel centre into source coordinates measured from pixel centres. Two px
      // into eight: step 0.25, target 4 gives c = 0.625, weights 0.375 and 0.625.
      const double c = start + (i + 0.5) * step - 0.5;
      const int k0 = static_cast<int>(std::floor(c));
      const float f = static_cast<float>(c - k0);
      tp.first = std::clamp(k0, 0, size - 1);
      const int k1 = std::clamp(k0 + 1, 0, size - 1);
      tp.count = k1 - tp.first + 1;
      // At the edges both taps clamp to one pixel, which then takes the whole weight; target 0
      // above has c = -0.375 and is pure source pixel 0.
      if (tp.count == 1) {
        t.weights.push_back(1.0f);
      } else {
        t.weights.push_back(1.0f - f);
        t.weights.push_back(f);
      }
    }
  }
  return t;
}

}  // namespace

SourceWindow CoverWindow(int srcW, int srcH, int frameW, int frameH, CropPlace place) {
  // The larger ratio makes the window cover the frame. 3200 x 800 into 1600 x 800: scale 1, window
  // 1600 x 800, and place x 0.5 puts it at x = 800.
  const double scale = std::max(static_cast<double>(frameW) / srcW, static_cast<double>(frameH) / srcH);
  SourceWindow w;
  w.w = std::min<double>(srcW, frameW / scale);
  w.h = std::min<double>(srcH, frameH / scale);
  // Places outside [0, 1] are clamped, so {7, -3} gives the right edge and the top.
  w.x = (srcW - w.w) * std::clamp(place.x, 0.0f, 1.0f);
  w.y = (srcH - w.h) * std::clamp(place.y, 0.0f, 1.0f);
  return w;
}

namespace {

// Source row `row` filtered across into `out` (3 floats per target px).
void FilterRow(const plat::Pixel* row, const AxisTable& cols, std::vector<float>& out) {
  const std::size_t w = cols.taps.size();
  for (std::size_t x = 0; x < w; ++x) {
    const Taps& cx = cols.taps[x];
    const float* wx = cols.weights.data() + cx.weightAt;
    float r = 0, g = 0, b = 0;
    for (int j = 0; j < cx.count; ++j) {
      const plat::Pixel p = row[cx.first + j];
      r += wx[j] * static_cast<float>(plat::RedOf(p));
      g += wx[j] * static_cast<float>(plat::GreenOf(p));
      b += wx[j] * static_cast<float>(plat::BlueOf(p));
    }
    out[x * 3] = r;
    out[x * 3 + 1] = g;
    out[x * 3 + 2] = b;
  }
}

}  // namespace

void ResampleWindow(const plat::Surface& src, const SourceWindow& window, plat::Surface& out) {
  const int w = out.Width(), h = out.Height();
  const AxisTable cols = MakeAxis(src.Width(), window.x, window.w, w);
  const AxisTable rows = MakeAxis(src.Height(), window.y, window.h, h);
  // Each row buffer holds three floats, red, green and blue, per target pixel.
  const std::size_t n = static_cast<std::size_t>(w) * 3;
  std::vector<float> sum(n), across(n), last(n);
  int lastRow = -1;  // the source row `last` holds filtered: a row two target rows share is filtered once
  for (int y = 0; y < h; ++y) {
    std::fill(sum.begin(), sum.end(), 0.0f);
    const Taps& ry = rows.taps[static_cast<std::size_t>(y)];
    for (int k = 0; k < ry.count; ++k) {
      const float wy = rows.weights[static_cast<std::size_t>(ry.weightAt + k)];
      const int r = ry.first + k;
      if (r != lastRow) {
        FilterRow(src.Row(r), cols, across);
        // Only a row's last tap is kept in `last`, since the next target row's first tap is often
        // that same source row.
        if (k == ry.count - 1) {
          std::swap(last, across);
          lastRow = r;
        }
      }
      // A row not kept is read from `across`, filtered just above for this tap.
      const std::vector<float>& f = r == lastRow ? last : across;
      for (std::size_t i = 0; i < n; ++i) sum[i] += wy * f[i];
    }
    plat::Pixel* dst = out.Row(y);
    for (int x = 0; x < w; ++x) {
      const float* s = &sum[static_cast<std::size_t>(x) * 3];
      // Sums are rounded and clamped to 0..255 per channel.
      const auto c = [](float v) { return std::clamp(static_cast<int>(std::lround(v)), 0, 255); };
      dst[x] = plat::Rgb(c(s[0]), c(s[1]), c(s[2]));
    }
  }
}

void FitPicture(const plat::Surface& src, CropPlace place, int frameW, int frameH, plat::Surface& out) {
  // The output takes the frame's size; ResampleWindow sizes its target from `out`.
  out.Reset(frameW, frameH);
  ResampleWindow(src, CoverWindow(src.Width(), src.Height(), frameW, frameH, place), out);
}

CropPlace DragCrop(CropPlace place, int srcW, int srcH, int frameW, int frameH, float dx, float dy) {
  const SourceWindow w = CoverWindow(srcW, srcH, frameW, frameH, place);
  // 3200 x 800 in a 320 x 160 frame: window 1600 px wide, 5 source px per frame px, 1600 spare.
  const double perFramePx = w.w / frameW;  // source px per frame px
  const double spareX = srcW - w.w, spareY = srcH - w.h;
  CropPlace next = place;
  // Dragging right moves the window left: from x = 800, dx 16 gives (800 - 80) / 1600 = 0.45. An
  // axis with under half a pixel spare keeps its place.
  if (spareX > 0.5) next.x = static_cast<float>(std::clamp((w.x - dx * perFramePx) / spareX, 0.0, 1.0));
  if (spareY > 0.5) next.y = static_cast<float>(std::clamp((w.y - dy * perFramePx) / spareY, 0.0, 1.0));
  return next;
}

}  // namespace editor
