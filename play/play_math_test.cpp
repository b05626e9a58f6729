// The play engine's number rules on any double a field file or the physics
// can give.
#include <gtest/gtest.h>

#include <limits>

#include "play/play_math.h"

namespace play {
namespace {

TEST(PlayMath, NearestAndFloorSaturateForAnyDouble) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double v;
    int nearest, floor;
  };
  for (const Case c : {Case{2.5, 2, 2}, Case{3.5, 4, 3}, Case{-2.5, -2, -3}, Case{-0.4, 0, -1},
                       Case{2147483646.6, kMax, 2147483646}, Case{-2147483648.4, kMin, kMin},
                       Case{1e30, kMax, kMax}, Case{-1e30, kMin, kMin}, Case{kInf, kMax, kMax},
                       Case{-kInf, kMin, kMin}, Case{std::numeric_limits<double>::quiet_NaN(), 0, 0}}) {
    EXPECT_EQ(Nearest(c.v), c.nearest) << c.v;
    EXPECT_EQ(Floor(c.v), c.floor) << c.v;
  }
}

}  // namespace
}  // namespace play
