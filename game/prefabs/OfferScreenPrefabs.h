#pragma once
// The pre-game offers on the level's screen (the magnet button and the VIP level offer) and the two
// templates that video panels show by themselves: the input blocker and the ad-not-ready notice.

namespace engine {
class GameObject;
}

namespace Main::Prefabs {

/// Above the level's panels, below the terms and consent prompts.
inline constexpr int AdNotReadySortingOrder = 500;
inline constexpr int RaycastBlockerSortingOrder = 700;

/// Registers "Prefabs/UI/raycast-blocker" and "Prefabs/UI/ad-not-ready-yet". Safe to repeat.
void RegisterOfferScreenPrefabs();
/// The magnet button and the VIP offer under the level's screen; each decides for itself whether it shows.
void CreatePreGameOffers(engine::GameObject& screen);

}  // namespace Main::Prefabs
