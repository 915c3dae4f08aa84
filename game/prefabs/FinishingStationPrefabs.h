#pragma once
// Object templates of the glitter spray, the shake station and the freezers
// ("Prefabs/Core/Entities/glitter-spray", "shake-station", "freezer-whole", "freezer-half", the half-width
// ones each with its "-flipped" right-half variant) and of the spray-paint burst
// ("Prefabs/Core/VFX/spray-paint"). All are runway pieces that carry their floor.

#include <string>
#include <vector>

namespace Main::Prefabs {

/// Registers the templates; safe to repeat.
void RegisterFinishingStationPrefabs();
/// The template paths RegisterFinishingStationPrefabs registers.
const std::vector<std::string>& FinishingStationPrefabPaths();

}  // namespace Main::Prefabs
