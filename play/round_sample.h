// A minute of kept play as a shooter makes it, for the round file's tests
// and benchmark: 45 frames a second, the time read twice a frame (after the
// present, a steady frame apart give or take a few ticks, and after the
// events at once), the pointer swung on most frames and held still between
// presentations, a call, a mount and two shots every few seconds.
#pragma once

#include <cstdint>

#include "play/round_file.h"

namespace play {

inline Round SampleRound(int seconds = 60, std::int16_t gunSens = 12) {
  Round r;
  r.start.shooter.SetName("Annie");
  r.start.shooter.gunSens = gunSens;
  r.start.startTick = 4096 * 30;
  std::int64_t tick = r.start.startTick;
  std::uint32_t noise = 12345;
  auto next = [&noise](std::uint32_t range) {
    noise = noise * 1664525u + 1013904223u;
    return static_cast<int>((noise >> 16) % range);
  };
  int x = 300, y = 170;
  for (int frame = 0; frame < 45 * seconds; ++frame) {
    const int phase = frame % 180;  // a presentation every 4 s
    FrameInput f;
    if (phase > 40 && phase < 150) {  // the swing
      x += next(9) - 4;
      y += next(5) - 2;
    }
    f.aimDX = static_cast<float>(x - 300) / static_cast<float>(gunSens);
    f.aimDY = static_cast<float>(y - 170) / static_cast<float>(gunSens);
    if (phase == 20 || phase == 45) f.Add(kCallPress);
    if (phase == 90 || phase == 100) f.Add(kFirePress);
    tick += 91 + next(7) - 3;
    r.times.push_back(static_cast<double>(tick) * kRoundTick);
    tick += next(3);
    r.times.push_back(static_cast<double>(tick) * kRoundTick);
    f.time = r.times.back();
    r.frames.push_back(f);
  }
  return r;
}

}  // namespace play
