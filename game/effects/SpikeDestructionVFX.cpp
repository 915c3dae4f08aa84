#include "game/effects/SpikeDestructionVFX.h"

#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace Main::CoreModule {

void SpikeDestructionVFX::Start() {
  const auto quarterTurns = static_cast<float>(engine::Random::Range(0, 4));
  transform().SetRotation(engine::Quaternion::AngleAxis(90.0f * quarterTurns, engine::Vector3::up));
  // The pieces' bodies must stand where the turn put them before they are pushed away from the centre.
  engine::Physics::SyncTransforms();
  const engine::Vector3 centre = transform().position() + engine::Vector3::up * ExplosionHeight;
  for (const auto& rb : rbs) {
    if (!rb) continue;
    rb->AddExplosionForce(engine::Random::Range(MinExplosionForce, MaxExplosionForce), centre, ExplosionRadius, 0.0f,
                          engine::ForceMode::Force);
  }
}

}  // namespace Main::CoreModule
