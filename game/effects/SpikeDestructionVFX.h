#pragma once
// A shattered spike: on its first frame it turns by a random quarter turn about the world up axis
// and blows its pieces apart, each with its own random strength.

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Rigidbody;
}

namespace Main::CoreModule {

class SpikeDestructionVFX : public engine::Behaviour {
 public:
  static constexpr float MinExplosionForce = 900.0f;
  static constexpr float MaxExplosionForce = 1500.0f;
  static constexpr float ExplosionRadius = 20.0f;
  /// The explosion centre sits this far above the object.
  static constexpr float ExplosionHeight = 0.5f;

  /// Template setting: the bodies of the spike's pieces.
  std::vector<engine::Ref<engine::Rigidbody>> rbs;

  void Start() override;
};

}  // namespace Main::CoreModule
