/*
 * Keeps the scaled, unscaled and physics clocks in one shared State. Each frame, BeginFrame
 * advances the first two, then the fixed-step calls let the physics clock catch up with scaled
 * time. While inFixed is set, timeAsDouble and deltaTime answer with the step's values, so the
 * same game code works in both places. Where a clock is computed from a count, a change of rate
 * must first start a new base, or past time would be rescaled as well.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace engine {

namespace {
struct State {
  bool fixedFrames = true;
  double frameTime = 1.0 / 30.0;
  int64_t frame = 0;
  double unscaledTime = 0.0;
  double unscaledDelta = 0.0;
  double time = 0.0;
  double delta = 0.0;
  float scale = 1.0f;
  // With fixed frames the scaled clock is base + (frame - baseFrame) * frameTime * scale.
  double segmentBase = 0.0;
  int64_t segmentFrame = 0;
  double fixedDelta = 0.02;
  double fixedTime = 0.0;
  uint64_t fixedSteps = 0;
  // fixedTime = fixedBase + (fixedSteps - fixedBaseSteps) * fixedDelta, free of summing drift.
  double fixedBase = 0.0;
  uint64_t fixedBaseSteps = 0;
  bool inFixed = false;
  double maxDelta = 1.0 / 3.0;
  double levelLoadTime = 0.0;
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
State s;
// Absorbs rounding when a step lands exactly on the frame time. With 1/30 s frames and 0.02 s
// steps, the fifth step and the third frame both fall at 0.1 s, and the step must not slip to the
// next frame.
constexpr double kStepTolerance = 1e-9;
}  // namespace

double Time::timeAsDouble() { return s.inFixed ? s.fixedTime : s.time; }
float Time::deltaTime() { return static_cast<float>(s.inFixed ? s.fixedDelta : s.delta); }
float Time::unscaledTime() { return static_cast<float>(s.unscaledTime); }
double Time::unscaledTimeAsDouble() { return s.unscaledTime; }
float Time::unscaledDeltaTime() { return static_cast<float>(s.unscaledDelta); }
float Time::fixedDeltaTime() { return static_cast<float>(s.fixedDelta); }
void Time::SetFixedDeltaTime(float seconds) {
  if (seconds <= 0.0f) return;
  // Starts a new base at the current step. After 50 steps of 0.02 the clock reads 1.0; switching
  // to 0.01 makes the next step 1.01, where the old base would give 0.51.
  s.fixedBase = s.fixedTime;
  s.fixedBaseSteps = s.fixedSteps;
  s.fixedDelta = seconds;
}
float Time::fixedTime() { return static_cast<float>(s.fixedTime); }
float Time::timeScale() { return s.scale; }
void Time::SetTimeScale(float scale) {
  scale = std::max(0.0f, scale);
  // Starts a new segment here. After 30 frames of 1/30 s the time is 1.0; at scale 0.5, frame 60
  // gives 1.0 + 30 * (1/30) * 0.5 = 1.5. The current frame's delta stays as it was until the next
  // BeginFrame.
  s.segmentBase = s.time;
  s.segmentFrame = s.frame;
  s.scale = scale;
}
float Time::maximumDeltaTime() { return static_cast<float>(s.maxDelta); }
void Time::SetMaximumDeltaTime(float seconds) {
  if (seconds > 0.0f) s.maxDelta = seconds;
}
int Time::frameCount() { return static_cast<int>(s.frame); }
float Time::realtimeSinceStartup() {
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - s.start).count();
}
float Time::timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - s.levelLoadTime); }
bool Time::inFixedTimeStep() { return s.inFixed; }

namespace detail {

void Clock::Reset(bool fixedFrames, double frameTime) {
  // The start point survives a reset, so realtimeSinceStartup keeps counting; the other fields
  // return to their defaults.
  auto start = s.start;
  s = State{};
  s.start = start;
  s.fixedFrames = fixedFrames;
  if (frameTime > 0.0) s.frameTime = frameTime;
}

void Clock::BeginFrame(double realDelta) {
  ++s.frame;
  if (s.fixedFrames) {
    s.unscaledDelta = s.frameTime;
    s.unscaledTime = static_cast<double>(s.frame) * s.frameTime;
    // The cap applies before the scale and only to the scaled clock; the unscaled one keeps the
    // full frame time.
    double step = std::min(s.frameTime, s.maxDelta) * s.scale;
    s.time = s.segmentBase + static_cast<double>(s.frame - s.segmentFrame) * step;
    s.delta = step;
  } else {
    s.unscaledDelta = std::max(0.0, realDelta);
    s.unscaledTime += s.unscaledDelta;
    // A 0.5 s hitch at scale 1 moves scaled time by only 1/3 s under the default cap, which also
    // limits how many physics steps fall due.
    s.delta = std::min(s.unscaledDelta, s.maxDelta) * s.scale;
    s.time += s.delta;
    s.segmentBase = s.time;
    s.segmentFrame = s.frame;
  }
}

// Checked again before each step, so a callback that sets the scale to 0 stops the remaining steps
// of the frame.
bool Clock::NextFixedStepDue() { return s.scale > 0.0f && s.fixedTime + s.fixedDelta <= s.time + kStepTolerance; }

void Clock::BeginFixedStep() {
  ++s.fixedSteps;
  s.fixedTime = s.fixedBase + static_cast<double>(s.fixedSteps - s.fixedBaseSteps) * s.fixedDelta;
  s.inFixed = true;
}

// Must follow the last step, or ordinary frame code would go on reading the physics clock.
void Clock::EndFixedSteps() { s.inFixed = false; }

void Clock::MarkLevelLoaded() { s.levelLoadTime = s.time; }

uint64_t Clock::fixedStepCount() { return s.fixedSteps; }

}  // namespace detail
}  // namespace engine
