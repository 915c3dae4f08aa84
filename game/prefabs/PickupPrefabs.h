#pragma once
// Object templates of the coin, the two pickups ("Prefabs/Core/Entities/coin", "power-up-dispenser",
// "texture-bomb-spawner") and of their collection effects ("Prefabs/Core/VFX/coin-collect",
// "power-up-collect"). Entity parts are centred on the cell centre (0.5, 0, 0.5) of the template's
// origin corner; the triggers sit on the default layer, where the stack's kinematic treats touch them.

#include <string>
#include <vector>

namespace Main::Prefabs {

/// Registers the coin, pickup and effect templates; safe to repeat.
void RegisterPickupPrefabs();
/// The template paths RegisterPickupPrefabs registers.
const std::vector<std::string>& PickupPrefabPaths();

}  // namespace Main::Prefabs
