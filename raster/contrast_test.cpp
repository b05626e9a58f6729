/*
 * Checks ContrastRatio against known colour pairs, in both argument orders, from equal colours at
 * 1 up to black and white at 21.
 */
#include "raster/contrast.h"

#include <gtest/gtest.h>

namespace {

TEST(Contrast, KnownPairs) {
  struct Case {
    plat::Pixel a, b;
    double ratio;
  } cases[] = {
      {plat::kBlack, plat::kWhite, 21.0},
      {plat::kWhite, plat::kBlack, 21.0},  // either order
      {plat::Rgb(90, 90, 90), plat::Rgb(90, 90, 90), 1.0},
      {plat::Rgb(255, 255, 0), plat::kBlack, 19.56},
      {plat::Rgb(0, 0, 255), plat::kBlack, 2.44},
      {plat::Rgb(255, 0, 0), plat::kWhite, 4.00},
      {plat::Rgb(118, 118, 118), plat::kWhite, 4.54},  // the lightest grey that reads on white
  };
  // The expected ratios are rounded to two places, hence the 0.01 tolerance; a failure prints both
  // pixels in hex.
  for (const Case& c : cases) EXPECT_NEAR(plat::ContrastRatio(c.a, c.b), c.ratio, 0.01) << std::hex << c.a << " " << c.b;
}

}  // namespace
