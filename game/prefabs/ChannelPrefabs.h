#pragma once
// Object templates of the button and what it sets off ("Prefabs/Core/Entities/trigger-button",
// "bridge-trigger-receiver", "molds-platform-trigger-receiver", "power-up-platform-trigger-receiver").
// The bridge and the platforms span the runway from its left edge on the runway layer: the bridge is a
// gap of BridgeLength cells that it alone makes walkable, a platform PlatformLength cells of floor
// round the pit it rises from.

#include <string>
#include <vector>

namespace Main::Prefabs {

/// Cells of runway the bridge spans, from its own cell on.
inline constexpr int BridgeLength = 4;
/// Cells of runway a platform covers, its pit in their middle.
inline constexpr int PlatformLength = 6;

/// Registers the channel templates; the collectable and pickup templates must be registered first.
/// Safe to repeat.
void RegisterChannelPrefabs();
/// The template paths RegisterChannelPrefabs registers.
const std::vector<std::string>& ChannelPrefabPaths();

}  // namespace Main::Prefabs
