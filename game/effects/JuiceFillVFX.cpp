/*
 * Recolours a juice particle effect: Awake looks up the particle system and warns if there is
 * none, and SetColor then sets its start colour or does nothing.
 */
#include "game/effects/JuiceFillVFX.h"

#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

namespace Main::CoreModule {

void JuiceFillVFX::Awake() {
  particleSystem = GetComponent<engine::ParticleSystem>();
  if (!particleSystem) engine::Log::Warning("Juice fill effect: '" + name() + "' has no particle system.");
}

void JuiceFillVFX::SetColor(const engine::Color& color) {
  if (!particleSystem) return;
  particleSystem->main().startColor = engine::MinMaxGradient(color);
}

}  // namespace Main::CoreModule
