#pragma once
// The burst of a filling station, in the colour the station pours.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace Main::CoreModule {

class JuiceFillVFX : public engine::Behaviour {
 public:
  /// Makes every particle start in this one colour; the caller plays or shows the burst.
  void SetColor(const engine::Color& color);

  /// Takes the particle system of its own object.
  void Awake() override;

 private:
  engine::Ref<engine::ParticleSystem> particleSystem;
};

}  // namespace Main::CoreModule
