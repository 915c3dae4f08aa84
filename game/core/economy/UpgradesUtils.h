#pragma once
// Effects and prices of the three upgrades by their stored level, and which kind of payment the next
// step asks for. Stateless; the state rule reads the remote flow channel and the balance on each call.

#include <cstdint>

#include "game/content/save/UpgradeType.h"

namespace Main::CoreModule {

enum class UpgradeState : int32_t {
  UnlockForCoins = 0,
  UnlockForRV = 1,
  Maxed = 2,
};

class UpgradesUtils {
 public:
  UpgradesUtils() = delete;

  static constexpr float BaseShieldDuration = 5.0f;
  /// No upgrade goes past this level.
  static constexpr int32_t MaxUpgradeLevel = 40;

  /// Seconds: 5 + 0.25 per level.
  static float GetShieldDuration(int32_t level) { return BaseShieldDuration + 0.25f * static_cast<float>(level); }
  /// Percent added to the offline earnings: 5 per level.
  static int32_t GetOfflineEarningsMultiplier(int32_t level) { return 5 * level; }
  /// Percent added to every treat change: the level itself.
  static float GetGlacetteValue(int32_t level) { return static_cast<float>(level); }
  /// Coins for the step from that level: 600 per level, so the first step is free.
  static int32_t GetUpgradeCost(int32_t level) { return 600 * level; }

  /// Maxed at MaxUpgradeLevel and above; otherwise by RemoteConfigsTracker::UpgradeFlowChannel: channel 0 asks a
  /// video for the steps from 3, 7, 11, ...; channel 1 for those from 2, 5, 8, ...; channel 2 whenever
  /// PlayerInfo::Money is below the price. Another channel (logged) counts as channel 0.
  static UpgradeState GetUpgradeState(int32_t level);
};

}  // namespace Main::CoreModule
