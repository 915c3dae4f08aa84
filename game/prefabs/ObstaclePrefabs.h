#pragma once
// Object templates of the obstacles ("Prefabs/Core/Entities/spike", "spikes-rotator", "spikes-slider",
// "spikes-gate", "flamethrower" with its "-flipped" twin, "flamethrowers-alternating"). Runway-layer
// obstacles bring their own floor; every hit volume reaches the height of the treats the hand carries.

#include <string>
#include <vector>

namespace Main::Prefabs {

/// Registers the obstacle templates; the coin template must be registered first. Safe to repeat.
void RegisterObstaclePrefabs();
/// The template paths RegisterObstaclePrefabs registers.
const std::vector<std::string>& ObstaclePrefabPaths();

}  // namespace Main::Prefabs
