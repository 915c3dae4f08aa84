/*
 * On wake it caches the particle systems found below this object, so one added later is not
 * switched; EnableEmission walks that cache and skips empty references.
 */
#include "game/effects/MultiParticlesHandler.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Main::CoreModule {

void MultiParticlesHandler::Awake() {
  particleSystems.clear();
  for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>()) particleSystems.emplace_back(ps);
}

void MultiParticlesHandler::EnableEmission(bool isEnabled) {
  StopAllCoroutines();
  for (const auto& ps : particleSystems)
    if (ps) ps->emission().enabled = isEnabled;
}

}  // namespace Main::CoreModule
