#pragma once
// Drives the game camera of a level: moves the run camera's follow target after the runner (half of
// the steering, never below the runway, at most 20 units past the finish line), widens the field of
// view on tall screens, swings to a higher viewpoint once the finish line is reached and shows the
// shield outline while the shield is up. A level without a finish line has it infinitely far away.
// One per level scene, published in Instance.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Camera;
class OutlineRenderer;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

struct CameraFollowBody;
class VirtualCamera;
enum class PlayerState : int32_t;

class CameraController : public engine::Behaviour {
 public:
  static inline CameraController* Instance = nullptr;

  /// Units per second at which the follow offset swings to finishLineOffset.
  static constexpr float FinishLineSwingSpeed = 12.0f;
  /// How far past the finish line the camera target may go.
  static constexpr float FinishLineOverrun = 20.0f;

  engine::Vector3 finishLineOffset{0.0f, 8.0f, -9.0f};
  // Scene settings.
  engine::Ref<VirtualCamera> baseVirtualCam;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Camera> uICamera;
  engine::Ref<engine::OutlineRenderer> outliner;

  /// Vertical field of view for a screen of this width / height: 60 up to 9:16, rising linearly to 68
  /// at 0.4622 and staying there for narrower screens.
  static float FieldOfViewFor(float aspect);

  /// The world camera's far clip distance (1000 without a camera).
  float FarClipPlane() const;
  engine::Camera* UICamera() const { return uICamera.get(); }
  bool FinishLineReached() const { return finishLineReached; }
  engine::Transform* BaseCamFollow() const { return baseCamFollow.get(); }
  engine::Transform* EolCamFollow() const { return eolCamFollow.get(); }

  /// Fits the run camera's field of view to the screen.
  void UpdateFOV();
  /// Switches the world camera off and lets the interface camera render on its own.
  void DisableMainCamera();

  CameraController();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  /// After the runner's own step, so the target follows this frame's position.
  void LateUpdate() override;

 private:
  void OnPlayerStateUpdated(PlayerState state);

  CameraFollowBody* mainTransposer = nullptr;
  bool finishLineReached = false;
  engine::Ref<engine::Transform> baseCamFollow;
  engine::Ref<engine::Transform> eolCamFollow;
  bool warnedNoPlayer_ = false;
};

}  // namespace Main::CoreModule
