/*
 * Poses the can each frame from elapsed time alone, measured from the pose OnEnable stored, so no
 * error builds up.
 */
#include "game/effects/SprayCanAnimator.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace Main::CoreModule {

void SprayCanAnimator::OnEnable() {
  basePosition = transform().localPosition();
  baseRotation = transform().localRotation();
  birthTimeStamp = engine::Time::time();
}

void SprayCanAnimator::Update() {
  // With pi here and the 2 below, speeds are cycles per second: 0.3 bobs once in about 3.3 s, 2.0
  // sways twice a second.
  const float s = (engine::Time::time() - birthTimeStamp + randomTimeOffset) * engine::Mathf::PI;
  const float v = std::sin(verticalSpeed * 2.0f * s);
  engine::Vector3 p = basePosition + transform().up() * (verticalAmplitude * v);
  const float h = std::sin(2.0f * s * horizontalSpeed);
  p.z -= horizontalAmplitude * h;
  transform().SetLocalPosition(p);
  transform().SetLocalRotation(baseRotation *
                               engine::Quaternion::AngleAxis(-h * rotationalAmplitude, engine::Vector3::forward));
}

}  // namespace Main::CoreModule
