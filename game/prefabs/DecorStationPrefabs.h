#pragma once
// Object templates of the decorating stations ("Prefabs/Core/Entities/topping-dispenser",
// "fruits-kitchen", "ornament-inserter", each with its "-flipped" right-half variant) and of the topping
// particles each topping dispenser loads: a falling stream under "Prefabs/Core/ToppingsParticles/Chute/"
// and a pipe-head spray under ".../Pipe/", one of each per topping. The stations are half-width runway
// pieces that carry their own floor.

#include <string>
#include <vector>

namespace Main::Prefabs {

/// Registers the station and topping particle templates; safe to repeat.
void RegisterDecorStationPrefabs();
/// The template paths RegisterDecorStationPrefabs registers.
const std::vector<std::string>& DecorStationPrefabPaths();

}  // namespace Main::Prefabs
