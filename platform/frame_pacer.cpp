#include "platform/frame_pacer.h"

#include <algorithm>

namespace plat {

double FramePacer::StartAt(double now, double refreshHz, bool vsync) const {
  const double early = vsync && refreshHz > 0 ? 0.5 / refreshHz : 0;
  return std::max(now, due_ - early);
}

void FramePacer::Presented(double when) {
  due_ += kPeriod;
  // A frame later than its due time by a whole period (or the first one)
  // starts the schedule afresh rather than letting frames bunch up.
  if (due_ < when) due_ = when + kPeriod;
}

}  // namespace plat
