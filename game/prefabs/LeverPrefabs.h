#pragma once
// Object templates of the lever ("Prefabs/Core/Entities/lever-emitter") and of the runway segment it
// shifts ("perpendicular-runway-lever-receiver"). The segment waits one full lever travel to the left
// of the track, so the runway has a gap there until the lever is pushed to its end.

#include <string>
#include <vector>

namespace Main::Prefabs {

/// Cells along the track the perpendicular runway covers.
inline constexpr int PerpendicularRunwayLength = 4;

/// Registers the lever and perpendicular runway templates; safe to repeat.
void RegisterLeverPrefabs();
/// The template paths RegisterLeverPrefabs registers.
const std::vector<std::string>& LeverPrefabPaths();

}  // namespace Main::Prefabs
