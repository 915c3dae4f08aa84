#pragma once
// A label whose underlay runs through every hue five times a second.

#include "engine/scene/Component.h"

namespace engine {
class Text;
}

namespace Main::UIModule {

class Perfect : public engine::Behaviour {
 public:
  static constexpr float HueCyclesPerSecond = 5.0f;

  /// Its own label, taken when it wakes.
  engine::Text* textMesh = nullptr;

  void Awake() override;
  void Update() override;
};

}  // namespace Main::UIModule
