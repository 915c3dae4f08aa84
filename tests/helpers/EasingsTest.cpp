/*
 * Checks the easing curves both one by one and through Interpolate, which picks a curve by its
 * selector. One table ties each selector to its function and name, and most tests walk it, so its
 * order carries weight: position equals selector, and after Linear the curves come in groups of
 * in, out and in-out. The rest pins known values, overshoot, input outside 0 to 1 and the fallback
 * for an unknown selector.
 */
#include "game/helpers/Easings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/LogCapture.h"

using Main::Easings;
using Function = Main::Easings::Function;

namespace {

struct Curve {
  Function function;
  float (*evaluate)(float);
  const char* name;
};

// Builds the selector, the function pointer and the printed name from one word, so the three
// cannot drift apart within a row.
#define CURVE(name) \
  Curve { Function::name, &Easings::name, #name }
// In selector order: saved animator settings refer to curves by these numbers.
const Curve kCurves[] = {
    CURVE(Linear),
    CURVE(QuadraticEaseIn),
    CURVE(QuadraticEaseOut),
    CURVE(QuadraticEaseInOut),
    CURVE(CubicEaseIn),
    CURVE(CubicEaseOut),
    CURVE(CubicEaseInOut),
    CURVE(QuarticEaseIn),
    CURVE(QuarticEaseOut),
    CURVE(QuarticEaseInOut),
    CURVE(QuinticEaseIn),
    CURVE(QuinticEaseOut),
    CURVE(QuinticEaseInOut),
    CURVE(SineEaseIn),
    CURVE(SineEaseOut),
    CURVE(SineEaseInOut),
    CURVE(CircularEaseIn),
    CURVE(CircularEaseOut),
    CURVE(CircularEaseInOut),
    CURVE(ExponentialEaseIn),
    CURVE(ExponentialEaseOut),
    CURVE(ExponentialEaseInOut),
    CURVE(ElasticEaseIn),
    CURVE(ElasticEaseOut),
    CURVE(ElasticEaseInOut),
    CURVE(BackEaseIn),
    CURVE(BackEaseOut),
    CURVE(BackEaseInOut),
    CURVE(BounceEaseIn),
    CURVE(BounceEaseOut),
    CURVE(BounceEaseInOut),
};
#undef CURVE

// 31 is Linear plus ten families of three. Later tests index the table by selector and step
// through it in threes, so they depend on this order.
TEST(EasingsTest, SelectorsAreNumberedInOrder) {
  ASSERT_EQ(std::size(kCurves), 31u);
  for (size_t i = 0; i < std::size(kCurves); ++i)
    EXPECT_EQ(static_cast<size_t>(kCurves[i].function), i) << kCurves[i].name;
}

TEST(EasingsTest, InterpolateEvaluatesTheSelectedCurve) {
  for (const Curve& curve : kCurves) {
    for (float p : {-0.2f, 0.1f, 0.3f, 0.45f, 0.6f, 0.85f, 1.3f}) {
      // Exact equality is right here, since both sides should run the same function on the same
      // input. The points include -0.2 and 1.3, so the selector path may not clamp either.
      EXPECT_EQ(Easings::Interpolate(p, curve.function), curve.evaluate(p)) << curve.name << " at " << p;
    }
  }
}

TEST(EasingsTest, EveryCurveRunsFromZeroToOne) {
  for (const Curve& curve : kCurves) {
    EXPECT_NEAR(Easings::Interpolate(0.0f, curve.function), 0.0f, 1e-6f) << curve.name;
    EXPECT_NEAR(Easings::Interpolate(1.0f, curve.function), 1.0f, 1e-6f) << curve.name;
  }
}

// The values can be cross-checked: out at 0.5 is 1 minus in at 0.5, and in-out at 0.25 is half of
// in at 0.5, as with 0.25 and 0.125 for the quadratic. Back's in-out is the exception, as it dips
// further than half of its ease-in.
TEST(EasingsTest, KnownValues) {
  struct Case {
    Function function;
    float p;
    float expected;
  };
  const Case cases[] = {
      {Function::Linear, 0.3f, 0.3f},
      {Function::QuadraticEaseIn, 0.5f, 0.25f},
      {Function::QuadraticEaseOut, 0.5f, 0.75f},
      {Function::QuadraticEaseInOut, 0.25f, 0.125f},
      {Function::CubicEaseIn, 0.5f, 0.125f},
      {Function::CubicEaseOut, 0.5f, 0.875f},
      {Function::CubicEaseInOut, 0.25f, 0.0625f},
      {Function::QuarticEaseIn, 0.5f, 0.0625f},
      {Function::QuarticEaseOut, 0.5f, 0.9375f},
      {Function::QuarticEaseInOut, 0.25f, 0.03125f},
      {Function::QuinticEaseIn, 0.5f, 0.03125f},
      {Function::QuinticEaseOut, 0.5f, 0.96875f},
      {Function::QuinticEaseInOut, 0.25f, 0.015625f},
      {Function::SineEaseIn, 0.5f, 0.29289322f},
      {Function::SineEaseOut, 0.5f, std::sin(3.14159265f / 4.0f)},
      {Function::SineEaseInOut, 0.25f, 0.14644661f},
      {Function::CircularEaseIn, 0.5f, 0.13397460f},
      {Function::CircularEaseOut, 0.5f, std::sqrt(0.75f)},
      {Function::CircularEaseInOut, 0.25f, 0.06698730f},
      {Function::ExponentialEaseIn, 0.5f, 0.03125f},
      {Function::ExponentialEaseOut, 0.5f, 0.96875f},
      {Function::ExponentialEaseInOut, 0.25f, 0.015625f},
      {Function::ElasticEaseIn, 0.5f, -0.02209709f},
      {Function::ElasticEaseOut, 0.5f, 1.02209709f},
      {Function::ElasticEaseInOut, 0.25f, -0.01104854f},
      {Function::BackEaseIn, 0.5f, -0.0876975f},
      {Function::BackEaseOut, 0.5f, 1.0876975f},
      {Function::BackEaseInOut, 0.25f, -0.09968184f},
      {Function::BounceEaseIn, 0.5f, 0.234375f},
      {Function::BounceEaseOut, 0.5f, 0.765625f},
      {Function::BounceEaseOut, 0.9f, 0.988125f},
      {Function::BounceEaseInOut, 0.25f, 0.1171875f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Easings::Interpolate(c.p, c.function), c.expected, 2e-6f)
        << kCurves[static_cast<size_t>(c.function)].name << " at " << c.p;
  }
}

TEST(EasingsTest, OutMirrorsInAndInOutIsPointSymmetric) {
  // Each family's three curves are one shape: a slip in one of them breaks these identities.
  for (size_t family = 1; family < std::size(kCurves); family += 3) {
    // Starting at 1 skips Linear, which has no family; the next three entries are one family's in,
    // out and in-out.
    const Curve& in = kCurves[family];
    const Curve& out = kCurves[family + 1];
    const Curve& inOut = kCurves[family + 2];
    for (int step = 0; step <= 20; ++step) {
      const float p = static_cast<float>(step) / 20.0f;
      // Out is in turned by half a circle: for the quadratic at 0.25, in(0.75) is 0.5625 and
      // out(0.25) is 0.4375.
      EXPECT_NEAR(out.evaluate(p), 1.0f - in.evaluate(1.0f - p), 2e-5f) << out.name << " at " << p;
      // At p = 0.5 this also forces the in-out curve through 0.5.
      EXPECT_NEAR(inOut.evaluate(p) + inOut.evaluate(1.0f - p), 1.0f, 2e-5f) << inOut.name << " at " << p;
    }
  }
}

// The bounce reaches 1 at these three points before the end, and separate pieces of the curve meet
// there. Checking just before and at each point covers both pieces; the looser tolerance allows
// for how steep the curve is near a touch.
TEST(EasingsTest, BounceTouchesTheEndBetweenBounces) {
  for (float touch : {4.0f / 11.0f, 8.0f / 11.0f, 10.0f / 11.0f}) {
    EXPECT_NEAR(Easings::BounceEaseOut(touch - 1e-4f), 1.0f, 2e-3f) << "just before " << touch;
    EXPECT_NEAR(Easings::BounceEaseOut(touch), 1.0f, 2e-3f) << "at " << touch;
  }
}

TEST(EasingsTest, ElasticAndBackLeaveTheRangeInside) {
  float backOutMax = 0.0f, backInMin = 0.0f, elasticOutMax = 0.0f;
  // Leaves out 0 and 1, where the curves are pinned to the ends, and looks for the overshoot in
  // between: about a tenth beyond the range for Back, and more than that for Elastic.
  for (int step = 1; step < 100; ++step) {
    const float p = static_cast<float>(step) / 100.0f;
    backOutMax = std::max(backOutMax, Easings::BackEaseOut(p));
    backInMin = std::min(backInMin, Easings::BackEaseIn(p));
    elasticOutMax = std::max(elasticOutMax, Easings::ElasticEaseOut(p));
  }
  EXPECT_GT(backOutMax, 1.09f);
  EXPECT_LT(backOutMax, 1.11f);
  EXPECT_LT(backInMin, -0.09f);
  EXPECT_GT(elasticOutMax, 1.1f);
}

TEST(EasingsTest, InputIsNotClamped) {
  EXPECT_FLOAT_EQ(Easings::Interpolate(1.5f, Function::Linear), 1.5f);
  // Shows the formula running on below 0: -0.5 squared is 0.25, where clamped input would give 0.
  EXPECT_FLOAT_EQ(Easings::Interpolate(-0.5f, Function::QuadraticEaseIn), 0.25f);
  EXPECT_FLOAT_EQ(Easings::Interpolate(2.0f, Function::CubicEaseIn), 8.0f);
  // The circle has no value there; it must not turn into NaN on a transform.
  for (float p : {-0.5f, 1.5f}) {
    // On a plain circle 1.5 would need the square root of 1 - 2.25 = -1.25, which is NaN. The
    // value itself is left open; it just has to be finite.
    EXPECT_TRUE(std::isfinite(Easings::CircularEaseIn(p))) << p;
    EXPECT_TRUE(std::isfinite(Easings::CircularEaseOut(p))) << p;
    EXPECT_TRUE(std::isfinite(Easings::CircularEaseInOut(p))) << p;
  }
}

TEST(EasingsTest, UnknownSelectorLogsAndEasesLinearly) {
  coretest::LogCapture log;
  // The selectors run from 0 to 30, so 31 is the first unknown one. It must log one error and hand
  // back the input unchanged.
  EXPECT_EQ(Easings::Interpolate(0.4f, static_cast<Function>(31)), 0.4f);
  EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
