#pragma once
// The prompt of the coins earned while away: a kept service on a canvas of its own over every level.

namespace Main::CoreModule {
class OfflineEarnings;
}

namespace Main::Prefabs {

/// Above the level's screen, below the ad-not-ready notice and the input blocker its video shows.
inline constexpr int OfflineEarningsSortingOrder = 400;

/// The prompt, closed; a second one made while the first lives removes itself.
CoreModule::OfflineEarnings* CreateOfflineEarnings();

}  // namespace Main::Prefabs
