#pragma once
// Switches the emission of several particle systems at once (the flames of one flamethrower side).

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/entities/obstacles/Obstacles.h"

namespace engine {
class ParticleSystem;
}

namespace Main::CoreModule {

class MultiParticlesHandler : public engine::Behaviour, public IEmissionSwitch {
 public:
  /// The systems on this object and its active descendants, taken on wake.
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;

  /// Stops this component's routines, then turns emission on or off; live particles run out their
  /// lifetime. Repeating a state changes nothing.
  void EnableEmission(bool isEnabled) override;

  void Awake() override;
};

}  // namespace Main::CoreModule
