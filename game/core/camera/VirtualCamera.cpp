/*
 * Eases the main camera towards its place beside the target, axis by axis, by a share that
 * DampingFactor derives from the frame time. placed_ decides whether a step is eased at all: it
 * must hold the current main camera. SetFollow clears it, so the next LateUpdate jumps straight to
 * the new target.
 */
#include "game/core/camera/VirtualCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace Main::CoreModule {

void VirtualCamera::SetFollow(engine::Transform* target) {
  follow_ = target;
  placed_.reset();
}

float VirtualCamera::DampingFactor(float damping, float dt) {
  // Both tests are negated so that a NaN is caught as well. Damping is tested first, so an
  // undamped axis follows even in a frame of zero length, while a damped one stays put. With 0.5 s
  // of damping, a 0.1 s frame covers about 60 % of the distance.
  if (!(damping > 0.0f)) return 1.0f;
  if (!(dt > 0.0f)) return 0.0f;
  // Exponential approach: after `damping` seconds 1 % of the distance is left, whatever the frame rate.
  return 1.0f - std::pow(0.01f, dt / damping);
}

void VirtualCamera::LateUpdate() {
  engine::Transform* target = follow_.get();
  engine::Camera* camera = engine::Camera::main();
  if (!target || !camera) return;

  const engine::Vector3 aim = target->position();
  const engine::Vector3 wanted = aim + body_.followOffset;
  engine::Vector3 p = wanted;
  if (placed_.get() == camera) {
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 from = camera->transform().position();
    for (int axis = 0; axis < 3; ++axis)
      p[axis] = from[axis] + (wanted[axis] - from[axis]) * DampingFactor(body_.damping[axis], dt);
  }
  camera->transform().SetPosition(p);
  // Turned only after the move, because the direction to the target depends on the new position.
  camera->transform().LookAt(aim);
  camera->SetFieldOfView(fieldOfView);
  placed_ = camera;
}

}  // namespace Main::CoreModule
