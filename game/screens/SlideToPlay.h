#pragma once
// The slide-to-play hint of the pre-game screen, swaying sideways and tilting on the game clock.
// With its default settings it stands still. Gone for good once the run starts.

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace Main::CoreModule {
enum class GameState : int32_t;
}

namespace Main::UIModule {

class SlideToPlay : public engine::Behaviour {
 public:
  /// Angular frequency of the sway, radians per second.
  float speed = 1.0f;
  /// Angular frequency of the tilt, radians per second.
  float rotationSpeed = 2.0f;
  /// Sway amplitude, canvas units.
  float offset = 0.0f;
  /// Tilt amplitude, degrees.
  float angle = 0.0f;
  engine::RectTransform* rectTransform = nullptr;

  SlideToPlay();
  void Awake() override;
  void Update() override;

 private:
  void OnStateUpdated(CoreModule::GameState state);
};

}  // namespace Main::UIModule
