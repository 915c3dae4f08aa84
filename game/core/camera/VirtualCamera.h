#pragma once
// A small follow rig for the world camera: late in each frame it moves the main camera towards its
// target plus the follow offset, with per-axis damping, turns it to look at the target and gives it
// the rig's lens field of view. Without a target or a main camera it does nothing.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

/// Where the camera sits relative to the target, and how quickly it gets there.
struct CameraFollowBody {
  /// World-space offset from the target.
  engine::Vector3 followOffset{0.0f, 6.0f, -8.0f};
  /// Per world axis, seconds after which 1 % of a jump is left; 0 follows at once.
  engine::Vector3 damping{0.5f, 0.5f, 0.0f};
};

class VirtualCamera : public engine::Behaviour {
 public:
  /// Moves the camera after every other late step, once the targets have been placed.
  static constexpr int ExecutionOrder = 1000;

  /// Vertical field of view in degrees given to the camera.
  float fieldOfView = 60.0f;

  engine::Transform* Follow() const { return follow_.get(); }
  /// A new target is taken up without damping.
  void SetFollow(engine::Transform* target);
  CameraFollowBody& FollowBody() { return body_; }
  const CameraFollowBody& FollowBody() const { return body_; }

  /// Share of the remaining distance covered in dt with the given damping (1 with no damping).
  static float DampingFactor(float damping, float dt);

  void LateUpdate() override;

 private:
  engine::Ref<engine::Transform> follow_;
  CameraFollowBody body_;
  // The camera placed last frame; a different one (or the first frame) is placed without damping.
  engine::Ref<engine::Camera> placed_;
};

}  // namespace Main::CoreModule
