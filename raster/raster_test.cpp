/*
 * Tests the raster code by comparing whole surfaces or sets of lit pixels against expected values.
 * Numbered sources make each copied pixel show its origin, so a clipping or overlap mistake shows
 * up as a wrong value rather than a plain mismatch.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "raster/surface.h"

namespace plat {
namespace {

// A w x h surface whose pixel (x, y) is 0x10 * (y + 1) + (x + 1): every
// pixel tells where it came from.
Surface Numbered(int w, int h) {
  // With x below 15, the low hex digit is x + 1 and the next digit is y + 1, so 0x23 is source
  // pixel (2, 1).
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.Set(x, y, static_cast<Pixel>(0x10 * (y + 1) + (x + 1)));
  return s;
}

// The surface as rows of hex numbers, for readable failures.
std::vector<std::vector<Pixel>> Rows(const Surface& s) {
  // Comparing vectors lets gtest print both grids when they differ.
  std::vector<std::vector<Pixel>> rows(s.Height());
  for (int y = 0; y < s.Height(); ++y) rows[y].assign(s.Row(y), s.Row(y) + s.Width());
  return rows;
}

// Each case traces one clip rule. "source rect before the source" shrinks {-1, -1, 3, 2} to 2 x 1
// and shifts the destination to (1, 1), which yields 0x11 and 0x12 there. "past the source" keeps
// only 1 x 1, which is 0x23.
TEST(Blit, CopyClipsAtEveryEdge) {
  const Surface src = Numbered(3, 2);  // 11 12 13 / 21 22 23
  struct Case {
    const char* name;
    int dx, dy;
    Rect rect;
    std::vector<std::vector<Pixel>> want;  // a 4 x 3 destination of zeros before
  } cases[] = {
      {"inside", 1, 1, {0, 0, 3, 2}, {{0, 0, 0, 0}, {0, 0x11, 0x12, 0x13}, {0, 0x21, 0x22, 0x23}}},
      {"left and top off", -1, -1, {0, 0, 3, 2}, {{0x22, 0x23, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"right and bottom off", 2, 2, {0, 0, 3, 2}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0x11, 0x12}}},
      {"source rect before the source", 0, 0, {-1, -1, 3, 2}, {{0, 0, 0, 0}, {0, 0x11, 0x12, 0}, {0, 0, 0, 0}}},
      {"source rect past the source", 0, 0, {2, 1, 5, 5}, {{0x23, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"wholly off", -3, 0, {0, 0, 3, 2}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"far off", 100000, -100000, {0, 0, 3, 2}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"empty rect", 0, 0, {0, 0, 0, 2}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
      {"negative size", 0, 0, {2, 1, -2, -1}, {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}},
  };
  // A fresh destination per case, so no case sees another's pixels.
  for (const auto& c : cases) {
    Surface to(4, 3);
    BlitCopy(to, c.dx, c.dy, src, c.rect);
    EXPECT_EQ(Rows(to), c.want) << c.name;
  }
}

// Every placement of a sub-rectangle around a small destination agrees with
// the pixel-by-pixel meaning of a clipped copy.
TEST(Blit, EveryPlacementMatchesThePerPixelRule) {
  // Brute force checks 13 x 11 offsets times four rectangles: one matching the source, one inside
  // it, one overhanging every side, and one running past the right and bottom.
  const Surface src = Numbered(5, 4);
  for (int dy = -5; dy <= 5; ++dy)
    for (int dx = -6; dx <= 6; ++dx)
      for (const Rect r : {Rect{0, 0, 5, 4}, Rect{1, 1, 3, 2}, Rect{-2, -1, 9, 7}, Rect{3, 2, 4, 4}}) {
        // The fill value differs from every numbered source pixel (0x11 to 0x45), so an untouched
        // pixel cannot pass for a copied one.
        Surface to(4, 3, 0xABCDEF);
        BlitCopy(to, dx, dy, src, r);
        for (int y = 0; y < 3; ++y)
          for (int x = 0; x < 4; ++x) {
            // The inverse of the copy: destination (x, y) reads source (r.x + x - dx, r.y + y -
            // dy). It is expected only if that source pixel lies in both the rectangle and the
            // source.
            const int sx = r.x + x - dx, sy = r.y + y - dy;
            const bool inRect = sx >= r.x && sy >= r.y && sx < r.x + r.w && sy < r.y + r.h;
            const bool inSrc = sx >= 0 && sy >= 0 && sx < 5 && sy < 4;
            const Pixel want = inRect && inSrc ? src.Get(sx, sy) : 0xABCDEF;
            ASSERT_EQ(to.Get(x, y), want) << dx << "," << dy << " rect " << r.x << "," << r.y << " at " << x
                                          << "," << y;
          }
      }
}

// And and Or act per bit. For example, 0x123456 & 0xFF00FF = 0x120056, and 0x0F0F0F | 0xF0F0F0 =
// 0xFFFFFF.
TEST(Blit, AndOrAndTheMaskedSprite) {
  Surface to(3, 1);
  to.Set(0, 0, 0x123456);
  to.Set(1, 0, 0xFFFFFF);
  to.Set(2, 0, 0x0F0F0F);
  Surface src(3, 1);
  src.Set(0, 0, 0xFF00FF);
  src.Set(1, 0, 0x00FF00);
  src.Set(2, 0, 0xF0F0F0);
  Surface a = to, o = to;
  BlitAnd(a, 0, 0, src, Rect{0, 0, 3, 1});
  BlitOr(o, 0, 0, src, Rect{0, 0, 3, 1});
  EXPECT_EQ(Rows(a), (std::vector<std::vector<Pixel>>{{0x120056, 0x00FF00, 0x000000}}));
  EXPECT_EQ(Rows(o), (std::vector<std::vector<Pixel>>{{0xFF34FF, 0xFFFFFF, 0xFFFFFF}}));

  // Sheet: image at (0, 0) (black where the background survives), mask at
  // (0, 1) (white where it survives).
  Surface sheet(3, 2);
  sheet.Set(0, 0, 0x000000);
  sheet.Set(1, 0, 0xFF0000);
  sheet.Set(2, 0, 0x00FF00);
  sheet.Set(0, 1, 0xFFFFFF);
  sheet.Set(1, 1, 0x000000);
  sheet.Set(2, 1, 0x000000);
  Surface scene(4, 1, 0x336699);
  // At dx = -1, source columns 1 and 2 land at 0 and 1. Their black mask clears the scene, and the
  // image's red and green are ORed in. Columns 2 and 3 keep the background.
  BlitMasked(scene, -1, 0, sheet, Rect{0, 0, 3, 1}, Point{0, 1});  // the first column falls off the left
  EXPECT_EQ(Rows(scene), (std::vector<std::vector<Pixel>>{{0xFF0000, 0x00FF00, 0x336699, 0x336699}}));
  Surface scene2(4, 1, 0x336699);
  // At dx = 2, source column 0 has a white mask and black image, so column 2 keeps 0x336699.
  // Column 1 gives red at 3, and column 2 falls off.
  BlitMasked(scene2, 2, 0, sheet, Rect{0, 0, 3, 1}, Point{0, 1});  // the last column falls off the right
  EXPECT_EQ(Rows(scene2), (std::vector<std::vector<Pixel>>{{0x336699, 0x336699, 0x336699, 0xFF0000}}));
}

// Copying down one row within a surface must read rows before they are overwritten; a top-down
// walk would smear row 0 over every row.
TEST(Blit, OverlappingCopyWithinOneSurface) {
  Surface s = Numbered(3, 4);
  BlitCopy(s, 0, 1, s, Rect{0, 0, 3, 3});  // down one row
  EXPECT_EQ(Rows(s), (std::vector<std::vector<Pixel>>{
                         {0x11, 0x12, 0x13}, {0x11, 0x12, 0x13}, {0x21, 0x22, 0x23}, {0x31, 0x32, 0x33}}));
  Surface t = Numbered(4, 1);
  // A rightward overlap within one row relies on the copy handling overlapping bytes.
  BlitCopy(t, 1, 0, t, Rect{0, 0, 3, 1});  // right one column
  EXPECT_EQ(Rows(t), (std::vector<std::vector<Pixel>>{{0x11, 0x11, 0x12, 0x13}}));
}

// Each world pixel encodes (y << 11) | x, and x < 2048 fits the low 11 bits. So & 2047 recovers
// the source column and >> 11 the source row.
TEST(StretchDrop, WorldShrinksToTheEditorDisplay) {
  Surface world(1600, 800);
  for (int y = 0; y < 800; ++y)
    for (int x = 0; x < 1600; ++x) world.Set(x, y, static_cast<Pixel>((y << 11) | x));
  Surface shown(640, 320);
  StretchDrop(shown, world);
  // Display pixel (x, y) shows world pixel (floor(2.5 x), floor(2.5 y)).
  const std::pair<int, int> picks[] = {{0, 0}, {1, 2}, {2, 5}, {3, 7}, {319, 797}, {639, 1597}};
  // For example, column 3 reads 3 * 1600 / 640 = 7, and column 639 reads 1597.
  for (auto [d, s] : picks) {
    EXPECT_EQ(static_cast<int>(shown.Get(d, 0) & 2047), s) << "column " << d;
    if (d < 320) {
      EXPECT_EQ(static_cast<int>(shown.Get(0, d) >> 11), s) << "row " << d;
    }
  }
  for (int y = 0; y < 320; ++y)
    for (int x = 0; x < 640; ++x)
      ASSERT_EQ(shown.Get(x, y), static_cast<Pixel>(((y * 5 / 2) << 11) | (x * 5 / 2))) << x << "," << y;
}

TEST(StretchDrop, GrowingRepeatsPixels) {
  const Surface small = Numbered(2, 1);
  Surface big(4, 2);
  // Growing 2 to 4 wide maps columns 0, 1, 2, 3 to source 0, 0, 1, 1, and both rows to source row
  // 0.
  StretchDrop(big, small);
  EXPECT_EQ(Rows(big), (std::vector<std::vector<Pixel>>{{0x11, 0x11, 0x12, 0x12}, {0x11, 0x11, 0x12, 0x12}}));
}

// Any nonzero pixel counts as set.
std::set<std::pair<int, int>> SetPixels(const Surface& s) {
  std::set<std::pair<int, int>> out;
  for (int y = 0; y < s.Height(); ++y)
    for (int x = 0; x < s.Width(); ++x)
      if (s.Get(x, y)) out.insert({x, y});
  return out;
}

TEST(Primitives, LinesIncludeBothEndsAndClip) {
  Surface s(8, 8);
  // The error walk from (0, 0) to (4, 2) alternates diagonal and straight steps: (1, 1), (2, 1),
  // (3, 2), then the end.
  DrawLine(s, 0, 0, 4, 2, kWhite);
  EXPECT_EQ(SetPixels(s), (std::set<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}));
  s.Fill(0);
  // Drawn upwards, so the walk steps y by -1.
  DrawLine(s, 6, 5, 6, 2, kWhite);
  EXPECT_EQ(SetPixels(s), (std::set<std::pair<int, int>>{{6, 2}, {6, 3}, {6, 4}, {6, 5}}));
  s.Fill(0);
  // Width 3 gives an offset of -(3 - 1) / 2 = -1, so the pen covers 2..4 on both axes.
  DrawLine(s, 3, 3, 3, 3, kWhite, 3);  // a square pen around one point
  EXPECT_EQ(SetPixels(s).size(), 9u);
  EXPECT_EQ(s.Get(2, 2), kWhite);
  EXPECT_EQ(s.Get(4, 4), kWhite);
  s.Fill(0);
  // Only the diagonal (0, 0)..(7, 7) lies on the 8 x 8 surface. Set drops the other points.
  DrawLine(s, -10, -10, 20, 20, kWhite);  // through the surface corner to corner
  EXPECT_EQ(SetPixels(s).size(), 8u);
  // The span of about 4e9 is computed in 64 bits and exceeds the limit, so the call returns at
  // once.
  DrawLine(s, -2000000000, 5, 2000000000, 5, kWhite);  // absurd lengths are skipped, not walked
  DrawPoint(s, -1, 0, kWhite);
  DrawPoint(s, 7, 0, 0x123456);
  EXPECT_EQ(s.Get(7, 0), 0x123456u);
}

// The octant walk yields offsets (5, 0), (5, 1), (5, 2) and (4, 3). The axis points repeat under
// mirroring, giving 4 + 3 * 8 = 28 pixels.
TEST(Primitives, CircleOutlinePixels) {
  Surface s(21, 21);
  DrawCircle(s, 10, 10, 5, kWhite);
  // One octant of a radius-5 circle and its mirror images.
  for (auto [x, y] : {std::pair{15, 10}, {15, 11}, {15, 12}, {14, 13}, {13, 14}, {12, 15}, {11, 15}, {10, 15},
                      {5, 10}, {10, 5}, {6, 7}, {13, 6}})
    EXPECT_EQ(s.Get(x, y), kWhite) << x << "," << y;
  // (15, 13) is offset (5, 3), which the walk passes over on its way from (5, 2) to (4, 3).
  for (auto [x, y] : {std::pair{10, 10}, {14, 14}, {16, 10}, {15, 13}}) EXPECT_EQ(s.Get(x, y), 0u) << x << "," << y;
  EXPECT_EQ(SetPixels(s).size(), 28u);

  Surface dot(3, 3);
  DrawCircle(dot, 1, 1, 0, kWhite);
  EXPECT_EQ(SetPixels(dot), (std::set<std::pair<int, int>>{{1, 1}}));
  Surface edge(4, 4);
  DrawCircle(edge, 0, 0, 3, kWhite);  // three quarters off the surface
  EXPECT_EQ(edge.Get(3, 0), kWhite);
  EXPECT_EQ(edge.Get(0, 3), kWhite);
}

TEST(Primitives, FilledAndHatchedCirclesAndRects) {
  Surface s(11, 11);
  FillCircle(s, 5, 5, 2, kWhite);
  EXPECT_EQ(SetPixels(s).size(), 13u);  // rows of 1, 3, 5, 3 and 1
  EXPECT_EQ(s.Get(5, 3), kWhite);
  EXPECT_EQ(s.Get(7, 5), kWhite);
  EXPECT_EQ(s.Get(7, 7), 0u);

  Surface h(40, 40);
  DrawHatchedCircle(h, 20, 20, 12, 0xFF0000, 0x00FF00);
  EXPECT_EQ(h.Get(32, 20), 0xFF0000u);  // outline
  EXPECT_EQ(h.Get(16, 16), 0x00FF00u);  // (x + y) % 8 == 0
  EXPECT_EQ(h.Get(20, 12), 0x00FF00u);  // (x - y) % 8 == 0
  EXPECT_EQ(h.Get(17, 16), 0u);
  EXPECT_EQ(h.Get(0, 0), 0u);  // on the hatch grid but outside the circle

  Surface r(5, 4);
  // The rectangle starts two pixels off the top-left corner, so only its 2 x 2 lower-right quarter
  // lands.
  FillRect(r, Rect{-2, -2, 4, 4}, kWhite);
  EXPECT_EQ(SetPixels(r), (std::set<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
  r.Fill(0);
  // Only the top and bottom edges show. The right edge at x = 10 is off the surface, and the left
  // edge adds no new pixels.
  DrawRect(r, Rect{1, 1, 10, 2}, kWhite);
  EXPECT_EQ(SetPixels(r), (std::set<std::pair<int, int>>{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {1, 2}, {2, 2}, {3, 2},
                                                         {4, 2}}));
}

// 100 x 50 and 50 x 100 hold the same pixel count, so Reset refills without resizing. Get(50, 0)
// is outside the new width, so it reads 0.
TEST(Surface, ResetKeepsItsStorage) {
  Surface s(100, 50, 0x010203);
  const Pixel* before = s.Data();
  s.Reset(50, 100, 0x040506);
  EXPECT_EQ(s.Data(), before);
  EXPECT_EQ(s.Get(49, 99), 0x040506u);
  EXPECT_EQ(s.Get(50, 0), 0u);
  s.Release();
  EXPECT_TRUE(s.Empty());
}

}  // namespace
}  // namespace plat
