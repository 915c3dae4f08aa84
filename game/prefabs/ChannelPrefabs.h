#pragma once
// Object templates of the button and what it sets off ("Prefabs/Core/Entities/trigger-button",
// "bridge-trigger-receiver", "molds-platform-trigger-receiver", "power-up-platform-trigger-receiver").
// The bridge stands on the runway layer in a gap of BridgeLength cells that it alone makes walkable.

#include <string>
#include <vector>

namespace Main::Prefabs {

/// Cells of runway the bridge spans, from its own cell on.
inline constexpr int BridgeLength = 4;

/// Registers the channel templates; the collectable and pickup templates must be registered first.
/// Safe to repeat.
void RegisterChannelPrefabs();
/// The template paths RegisterChannelPrefabs registers.
const std::vector<std::string>& ChannelPrefabPaths();

}  // namespace Main::Prefabs
