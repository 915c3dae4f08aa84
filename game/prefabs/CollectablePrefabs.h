#pragma once
// Object templates of the six stackable collectables ("Prefabs/Core/Entities/<name>"): a trigger
// column over one surface cell, the look as the first child around the cell centre, and the
// tutorial arrows inactive.

#include <string>
#include <vector>

namespace Main::Prefabs {

/// Registers the mold, custom mold, ice-cream cone, flex ice-cream cone, sundae and frozen yogurt
/// templates; safe to repeat.
void RegisterCollectablePrefabs();
/// The template paths RegisterCollectablePrefabs registers.
const std::vector<std::string>& CollectablePrefabPaths();

}  // namespace Main::Prefabs
