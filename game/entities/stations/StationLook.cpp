/*
 * Gives particle systems one flat start colour; the child version passes each system it finds to
 * the single version, which holds the null check.
 */
#include "game/entities/stations/StationLook.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Main::CoreModule {

void SetStartColor(engine::ParticleSystem* ps, const engine::Color& color) {
  if (ps) ps->main().startColor = engine::MinMaxGradient(color);
}

void SetStartColorInChildren(engine::GameObject& go, const engine::Color& color) {
  for (engine::ParticleSystem* ps : go.GetComponentsInChildren<engine::ParticleSystem>(true)) SetStartColor(ps, color);
}

}  // namespace Main::CoreModule
