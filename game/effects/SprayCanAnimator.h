#pragma once
// The idle wobble of a spray can: a slow bob along its own up axis, a quick sway along z and a rock
// about z in step with the sway, all around the pose it had when it was enabled.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Main::CoreModule {

class SprayCanAnimator : public engine::Behaviour {
 public:
  // Template settings.
  float verticalSpeed = 0.3f;
  float verticalAmplitude = 0.25f;
  float horizontalSpeed = 2.0f;
  float horizontalAmplitude = 0.25f;
  /// Degrees.
  float rotationalAmplitude = 20.0f;
  /// Seconds added to the clock, so cans side by side move out of step.
  float randomTimeOffset = 0.0f;

  /// Takes the current local pose and the time as the rest of the motion.
  void OnEnable() override;
  void Update() override;

 private:
  float birthTimeStamp = 0.0f;
  engine::Vector3 basePosition;
  engine::Quaternion baseRotation;
};

}  // namespace Main::CoreModule
