#pragma once
// Object template of the runner ("Prefabs/Core/Player"): the runner with its hand holder, a trigger on
// the treat layer that obstacles hit, and the shield and magnet rings.

#include <string_view>

namespace Main::Prefabs {

inline constexpr std::string_view PlayerPrefabPath = "Prefabs/Core/Player";

/// Registers the runner template; safe to repeat.
void RegisterPlayerPrefab();

}  // namespace Main::Prefabs
