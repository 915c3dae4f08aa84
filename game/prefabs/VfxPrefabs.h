#pragma once
// Object templates of the one-shot effects under "Prefabs/Core/VFX/"; each removes itself when done.

#include <string>
#include <vector>

namespace Main::Prefabs {

/// Registers the effect templates; safe to repeat.
void RegisterVfxPrefabs();
/// The template paths RegisterVfxPrefabs registers.
const std::vector<std::string>& VfxPrefabPaths();

}  // namespace Main::Prefabs
