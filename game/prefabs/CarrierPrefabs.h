#pragma once
// Object templates of the collectable carriers ("Prefabs/Core/Entities/molds-rotator", "molds-track",
// "items-dispenser" with its "-flipped" twin). The carried items are the collectables' own templates,
// hidden until the carrier's parameters show them.

#include <string>
#include <vector>

namespace Main::Prefabs {

/// Registers the carrier templates; the collectable templates must be registered first. Safe to repeat.
void RegisterCarrierPrefabs();
/// The template paths RegisterCarrierPrefabs registers.
const std::vector<std::string>& CarrierPrefabPaths();

}  // namespace Main::Prefabs
