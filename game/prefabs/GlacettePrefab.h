#pragma once
// Object template of a treat on its stick ("Prefabs/Core/Glacette/glacette"): the treat, its directory
// of visual parts, one content variant per kind, four fruit objects and a trigger on the treat layer.

#include <string_view>

#include "game/core/glacette/GlacettesDistributor.h"

namespace Main::Prefabs {

inline constexpr std::string_view GlacettePrefabPath = CoreModule::GlacettesDistributor::GlacettePrefabPath;

/// Registers the treat template; safe to repeat.
void RegisterGlacettePrefab();

}  // namespace Main::Prefabs
