// Fitting a picture of any size to a frame of another: scaled to cover the
// frame and cropped, where the designer places the crop. Shrinking averages
// every source pixel a target pixel covers (by area, fractions included);
// enlarging interpolates linearly.
#pragma once

#include "raster/surface.h"

namespace editor {

// Where the crop sits along the picture's spare width or height: 0 the left
// (top) edge, 0.5 the middle, 1 the right (bottom) edge. Values are clamped.
struct CropPlace {
  float x = 0.5f;
  float y = 0.5f;
  bool operator==(const CropPlace&) const = default;
};

// The part of a srcW x srcH picture that fills a frameW x frameH frame, in
// source px: the largest window of the frame's shape, placed by `place`.
struct SourceWindow {
  double x = 0, y = 0, w = 0, h = 0;
};
SourceWindow CoverWindow(int srcW, int srcH, int frameW, int frameH, CropPlace place);

// Fills `out` (its size is the frame) with `window` of `src`. `out` must
// not be empty.
void ResampleWindow(const plat::Surface& src, const SourceWindow& window, plat::Surface& out);

// `out` made frameW x frameH from all of `src` that the crop shows.
void FitPicture(const plat::Surface& src, CropPlace place, int frameW, int frameH, plat::Surface& out);

// The crop after dragging the shown frame by (dx, dy) frame px: the picture
// follows the pointer, so dragging right shows more of its left.
CropPlace DragCrop(CropPlace place, int srcW, int srcH, int frameW, int frameH, float dx, float dy);

}  // namespace editor
