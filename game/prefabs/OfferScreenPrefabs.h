#pragma once
// The templates that video panels show by themselves: the input blocker and the ad-not-ready notice.

namespace Main::Prefabs {

/// Above the level's panels, below the terms and consent prompts.
inline constexpr int AdNotReadySortingOrder = 500;
inline constexpr int RaycastBlockerSortingOrder = 700;

/// Registers "Prefabs/UI/raycast-blocker" and "Prefabs/UI/ad-not-ready-yet". Safe to repeat.
void RegisterOfferScreenPrefabs();

}  // namespace Main::Prefabs
