#pragma once
// Object templates of the pinatas ("Prefabs/Core/Entities/pinata", "golden-pinata"): a body hung high
// over its cell with a bat beside it, and nothing a treat could touch.

#include <string>
#include <vector>

namespace Main::Prefabs {

/// Registers the pinata templates; the coin template must be registered first. Safe to repeat.
void RegisterPinataPrefabs();
/// The template paths RegisterPinataPrefabs registers.
const std::vector<std::string>& PinataPrefabPaths();

}  // namespace Main::Prefabs
