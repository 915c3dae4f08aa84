// Written out rather than taken from glm's easing extension: glm asserts p in [0, 1], and the
// animations evaluate these curves unclamped.
#include "game/helpers/Easings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace Main {
namespace {
constexpr float kPi = engine::Mathf::PI;
constexpr float kHalfPi = kPi * 0.5f;
// 13 quarter turns are three full turns and a quarter, where the sine is 1, so the elastic ease-in
// ends on its end value.
constexpr float kElasticFrequency = 13.0f * kHalfPi;
constexpr float kBackOvershoot = 1.70158f;
// Each half of the in-out curve covers half the range, so it needs a larger factor for the same overshoot.
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// This is (11/4) squared, so the first parabola reaches exactly 1 at p = 4/11.
constexpr float kBounce = 7.5625f;
}  // namespace

float Easings::Linear(float p) { return p; }

float Easings::QuadraticEaseIn(float p) { return p * p; }
// Equals 1 - (1 - p)^2, the ease-in mirrored: p = 0.5 gives 0.75.
float Easings::QuadraticEaseOut(float p) { return -(p * (p - 2.0f)); }
// Both halves give 0.5 at p = 0.5, so the curve has no jump there. The other in-out curves keep
// the same rule, and a changed factor in one half would break it.
float Easings::QuadraticEaseInOut(float p) { return p < 0.5f ? 2.0f * p * p : -2.0f * p * p + 4.0f * p - 1.0f; }

float Easings::CubicEaseIn(float p) { return p * p * p; }
float Easings::CubicEaseOut(float p) {
  // f runs from -1 to 0, and an odd power keeps its sign, so adding 1 lifts the result to the
  // range 0 to 1.
  const float f = p - 1.0f;
  return f * f * f + 1.0f;
}
float Easings::CubicEaseInOut(float p) {
  if (p < 0.5f) return 4.0f * p * p * p;
  // Maps the second half to -1..0: p = 0.75 gives f = -0.5 and a result of 0.9375.
  const float f = 2.0f * p - 2.0f;
  return 0.5f * f * f * f + 1.0f;
}

float Easings::QuarticEaseIn(float p) { return p * p * p * p; }
float Easings::QuarticEaseOut(float p) {
  const float f = p - 1.0f;
  // An even power would lose the sign of f, so the last factor is 1 - p, which is -f; p = 0.5
  // gives 0.9375.
  return f * f * f * (1.0f - p) + 1.0f;
}
float Easings::QuarticEaseInOut(float p) {
  if (p < 0.5f) return 8.0f * p * p * p * p;
  // f is not doubled here, unlike in the cubic and quintic versions, so the factor 8 carries the
  // scaling: half of 2 to the 4th.
  const float f = p - 1.0f;
  return -8.0f * f * f * f * f + 1.0f;
}

float Easings::QuinticEaseIn(float p) { return p * p * p * p * p; }
float Easings::QuinticEaseOut(float p) {
  const float f = p - 1.0f;
  return f * f * f * f * f + 1.0f;
}
float Easings::QuinticEaseInOut(float p) {
  // 16 is half of 2 to the 5th, which makes this half end at 0.5.
  if (p < 0.5f) return 16.0f * p * p * p * p * p;
  const float f = 2.0f * p - 2.0f;
  return 0.5f * f * f * f * f * f + 1.0f;
}

float Easings::SineEaseIn(float p) { return 1.0f - std::cos(p * kHalfPi); }
float Easings::SineEaseOut(float p) { return std::sin(p * kHalfPi); }
// Half a cosine wave, turned over and scaled from -1..1 to 0..1.
float Easings::SineEaseInOut(float p) { return 0.5f * (1.0f - std::cos(p * kPi)); }

float Easings::CircularEaseIn(float p) { return 1.0f - std::sqrt(std::max(0.0f, 1.0f - p * p)); }
// (2 - p) * p equals 1 - (1 - p)^2, the height of a unit quarter circle; p = 0.5 gives about
// 0.866.
float Easings::CircularEaseOut(float p) { return std::sqrt(std::max(0.0f, (2.0f - p) * p)); }
float Easings::CircularEaseInOut(float p) {
  if (p < 0.5f) return 0.5f * (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * p * p)));
  // The product equals 1 - (2p - 2)^2, which is 0 at p = 0.5 and 1 at p = 1, so this half rises
  // from 0.5 to 1.
  return 0.5f * (std::sqrt(std::max(0.0f, -(2.0f * p - 3.0f) * (2.0f * p - 1.0f))) + 1.0f);
}

// The exponential curves only approach their ends, so the ends are given exactly.
float Easings::ExponentialEaseIn(float p) { return p == 0.0f ? p : std::exp2(10.0f * (p - 1.0f)); }
// Without the exact end, p = 1 would give 1 - 1/1024, and an animation would stop just short of
// its target.
float Easings::ExponentialEaseOut(float p) { return p == 1.0f ? p : 1.0f - std::exp2(-10.0f * p); }
float Easings::ExponentialEaseInOut(float p) {
  if (p == 0.0f || p == 1.0f) return p;
  // The exponent reaches 0 at p = 0.5, which gives 0.5, the value the other half starts from.
  if (p < 0.5f) return 0.5f * std::exp2(20.0f * p - 10.0f);
  return -0.5f * std::exp2(-20.0f * p + 10.0f) + 1.0f;
}

