#pragma once
// A rainbow outline while the shield is up, black otherwise. All instances show the same colour in a
// frame: the first to update computes it, the late step clears it for the next frame.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Outlinable;
}

namespace Main::CoreModule {

class OutlineableHueShift : public engine::Behaviour {
 public:
  /// Turns of the colour wheel per second, shared by every instance.
  static inline float speed = 3.0f;
  static inline engine::Color color{0.0f, 0.0f, 0.0f, 1.0f};
  static inline bool colorSet = false;

  /// Takes the outline component of its own object.
  void Awake() override;
  void Update() override;
  void LateUpdate() override;

 private:
  engine::Ref<engine::Outlinable> outlinable;
};

}  // namespace Main::CoreModule
