#include "platform/picture_composer.h"

namespace plat {

void PictureComposer::Reset(Size size) {
  frame_.Reset(size.width, size.height);
  sent_.Reset(size.width, size.height);
  paintedBy_ = nullptr;
  sendAll_ = true;
}

// A client that repainted only what changed says where; that goes out as it
// is, and the copy kept for comparing is out of date until a whole paint
// sends everything. A whole paint sends the smallest rectangle holding
// every pixel that differs from the copy.
void PictureComposer::Compose(WindowClient* client, ChangedRects& send) {
  send.count = 0;
  ChangedRects changed;
  bool partial = false;
  if (!client)
    frame_.Fill(kBlack);
  else if (paintedBy_ == client)
    partial = client->OnRepaint(frame_, changed);
  else
    client->OnPaint(frame_);
  paintedBy_ = client;
  const Rect whole{0, 0, frame_.Width(), frame_.Height()};
  if (partial && !sendAll_) {
    for (int i = 0; i < changed.count; ++i) {
      const Rect r = Intersection(changed.rects[i], whole);
      if (r.Empty()) continue;
      send.rects[send.count++] = r;
      sentStale_ = true;
    }
    return;
  }
  const Rect r = sendAll_ || sentStale_ ? whole : DifferingPart(frame_, sent_, whole, {0, 0});
  if (r.Empty()) return;
  send.rects[send.count++] = r;
  BlitCopy(sent_, r.x, r.y, frame_, r);
  sendAll_ = sentStale_ = false;
}

void ChangedRects::Add(const Rect& r) {
  if (r.Empty()) return;
  if (count < kMax) {
    rects[count++] = r;
    return;
  }
  Rect all = r;
  for (int i = 0; i < count; ++i) all = Bounds(all, rects[i]);
  rects[0] = all;
  count = 1;
}

}  // namespace plat
