// Where the game's fixed-size picture sits on a screen of any size, and the
// mapping between screen pixels and picture pixels both ways. Pure
// arithmetic: the SDL backend paints and maps its events with it, tests
// check it as a table.
#pragma once

#include <string_view>

#include "raster/surface.h"

namespace plat {

// How the picture fills the screen; it always keeps its shape, centred,
// with the rest of the screen dark.
enum class Scaling {
  Sharp,    // the largest whole factor (nearest neighbour), then a smooth resize to the largest fit
  Integer,  // the largest whole factor only
  Actual,   // one screen pixel per picture pixel
};

// The stored names: "sharp", "integer", "actual" (any case). Anything else
// reads as Sharp.
Scaling ScalingFromName(std::string_view name);
std::string_view ScalingName(Scaling scaling);

struct PictureView {
  int pictureWidth = 0;  // picture px
  int pictureHeight = 0;
  Rect dest;             // the picture's rectangle on the screen, screen px
  // The whole factor of the nearest-neighbour step (1 when the picture is
  // shown at or below its size); the smooth step then goes to `dest`.
  int factor = 1;
  // True when `dest` is not the picture times `factor`: the last step is a
  // smooth resize.
  bool Smooth() const { return dest.w != pictureWidth * factor || dest.h != pictureHeight * factor; }
};

// The view of a pictureWidth x pictureHeight picture on a screenWidth x
// screenHeight screen. A screen smaller than the picture shows it smoothly
// shrunk to fit, whatever the mode.
PictureView FitPicture(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight, Scaling mode);

// The picture pixel under a screen pixel (outside the picture's rectangle
// gives positions outside the picture).
Point ScreenToPicture(const PictureView& view, Point screen);
// The screen pixel at the middle of a picture pixel; ScreenToPicture of it
// gives the picture pixel back whenever the picture is not shrunk.
Point PictureToScreen(const PictureView& view, Point picture);
// The screen pixels that map into `picture` (right and bottom edges
// excluded on both sides): exactly those, so a pointer confined to the
// result stays inside `picture`. At least one pixel each way.
Rect PictureRectToScreen(const PictureView& view, const Rect& picture);

}  // namespace plat
