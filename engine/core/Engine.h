#pragma once
// The frame loop: input, fixed steps, Update, routines, LateUpdate, drawing, end-of-frame routines,
// destruction, then any requested scene load.

#include <functional>

namespace engine {

struct EngineOptions {
  /// Every frame advances the clock by exactly frameTime (headless runs and tests).
  bool fixedFrames = true;
  double frameTime = 1.0 / 30.0;
};

class Engine {
 public:
  /// Destroys whatever a previous run left and resets clocks, physics, input and routines.
  static void Init(const EngineOptions& options = {});
  /// Builds the first scene at once (its objects wake before the first frame). Once they have started,
  /// the first frame tells every behaviour the program has focus, as a phone does when the app opens.
  static void Start(int firstScene);
  /// One frame; realDelta is the measured frame time when frames are not fixed.
  static void RunFrame(double realDelta = 0.0);
  /// Runs n frames.
  static void RunFrames(int n);
  /// Sends OnApplicationQuit, destroys every object and resets.
  static void Shutdown();

  /// Called between LateUpdate and the end-of-frame routines; empty when nothing is drawn.
  static void SetRenderCallback(std::function<void()> render);

  static void RequestQuit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }

 private:
  static inline bool quitRequested_ = false;
  static inline bool startupFocusPending_ = false;
};

}  // namespace engine
