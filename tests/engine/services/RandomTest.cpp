/*
 * Checks the random source for bounds, coverage and repeatability. The generator is reached
 * through static functions and its state outlives a test, so tests that judge a series of draws
 * fix a seed first, which makes a failure repeatable, and the fixture clears it afterwards. The
 * range tests run the same body over a table of edge cases, while the seed tests compare whole
 * sequences of draws.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace {

using engine::Random;

class RandomTest : public ::testing::Test {
 protected:
  // Runs after a failed assertion too, so a fixed seed never reaches the next test.
  void TearDown() override { Random::SetFixedSeed(std::nullopt); }

  // Takes n values from the shared sequence, so the draws made before a call decide what it
  // returns.
  static std::vector<float> Draws(int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::value());
    return out;
  }
};

struct IntRange {
  int min, max;
};

class RandomIntRangeTest : public RandomTest, public ::testing::WithParamInterface<IntRange> {};

// The upper end is exclusive: {10, 17} must give exactly the 7 values 10 to 16. With 7 values at
// most, 2000 draws practically cannot miss one.
TEST_P(RandomIntRangeTest, DrawsEveryValueFromMinToBelowMax) {
  const auto [min, max] = GetParam();
  Random::SetFixedSeed(1234u);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(min, max);
    ASSERT_GE(v, min);
    ASSERT_LT(v, max);
    seen.insert(v);
  }
  EXPECT_EQ(static_cast<int>(seen.size()), max - min);
}

// {0, 1} leaves 0 as the single result, and the last two ranges touch the ends of int, where
// computing one past a limit would overflow.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRange{0, 1}, IntRange{0, 2}, IntRange{-3, 3}, IntRange{10, 17},
                                           IntRange{INT_MAX - 3, INT_MAX}, IntRange{INT_MIN, INT_MIN + 4}));

// The width here is 4294967295, which does not fit in an int. Seeing both signs shows that the
// range did not collapse to one side.
TEST_F(RandomTest, IntRangeSpanningAllIntsStaysInside) {
  Random::SetFixedSeed(5u);
  bool negative = false, positive = false;
  for (int i = 0; i < 1000; ++i) {
    const int v = Random::Range(INT_MIN, INT_MAX);
    EXPECT_NE(v, INT_MAX);
    negative = negative || v < 0;
    positive = positive || v > 0;
  }
  EXPECT_TRUE(negative && positive);
}

TEST_F(RandomTest, EmptyIntRangeGivesMin) {
  EXPECT_EQ(Random::Range(5, 5), 5);
  // Reversed ends count as empty and give the first argument; they are not swapped, unlike in the
  // float overload tested below.
  EXPECT_EQ(Random::Range(5, -1), 5);
}

struct FloatRange {
  float a, b;
};

class RandomFloatRangeTest : public RandomTest, public ::testing::WithParamInterface<FloatRange> {};

// Takes the ends in either order and, unlike the int overload, lets the result equal the upper
// one.
TEST_P(RandomFloatRangeTest, StaysWithinBothEnds) {
  const auto [a, b] = GetParam();
  const float lo = std::min(a, b), hi = std::max(a, b);
  Random::SetFixedSeed(99u);
  for (int i = 0; i < 5000; ++i) {
    const float v = Random::Range(a, b);
    ASSERT_TRUE(std::isfinite(v));
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
  }
}

// The width of {-FLT_MAX, FLT_MAX} overflows a float to infinity, hence the isfinite check.
// 16777216 and 16777218 are neighbouring floats, so a result between them must round to one of the
// two.
INSTANTIATE_TEST_SUITE_P(Ranges, RandomFloatRangeTest,
                         ::testing::Values(FloatRange{0.1f, 0.3f}, FloatRange{-1.0f, 1.0f}, FloatRange{1.0f, -1.0f},
                                           FloatRange{-FLT_MAX, FLT_MAX}, FloatRange{1e-30f, 1e-29f},
                                           FloatRange{16777216.0f, 16777218.0f}));

TEST_F(RandomTest, FloatRangeOfOnePointIsThatPoint) { EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f); }

TEST_F(RandomTest, ValueCoversTheUnitInterval) {
  Random::SetFixedSeed(7u);
  // Starts inverted so that the draws pull both marks outwards; of 10000 even draws about 100 fall
  // within 0.01 of each end.
  float lo = 1.0f, hi = 0.0f;
  for (float v : Draws(10000)) {
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.01f);
  EXPECT_GT(hi, 0.99f);
}

TEST_F(RandomTest, AFixedSeedRepeatsTheSequenceAndNewSeed) {
  Random::SetFixedSeed(42u);
  const std::vector<float> first = Draws(20);
  const int firstInt = Random::Range(0, 1000000);
  // A fixed seed is handed out unchanged on each call, even after draws have moved the sequence
  // on.
  EXPECT_EQ(Random::NewSeed(), 42u);
  EXPECT_EQ(Random::NewSeed(), 42u);

  Random::SetFixedSeed(42u);
  EXPECT_EQ(Draws(20), first);
  // The int draw follows the same 20 floats as before, so it must match as well.
  EXPECT_EQ(Random::Range(0, 1000000), firstInt);

  Random::SetFixedSeed(43u);
  EXPECT_NE(Draws(20), first);
}

TEST_F(RandomTest, InitStateRestartsTheSequence) {
  Random::InitState(-17);
  const std::vector<float> first = Draws(10);
  Random::InitState(-17);
  EXPECT_EQ(Draws(10), first);
}

TEST_F(RandomTest, WithoutAFixedSeedSeedsDiffer) {
  Random::SetFixedSeed(3u);
  // Without this reset both calls below would return 3.
  Random::SetFixedSeed(std::nullopt);
  EXPECT_NE(Random::NewSeed(), Random::NewSeed());
}

TEST_F(RandomTest, GeometricDrawsLieWhereTheySay) {
  Random::SetFixedSeed(11u);
  for (int i = 0; i < 1000; ++i) {
    // The small margin allows for rounding in the length of a point that lies on or near the rim.
    ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-6f);
    ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
    ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
    const engine::Quaternion q = Random::rotation();
    ASSERT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f);
  }
}

}  // namespace
