#pragma once
// The multiplier of the step just sold on, as a world text ("5X") that swells at every sale.

#include <cstdint>

#include "engine/scene/Component.h"

namespace engine {
class TextMesh;
}

namespace Main::CoreModule {
class Glacette;
}

namespace Main::UIModule {

class Multiplier : public engine::Behaviour {
 public:
  static constexpr float PulseDuration = 0.3f;
  static constexpr float PulseAmplitude = 0.2f;

  /// Its own world text, taken when it wakes.
  engine::TextMesh* textMesh = nullptr;

  Multiplier();
  void Awake() override;

 private:
  void OnGlacetteSold(CoreModule::Glacette* glacette, int32_t multiplier);
};

}  // namespace Main::UIModule
