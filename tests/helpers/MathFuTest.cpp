/*
 * Pins down the float helpers with tables of inputs and expected results; each table is walked by
 * a loop that names the failing row. The last test covers the step from a three-part vector to a
 * flat one.
 */
#include "game/helpers/MathFu.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/helpers/VectorExtensions.h"

using engine::Vector2;
using Main::MathFu;

namespace {

TEST(MathFuTest, RemapIsLinearAndUnclamped) {
  struct Case {
    float i, iMin, iMax, oMin, oMax, expected;
  };
  // The result is oMin + (i - iMin) / (iMax - iMin) * (oMax - oMin), so 20 in 0..10 runs past the
  // end to 300. A falling output range works too: 2.5 gives 200 - 0.25 * 100 = 175.
  const Case cases[] = {
      {5, 0, 10, 100, 200, 150},    {20, 0, 10, 100, 200, 300}, {-5, 0, 10, 100, 200, 50},
      {2.5f, 0, 10, 200, 100, 175}, {15, 10, 20, -1, 1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(MathFu::Remap(c.i, c.iMin, c.iMax, c.oMin, c.oMax), c.expected)
        << "Remap(" << c.i << ", " << c.iMin << ", " << c.iMax << ", " << c.oMin << ", " << c.oMax << ")";
  }
}

TEST(MathFuTest, IsInRangeIncludesBothEnds) {
  struct Case {
    float i, min, max;
    bool expected;
  };
  // The last row has min above max. The ends are not swapped, so 3 is outside although it lies
  // between 2 and 5.
  const Case cases[] = {
      {2, 2, 5, true},       {5, 2, 5, true},       {3.5f, 2, 5, true},
      {1.999f, 2, 5, false}, {5.001f, 2, 5, false}, {3, 5, 2, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MathFu::IsInRange(c.i, c.min, c.max), c.expected) << c.i << " in [" << c.min << ", " << c.max << "]";
  }
}

TEST(MathFuTest, PerpendicularDistanceMeasuresToTheWholeLine) {
  struct Case {
    Vector2 p1, p2, p;
    float expected;
  };
  // The distance has no sign, whichever way the line runs. From (2, 0) to the line y = x it is 2 /
  // sqrt(2) = sqrt(2).
  const Case cases[] = {
      {{-1, 0}, {1, 0}, {0, 5}, 5},
      {{1, 0}, {-1, 0}, {0, -5}, 5},
      {{0, 0}, {1, 0}, {10, 3}, 3},  // far beyond p2, still to the line
      {{0, 0}, {2, 2}, {2, 0}, std::sqrt(2.0f)},
      {{0, 1}, {0, 4}, {0, 9}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(MathFu::PerpendicularDistance(c.p1, c.p2, c.p), c.expected, 1e-5f)
        << "p = (" << c.p.x << ", " << c.p.y << ")";
  }
}

TEST(MathFuTest, FindDistanceToSegment) {
  struct Case {
    const char* what;
    Vector2 p1, p2, pt;
    float expected;
  };
  // Outside the ends the nearer end counts: (13, 4) is 3 and 4 away from (10, 0), so 5. For
  // (-2.25, 1), measuring from (-3, 0) gives sqrt(0.5625 + 1) = 1.25; rounding towards zero would
  // give about 1.03.
  const Case cases[] = {
      {"degenerate segment", {1, 1}, {1, 1}, {4, 5}, 5},
      {"before p1", {0, 0}, {10, 0}, {-3, 4}, 5},
      {"beyond p2", {0, 0}, {10, 0}, {13, 4}, 5},
      {"inside, whole projection", {0, 0}, {10, 0}, {5, 3}, 3},
      // projection (2.5, 0) is measured from (2, 0)
      {"inside, x rounded down", {0, 0}, {10, 0}, {2.5f, 1}, std::sqrt(1.25f)},
      // projection (-2.25, 0) goes down to (-3, 0), not towards zero
      {"inside, negative x rounded down", {-10, 0}, {0, 0}, {-2.25f, 1}, 1.25f},
      // projection (3.5, 3.5) is measured from (3, 3)
      {"inside, both coordinates rounded down", {0, 0}, {10, 10}, {3.5f, 3.5f}, std::sqrt(0.5f)},
  };
  for (const Case& c : cases) EXPECT_NEAR(MathFu::FindDistanceToSegment(c.p1, c.p2, c.pt), c.expected, 1e-5f) << c.what;
}

TEST(VectorExtensionsTest, ToXZDropsTheHeight) {
  // The z of the input becomes the y of the result.
  const Vector2 flat = Main::VectorExtensions::ToXZ(engine::Vector3(1.5f, -7.0f, 3.25f));
  EXPECT_EQ(flat.x, 1.5f);
  EXPECT_EQ(flat.y, 3.25f);
}

}  // namespace
