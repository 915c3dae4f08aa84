/*
 * The scalar, quaternion, vector and colour helpers are checked against values worked out by hand,
 * against an equivalent composition or against the standard library. Rotations are compared by
 * their effect or by the angle between them, because different numbers can describe the same
 * rotation. Byte rounding and Hypot are held to exact equality with the library instead of a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "engine/core/Math.h"

#include "support/MathAsserts.h"

using namespace engine;

namespace {

using testsupport::ExpectNear;

TEST(MathfTest, ScalarHelpers) {
  struct Round {
    float in;
    int out;
  };
  // Halves go to the even neighbour: 0.5 gives 0, while 1.5 and 2.5 both give 2.
  for (Round r : {Round{0.5f, 0}, Round{1.5f, 2}, Round{2.5f, 2}, Round{-0.5f, 0}, Round{-1.5f, -2}, Round{2.6f, 3}})
    EXPECT_EQ(Mathf::RoundToInt(r.in), r.out) << r.in;
  // A negative input wraps up into the range, -0.5 + 2 = 1.5, where std::fmod would keep the minus
  // sign.
  EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 2.0f), 1.5f);
  EXPECT_FLOAT_EQ(Mathf::Repeat(5.0f, 2.0f), 1.0f);
  // The value climbs to 2 and turns back, so 3 is one past the turn and gives 1.
  EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 2.0f), 1.5f);
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  // Only 1 is left to go, so a step of 3 stops at the target instead of passing it.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::Clamp01(-1.0f), 0.0f);
  EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
  EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
  // The shorter way round leads through 360, so the answer is 20 and not -340.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
}

TEST(QuaternionTest, EulerAppliesZThenXThenYInTheLeftHandedFrame) {
  // Turning 90 degrees about up takes forward to right; about right takes forward down.
  ExpectNear(Quaternion::Euler(0, 90, 0) * Vector3::forward, Vector3::right);
  ExpectNear(Quaternion::Euler(90, 0, 0) * Vector3::forward, Vector3::down);
  ExpectNear(Quaternion::Euler(0, 0, 90) * Vector3::right, Vector3::up);
  Quaternion zxy = Quaternion::Euler(30, 40, 50);
  // The rightmost factor acts first: 50 degrees about forward, then 30 about right, then 40 about
  // up.
  Quaternion composed = Quaternion::AngleAxis(40, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                        Quaternion::AngleAxis(50, Vector3::forward);
  // A quaternion and its negative are the same rotation, so a dot product of -1 is as good a match
  // as 1.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(zxy, composed)), 1.0f, 1e-6f);
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
  for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 5, 270), Vector3(0, 180, 0), Vector3(80, 300, 10)}) {
    Vector3 back = Quaternion::Euler(e).eulerAngles();
    // Other angles may come back for the same rotation, so the rotations are compared and not the
    // triples.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0.0f, 0.05f);
    for (float c : {back.x, back.y, back.z}) {
      EXPECT_GE(c, 0.0f);
      EXPECT_LT(c, 360.0f);
    }
  }
  // For this rotation the very same angles must come back.
  ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), Vector3(10, 20, 30), 1e-3f);
}

TEST(QuaternionTest, LookRotationSlerpAndRotateTowards) {
  Quaternion q = Quaternion::LookRotation(Vector3::right);
  ExpectNear(q * Vector3::forward, Vector3::right);
  ExpectNear(q * Vector3::up, Vector3::up);
  // A zero vector has no direction to look in, and the result is the identity.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);

  Quaternion a = Quaternion::identity, b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 0.5f)), 45.0f, 1e-3f);
  // Slerp limits the fraction to 1 and ends at b, while the unclamped form goes on to 1.5 * 90 =
  // 135 degrees.
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Slerp(a, b, 2.0f)), 90.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::SlerpUnclamped(a, b, 1.5f)), 135.0f, 1e-2f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::RotateTowards(a, b, 30.0f)), 30.0f, 1e-2f);
  // The 300 degrees allowed exceed the 90 between a and b, so the turn stops at b, from which the
  // angle is measured here.
  EXPECT_NEAR(Quaternion::Angle(b, Quaternion::RotateTowards(a, b, 300.0f)), 0.0f, 1e-2f);
}

TEST(VectorTest, MoveTowardsAndNormalisation) {
  ExpectNear(Vector3::MoveTowards(Vector3::zero, Vector3(10, 0, 0), 4), Vector3(4, 0, 0));
  ExpectNear(Vector3::MoveTowards(Vector3::zero, Vector3(1, 0, 0), 4), Vector3(1, 0, 0));
  // A vector this short gives zero instead of being scaled up to length 1.
  ExpectNear(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero);
  EXPECT_FLOAT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
  EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward, Vector3::right), 90.0f);
}

TEST(ColorTest, HsvAndPackedBytes) {
  struct Case {
    float h, s, v;
    Color rgb;
  };
  // Hue is a fraction of a full turn, so 1 is red again just as 0 is. With saturation 0 the hue
  // has no effect and the result is grey.
  for (Case c :
       {Case{0, 1, 1, Color(1, 0, 0)}, Case{1.0f / 3, 1, 1, Color(0, 1, 0)}, Case{2.0f / 3, 1, 1, Color(0, 0, 1)},
        Case{1, 1, 1, Color(1, 0, 0)}, Case{0.5f, 0, 0.5f, Color(0.5f, 0.5f, 0.5f)}}) {
    Color got = Color::HSVToRGB(c.h, c.s, c.v);
    EXPECT_NEAR(got.r, c.rgb.r, 1e-5f);
    EXPECT_NEAR(got.g, c.rgb.g, 1e-5f);
    EXPECT_NEAR(got.b, c.rgb.b, 1e-5f);
  }
  // From the highest byte down this is alpha 0x80, blue 0xFF, green 0x40 and red 0x20.
  Color packed = Color::FromRGBA32(0x80FF4020u);  // red in the lowest byte
  EXPECT_FLOAT_EQ(packed.r, 0x20 / 255.0f);
  EXPECT_FLOAT_EQ(packed.g, 0x40 / 255.0f);
  EXPECT_FLOAT_EQ(packed.b, 1.0f);
  EXPECT_FLOAT_EQ(packed.a, 0x80 / 255.0f);
  EXPECT_EQ(packed.ToRGBA32(), 0x80FF4020u);
}

// Generated art is pinned to the bytes lroundf gave; the quick rounding must agree on every side of
// every rounding boundary, and on values outside [0, 1].
TEST(ColorTest, ChannelBytesRoundAsLroundDoes) {
  auto reference = [](float c) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(c) * 255.0f)); };
  for (int k = 0; k < 255; ++k) {
    // This is where the result steps from k to k + 1. Going back four floats and then testing nine
    // covers four below the starting value, the value itself and four above.
    float c = (k + 0.5f) / 255.0f;
    for (int step = 0; step < 4; ++step) c = std::nextafter(c, 0.0f);
    for (int step = 0; step < 9; ++step, c = std::nextafter(c, 1.0f))
      ASSERT_EQ(Color::ToByte(c), reference(c)) << "channel " << c << " near " << k << ".5 / 255";
  }
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  for (float c : {0.0f, -0.0f, -1.0f, -inf, 1e-30f, std::nextafter(1.0f, 0.0f), 1.0f, 2.0f, inf})
    EXPECT_EQ(Color::ToByte(c), reference(c)) << c;
  // NaN is checked apart from the reference, because std::lround gives no defined result for it.
  EXPECT_EQ(Color::ToByte(nan), 0);
  // Red is 127.5 rounded to 0x80, green is NaN and gives 0, blue is clamped to 0xFF, and alpha is
  // 63.75 rounded to 0x40.
  EXPECT_EQ(Color(0.5f, nan, 2.0f, 0.25f).ToRGBA32(), 0x40FF0080u) << "the packed form rounds the same";
}

TEST(MathfTest, HypotGivesTheLibraryValue) {
  // The fixed seed gives the same inputs on each run, so a mismatch can be repeated.
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> pixels(-300.0f, 300.0f), units(-1.5f, 1.5f);
  for (int i = 0; i < 20000; ++i) {
    // The remainders by 2 and 3 mix the two ranges, so every six rounds include both values large,
    // both small, and one of each either way round.
    float x = i % 2 ? pixels(rng) : units(rng), y = i % 3 ? pixels(rng) : units(rng);
    ASSERT_EQ(Mathf::Hypot(x, y), std::hypot(x, y)) << x << ", " << y;
  }
  EXPECT_EQ(Mathf::Hypot(-3.0f, 0.0f), 3.0f);
}

}  // namespace
