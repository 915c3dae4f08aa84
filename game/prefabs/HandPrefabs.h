#pragma once
// Object templates of the hand skins ("Prefabs/Core/Hands/<style>") and of the ornaments
// ("Prefabs/Core/Ornaments/<ornament>"), as the content catalogues name them.

#include <string>
#include <vector>

namespace Main::Prefabs {

/// Registers one hand template per hand style; safe to repeat.
void RegisterHandPrefabs();
/// Registers one template per ornament; safe to repeat.
void RegisterOrnamentPrefabs();
/// The template paths the two calls above register, hands first.
const std::vector<std::string>& ContentPrefabPaths();

}  // namespace Main::Prefabs
