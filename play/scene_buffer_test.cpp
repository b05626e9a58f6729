/*
 * Checks that ClearDrawing restores the picture in the canvas's own storage, that a failed load
 * keeps the picture, and that RemovePicture blackens both layers.
 */
#include "play/scene_buffer.h"

#include <gtest/gtest.h>

#include "raster/surface.h"

namespace play {
namespace {

using plat::DrawCircle;
using plat::DrawLine;
using plat::kWhite;
using plat::Pixel;

// A w x h surface whose pixel (x, y) tells where it came from.
Surface Numbered(int w, int h) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, static_cast<Pixel>(0x10 * (y + 1) + (x + 1)));
  return s;
}

TEST(SceneBuffer, ClearRestoresThePictureInPlace) {
  SceneBuffer buf;
  const Surface picture = Numbered(6, 4);
  buf.SetPicture(picture);
  // The address is kept so that after ClearDrawing the canvas can be shown to use this same
  // storage.
  const Pixel* canvas = buf.Canvas().Data();
  DrawLine(buf.Canvas(), 0, 0, 5, 3, kWhite);
  DrawCircle(buf.Canvas(), 3, 2, 2, 0xFF0000);
  EXPECT_NE(buf.Canvas(), picture);
  EXPECT_EQ(buf.Picture(), picture);
  buf.ClearDrawing();
  EXPECT_EQ(buf.Canvas(), picture);
  EXPECT_EQ(buf.Canvas().Data(), canvas) << "no new storage";

  // No such file exists, so the load fails and the earlier picture must stay.
  EXPECT_FALSE(buf.LoadPicture("/nonexistent/picture.bmp", 6, 4));
  EXPECT_EQ(buf.Picture(), picture) << "a failed load keeps the picture";
  buf.RemovePicture();
  EXPECT_EQ(buf.Canvas(), Surface(6, 4));
  EXPECT_EQ(buf.Picture(), Surface(6, 4));
  buf.ClearDrawing();
  EXPECT_EQ(buf.Canvas(), Surface(6, 4));
}

}  // namespace
}  // namespace play
