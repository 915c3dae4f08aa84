#pragma once
// Object templates of the finish line ("Prefabs/Core/Entities/finish-line": the line, nine steps, the
// tower on the last one and the giant) and of one tower block ("Prefabs/Core/FinishLine/tower-multiplier").

#include <string>
#include <string_view>
#include <vector>

namespace Main::Prefabs {

inline constexpr std::string_view FinishLinePrefabPath = "Prefabs/Core/Entities/finish-line";
inline constexpr std::string_view TowerMultiplierPrefabPath = "Prefabs/Core/FinishLine/tower-multiplier";

/// Registers both templates; safe to repeat.
void RegisterFinishPrefabs();
/// The template paths RegisterFinishPrefabs registers, the finish line first.
const std::vector<std::string>& FinishPrefabPaths();

}  // namespace Main::Prefabs
