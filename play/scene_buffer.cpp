/*
 * Keeps a bare picture and a canvas copy to draw on: SetPicture fills both, ClearDrawing copies
 * the picture back over the canvas, and RemovePicture blackens both.
 */
#include "play/scene_buffer.h"

#include <algorithm>

#include "formats/image_io.h"

namespace play {

using plat::kBlack;
using plat::LoadBmp;

bool SceneBuffer::LoadPicture(const std::string& path, int requiredWidth, int requiredHeight) {
  Surface loaded;
  // Loading goes into a local surface, so a failed load leaves picture_ and canvas_ as they were.
  if (!LoadBmp(path, loaded, requiredWidth, requiredHeight)) return false;
  SetPicture(loaded);
  return true;
}

void SceneBuffer::SetPicture(const Surface& picture) {
  picture_ = picture;
  canvas_ = picture;
}

void SceneBuffer::ClearDrawing() {
  // A canvas of another size would be overrun by the plain copy, so it is reassigned; otherwise it
  // is overwritten in place and keeps its storage.
  if (canvas_.Width() != picture_.Width() || canvas_.Height() != picture_.Height()) {
    canvas_ = picture_;
    return;
  }
  std::copy(picture_.Data(), picture_.Data() + static_cast<std::size_t>(picture_.Width()) * picture_.Height(),
            canvas_.Data());
}

void SceneBuffer::RemovePicture() {
  picture_.Fill(kBlack);
  canvas_.Fill(kBlack);
}

}  // namespace play
