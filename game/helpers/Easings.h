#pragma once
// The Penner easing curves the animations blend by: value = start + (end - start) * curve(p).

namespace Main {

/// Every curve gives 0 at p = 0 and 1 at p = 1. p is never clamped: elastic and back curves leave
/// [0, 1] inside the range on purpose, and callers that must stay in range clamp themselves.
class Easings {
 public:
  Easings() = delete;

  /// Selects a curve for Interpolate, e.g. from an animator's settings.
  enum class Function {
    Linear,
    QuadraticEaseIn,
    QuadraticEaseOut,
    QuadraticEaseInOut,
    CubicEaseIn,
    CubicEaseOut,
    CubicEaseInOut,
    QuarticEaseIn,
    QuarticEaseOut,
    QuarticEaseInOut,
    QuinticEaseIn,
    QuinticEaseOut,
    QuinticEaseInOut,
    SineEaseIn,
    SineEaseOut,
    SineEaseInOut,
    CircularEaseIn,
    CircularEaseOut,
    CircularEaseInOut,
    ExponentialEaseIn,
    ExponentialEaseOut,
    ExponentialEaseInOut,
    ElasticEaseIn,
    ElasticEaseOut,
    ElasticEaseInOut,
    BackEaseIn,
    BackEaseOut,
    BackEaseInOut,
    BounceEaseIn,
    BounceEaseOut,
    BounceEaseInOut,
  };

  /// The selected curve at p; an unknown selector logs an error and eases linearly.
  static float Interpolate(float p, Function function);

  static float Linear(float p);

  static float QuadraticEaseIn(float p);
  static float QuadraticEaseOut(float p);
  static float QuadraticEaseInOut(float p);

  static float CubicEaseIn(float p);
  static float CubicEaseOut(float p);
  static float CubicEaseInOut(float p);

  static float QuarticEaseIn(float p);
  static float QuarticEaseOut(float p);
  static float QuarticEaseInOut(float p);

  static float QuinticEaseIn(float p);
  static float QuinticEaseOut(float p);
  static float QuinticEaseInOut(float p);

  static float SineEaseIn(float p);
  /// sin(p * pi / 2).
  static float SineEaseOut(float p);
  static float SineEaseInOut(float p);

  /// Outside [0, 1] the circular curves hold at their rim instead of giving NaN.
  static float CircularEaseIn(float p);
  static float CircularEaseOut(float p);
  static float CircularEaseInOut(float p);

  static float ExponentialEaseIn(float p);
  static float ExponentialEaseOut(float p);
  static float ExponentialEaseInOut(float p);

  /// Damped sine wave that swings around the end value before settling.
  static float ElasticEaseIn(float p);
  static float ElasticEaseOut(float p);
  static float ElasticEaseInOut(float p);

  /// Overshoot 1.70158: about 10 % beyond the end value.
  static float BackEaseIn(float p);
  static float BackEaseOut(float p);
  static float BackEaseInOut(float p);

  /// Bounces that touch the end value at p = 4/11, 8/11 and 10/11.
  static float BounceEaseIn(float p);
  static float BounceEaseOut(float p);
  static float BounceEaseInOut(float p);
};

}  // namespace Main
