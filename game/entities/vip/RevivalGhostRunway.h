#pragma once
// A ghost floor that appears when the runner revives and trails it from then on, never past a limit
// set by the finish line, so a revived runner always has floor beneath it.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GameObject;
}

namespace Main::CoreModule {

enum class PlayerState : int32_t;

class RevivalGhostRunway : public engine::Behaviour {
 public:
  /// The ghost floor; inactive until the first revive.
  engine::Ref<engine::GameObject> content;
  bool isActive = false;
  float zMax = 0.0f;

  /// How far behind the runner the ghost floor starts.
  static constexpr float TrailDistance = 15.0f;
  /// How far the floor may reach past the finish line once stretched to the camera's far clip.
  static constexpr float ReachPastFinish = 12.0f;

  RevivalGhostRunway();

  void LateUpdate() override;

 private:
  void OnPlayerStateUpdated(PlayerState state);
  void Place();
};

}  // namespace Main::CoreModule
