// How a window's picture is composed from its client, the same for every
// backend: the client's OnPaint into a frame that holds nobody's picture,
// then, while the frame holds that client's last paint, only its OnRepaint
// of what changed. What differs from the picture last sent to the screen
// comes back as rectangles, none when the picture is unchanged: a backend
// shows a picture again only then (or when its window lost what it showed).
#pragma once

#include "platform/platform.h"
#include "raster/surface.h"

namespace plat {

class PictureComposer {
 public:
  // The picture as composed last (its size is Size(); empty before Reset).
  const Surface& Frame() const { return frame_; }
  Surface& Frame() { return frame_; }
  Size PictureSize() const { return {frame_.Width(), frame_.Height()}; }

  // A new frame of `size` pixels: it holds nobody's picture, and all of
  // it goes to the screen after the next Compose.
  void Reset(Size size);
  // The frame no longer holds the client's last paint (something else
  // painted into it): the next Compose paints everything.
  void Forget() { paintedBy_ = nullptr; }
  // What the screen holds was lost (a new texture, a lost device): the next
  // Compose sends all of the picture.
  void ResendAll() { sendAll_ = true; }

  // Composes `client`'s picture into the frame (black without a client)
  // and lists in `send` the rectangles, inside the frame and at most
  // ChangedRects::kMax, where it differs from what was sent last; the
  // caller sends them. None: the screen already shows this picture.
  void Compose(WindowClient* client, ChangedRects& send);

 private:
  Surface frame_;
  Surface sent_;                       // what the screen holds, unless sentStale_ or sendAll_
  WindowClient* paintedBy_ = nullptr;  // whose picture frame_ holds
  bool sendAll_ = true;                // the screen needs all of frame_ (new or lost)
  bool sentStale_ = false;             // parts went out without sent_: compare with nothing
};

}  // namespace plat
