#pragma once
// The run's coin money: slides in with the first coin picked up while the runner moves and leaves
// for good when the stack reaches the finish line. Its count is kept up to date while hidden too.

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Main::CoreModule {
enum class PlayerState : int32_t;
}

namespace Main::UIModule {

class CoinsCollected : public engine::Behaviour {
 public:
  static constexpr float SlideDuration = 1.0f;
  /// The slide starts this far right of the rest position, on the canvas.
  static constexpr float SlideDistance = 250.0f;
  static constexpr float RestHeight = -300.0f;

  engine::GameObject* content = nullptr;
  engine::RectTransform* contentRectTransform = nullptr;
  engine::Text* textMesh = nullptr;
  /// Once shown in a scene, never shown again there, even after a revive.
  bool isEnabled = false;

  CoinsCollected();

 private:
  void OnPlayerStateUpdated(CoreModule::PlayerState state);
  void OnMoneyEarnedUpdated(float);
  engine::Routine SlideIn();
};

}  // namespace Main::UIModule
