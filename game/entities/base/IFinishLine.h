#pragma once
// What the runner and the camera read of the level's finish line, which the finish-line entity provides,
// and the rules of its staircase that the runner's delivery follows.

#include <cstdint>

namespace engine {
class Transform;
}

namespace Main::CoreModule {

class IFinishLine {
 public:
  /// The level's finish line, null while it has none.
  static inline IFinishLine* Current = nullptr;

  /// Steps of the staircase; the last one carries the tower and takes every delivery from the ninth on.
  static constexpr int32_t StepCount = 9;
  /// Index of that final step.
  static constexpr int32_t LastStep = StepCount - 1;
  /// Spacing of the steps along +z; the runner counts its progress past the line in the same steps.
  static constexpr float DistanceBetweenSteps = 3.0f;
  /// The stack starts crossing once its front is this close to the line.
  static constexpr float CrossingDistance = 2.0f;
  /// The multiplier of a treat sold after this many cleared steps: x2 for the first.
  static constexpr int32_t SaleMultiplier(int32_t stepsCleared) { return stepsCleared + 2; }

  /// World z of the line.
  virtual float ZPosition() const = 0;
  /// Where the treat delivered after stepID cleared steps flies to; never null.
  virtual engine::Transform* GetDeliveryTarget(int32_t stepID) = 0;

 protected:
  ~IFinishLine() = default;
};

}  // namespace Main::CoreModule
