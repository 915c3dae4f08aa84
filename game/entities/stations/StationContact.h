#pragma once
// How a station hears a treat: only a collider on the stack layer that carries a treat counts.

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/glacette/Glacette.h"

namespace Main::CoreModule {

/// The treat behind other, or null when other is no stack treat.
inline Glacette* StationTreat(engine::Collider& other) {
  if (other.gameObject().layer() != PhysicsLayers::Stack) return nullptr;
  return other.GetComponent<Glacette>();
}

}  // namespace Main::CoreModule
