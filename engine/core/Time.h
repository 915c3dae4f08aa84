#pragma once
// The game clock. With a fixed frame time (headless) every reading is derived from the frame count,
// so waits and physics steps land on the same frames in every run.

#include <cstdint>

namespace engine {

class Time {
 public:
  /// Scaled time at the start of this frame; the step time inside physics callbacks.
  static float time() { return static_cast<float>(timeAsDouble()); }
  static double timeAsDouble();
  /// Scaled frame time; the fixed step inside physics callbacks.
  static float deltaTime();
  static float unscaledTime();
  static double unscaledTimeAsDouble();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  static float fixedTime();
  static float timeScale();
  /// 0 stops the scaled clock, scaled waits and physics steps.
  static void SetTimeScale(float scale);
  static float maximumDeltaTime();
  static void SetMaximumDeltaTime(float seconds);
  static int frameCount();
  /// Wall-clock seconds since the engine started.
  static float realtimeSinceStartup();
  static float timeSinceLevelLoad();
  static bool inFixedTimeStep();
};

namespace detail {
/// Clock control for the frame loop and tests.
struct Clock {
  static void Reset(bool fixedFrames, double frameTime);
  /// Advances to the next frame; realDelta is ignored with fixed frames.
  static void BeginFrame(double realDelta);
  /// Runs fixed steps due this frame, calling step after setting the step clock for each.
  template <class F>
  static int RunFixedSteps(F&& step) {
    int n = 0;
    while (NextFixedStepDue()) {
      BeginFixedStep();
      step();
      ++n;
    }
    EndFixedSteps();
    return n;
  }
  static void MarkLevelLoaded();
  static uint64_t fixedStepCount();

  static bool NextFixedStepDue();
  static void BeginFixedStep();
  static void EndFixedSteps();
};
}  // namespace detail

}  // namespace engine
