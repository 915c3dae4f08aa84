#pragma once
// The run's money so far, coins and sales, shown while the runner crosses the finish line and gone when
// the end screen comes. It follows the total all run long, hidden or not.

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Main::CoreModule {
enum class PlayerState : int32_t;
}

namespace Main::UIModule {

class GlacettesSoldSum : public engine::Behaviour {
 public:
  static constexpr float PulseDuration = 0.2f;
  static constexpr float PulseAmplitude = 0.2f;

  engine::GameObject* content = nullptr;
  engine::Text* textMesh = nullptr;

  GlacettesSoldSum();

 private:
  void OnPlayerStateUpdated(CoreModule::PlayerState state);
  void OnSequenceBegin();
  void OnMoneyEarnedUpdated(float total);
};

}  // namespace Main::UIModule
