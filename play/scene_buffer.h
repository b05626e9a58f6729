// The scene buffer `picMask`: a picture plus a persistent drawing layer.
// Everything drawn goes onto Canvas() and stays until ClearDrawing(), which
// restores the bare picture.
#pragma once

#include <string>

#include "raster/surface.h"

namespace play {

using plat::Surface;

class SceneBuffer {
 public:
  // Loads the picture (any failure keeps the previous one and returns false).
  bool LoadPicture(const std::string& path, int requiredWidth, int requiredHeight);
  void SetPicture(const Surface& picture);
  // Restores the bare picture, removing everything drawn (no allocation).
  void ClearDrawing();
  // Removes the picture: both the picture and the drawing become black.
  void RemovePicture();

  Surface& Canvas() { return canvas_; }
  const Surface& Canvas() const { return canvas_; }
  const Surface& Picture() const { return picture_; }

 private:
  Surface picture_;
  Surface canvas_;
};

}  // namespace play
