#pragma once
// Object templates of the filling and sauce stations ("Prefabs/Core/Entities/juice-dispenser",
// "ice-cream-dispenser", "ice-cream-chocolate-dispenser", "frozen-yogurt-dispenser", "sauce-dispenser",
// "dipping-pool-half", each with its "-flipped" right-half variant) and of the juice-fill burst
// ("Prefabs/Core/VFX/juice-fill"). Each is a half-width runway piece that carries its own floor; the
// single stations hang their machines over the middle of their half.

#include <string>
#include <vector>

namespace Main::Prefabs {

/// Registers the station and effect templates; safe to repeat.
void RegisterStationPrefabs();
/// The template paths RegisterStationPrefabs registers.
const std::vector<std::string>& StationPrefabPaths();

}  // namespace Main::Prefabs
