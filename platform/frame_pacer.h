// The pace of presented frames: at most kMaxFrameRate a second whatever the
// display's refresh, so every per-frame motion of the play loops keeps its
// speed on a 144 Hz or 240 Hz display. Pure arithmetic on a clock in
// seconds; both backends use it around their present.
#pragma once

namespace plat {

class FramePacer {
 public:
  static constexpr double kMaxFrameRate = 60;          // frames per second
  static constexpr double kPeriod = 1.0 / kMaxFrameRate;  // seconds

  // The clock time to wait for before presenting a frame ready at `now`.
  // With vsync the present itself then waits for the next refresh, so the
  // wait ends half a refresh (`refreshHz`, 0 when unknown) early: on a fast
  // display the frames alternate between the refreshes around their due
  // times and average kMaxFrameRate. Never earlier than `now`.
  double StartAt(double now, double refreshHz, bool vsync) const;
  // The present finished at `when`: the next frame is due one period after
  // this one was due, or one period after `when` when it ran that late.
  void Presented(double when);

 private:
  double due_ = -1e300;  // the earliest time for the next present
};

}  // namespace plat
