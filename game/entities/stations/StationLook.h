#pragma once
// Colouring shared by the stations: their streams and bursts start in the colour they pour.

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Main::CoreModule {

/// Every particle of ps starts in color; nothing for a null system.
void SetStartColor(engine::ParticleSystem* ps, const engine::Color& color);
/// The same for every particle system on go and under it.
void SetStartColorInChildren(engine::GameObject& go, const engine::Color& color);

}  // namespace Main::CoreModule