// The power of two is the swing's envelope, growing from 1/1024 at p = 0 to 1 at p = 1; the sine
// is 0 at p = 0, so the start is exact without a special case.
float Easings::ElasticEaseIn(float p) { return std::sin(kElasticFrequency * p) * std::exp2(10.0f * (p - 1.0f)); }
float Easings::ElasticEaseOut(float p) {
  // At p = 0 the sine is -1 at full envelope, which cancels the added 1; from there the swing dies
  // down around 1.
  return std::sin(-kElasticFrequency * (p + 1.0f)) * std::exp2(-10.0f * p) + 1.0f;
}
float Easings::ElasticEaseInOut(float p) {
  if (p < 0.5f) return 0.5f * std::sin(kElasticFrequency * (2.0f * p)) * std::exp2(10.0f * (2.0f * p - 1.0f));
  // Here 2p - 1 takes the place of the ease-out's p; at p = 0.5 the sine is -1, so the bracket is
  // 1 and the result 0.5.
  return 0.5f *
         (std::sin(-kElasticFrequency * ((2.0f * p - 1.0f) + 1.0f)) * std::exp2(-10.0f * (2.0f * p - 1.0f)) + 2.0f);
}

// The bracket is negative until p is about 0.63, so the curve first backs away, to about -0.1 near
// p = 0.42.
float Easings::BackEaseIn(float p) { return p * p * ((kBackOvershoot + 1.0f) * p - kBackOvershoot); }
float Easings::BackEaseOut(float p) {
  const float f = p - 1.0f;
  return f * f * ((kBackOvershoot + 1.0f) * f + kBackOvershoot) + 1.0f;
}
float Easings::BackEaseInOut(float p) {
  constexpr float s = kBackInOutOvershoot;
  if (p < 0.5f) {
    const float f = 2.0f * p;
    // At p = 0.5 f is 1 and the s terms cancel, so the halves meet at 0.5 whatever the overshoot.
    return 0.5f * (f * f * ((s + 1.0f) * f - s));
  }
  const float f = 2.0f * p - 2.0f;
  return 0.5f * (f * f * ((s + 1.0f) * f + s) + 2.0f);
}

// The ease-out run backwards and turned over, so the small bounces come first.
float Easings::BounceEaseIn(float p) { return 1.0f - BounceEaseOut(1.0f - p); }
float Easings::BounceEaseOut(float p) {
  // Four parabolas of the same curvature, each bounce lower than the last.
  if (p < 4.0f / 11.0f) return kBounce * p * p;
  if (p < 8.0f / 11.0f) {
    // Each later parabola has its lowest point in the middle of its interval and returns to 1 at
    // both ends: here 2/11 from the middle adds 0.25 to 0.75.
    const float f = p - 6.0f / 11.0f;
    return kBounce * f * f + 0.75f;
  }
  if (p < 10.0f / 11.0f) {
    const float f = p - 9.0f / 11.0f;
    return kBounce * f * f + 0.9375f;
  }
  const float f = p - 21.0f / 22.0f;
  return kBounce * f * f + 0.984375f;
}
float Easings::BounceEaseInOut(float p) {
  // Each half runs a whole bounce curve at double speed and half height, meeting at 0.5.
  if (p < 0.5f) return 0.5f * BounceEaseIn(2.0f * p);
  return 0.5f * BounceEaseOut(2.0f * p - 1.0f) + 0.5f;
}

float Easings::Interpolate(float p, Function function) {
  // There is no default case, so a value cast from an unlisted number drops out to the error
  // below, as does a new enumerator until it gets a case here.
  switch (function) {
    case Function::Linear: return Linear(p);
    case Function::QuadraticEaseIn: return QuadraticEaseIn(p);
    case Function::QuadraticEaseOut: return QuadraticEaseOut(p);
    case Function::QuadraticEaseInOut: return QuadraticEaseInOut(p);
    case Function::CubicEaseIn: return CubicEaseIn(p);
    case Function::CubicEaseOut: return CubicEaseOut(p);
    case Function::CubicEaseInOut: return CubicEaseInOut(p);
    case Function::QuarticEaseIn: return QuarticEaseIn(p);
    case Function::QuarticEaseOut: return QuarticEaseOut(p);
    case Function::QuarticEaseInOut: return QuarticEaseInOut(p);
    case Function::QuinticEaseIn: return QuinticEaseIn(p);
    case Function::QuinticEaseOut: return QuinticEaseOut(p);
    case Function::QuinticEaseInOut: return QuinticEaseInOut(p);
    case Function::SineEaseIn: return SineEaseIn(p);
    case Function::SineEaseOut: return SineEaseOut(p);
    case Function::SineEaseInOut: return SineEaseInOut(p);
    case Function::CircularEaseIn: return CircularEaseIn(p);
    case Function::CircularEaseOut: return CircularEaseOut(p);
    case Function::CircularEaseInOut: return CircularEaseInOut(p);
    case Function::ExponentialEaseIn: return ExponentialEaseIn(p);
    case Function::ExponentialEaseOut: return ExponentialEaseOut(p);
    case Function::ExponentialEaseInOut: return ExponentialEaseInOut(p);
    case Function::ElasticEaseIn: return ElasticEaseIn(p);
    case Function::ElasticEaseOut: return ElasticEaseOut(p);
    case Function::ElasticEaseInOut: return ElasticEaseInOut(p);
    case Function::BackEaseIn: return BackEaseIn(p);
    case Function::BackEaseOut: return BackEaseOut(p);
    case Function::BackEaseInOut: return BackEaseInOut(p);
    case Function::BounceEaseIn: return BounceEaseIn(p);
    case Function::BounceEaseOut: return BounceEaseOut(p);
    case Function::BounceEaseInOut: return BounceEaseInOut(p);
  }
  engine::Log::Error("Unknown easing curve " + std::to_string(static_cast<int>(function)) + "; easing linearly.");
  return Linear(p);
}

}  // namespace Main
