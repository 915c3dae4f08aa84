#pragma once
// Which item the progression bar fills toward: an unlockable item not already waiting to be claimed.
// Stateless; every call reads the save records and the catalogues again.

#include <vector>

#include "game/content/save/ItemInfo.h"

namespace Main::CoreModule {

class ProgressionRewardUtils {
 public:
  ProgressionRewardUtils() = delete;

  /// Game::GetAllUnlockableItems() without the items in PlayerInfo::ItemsReadyToUnlock, order kept.
  static std::vector<ItemInfo> GetPotentialRewards();
  static bool IsRewardValid(const ItemInfo& item);
  /// Whether the bar has anything left to fill toward.
  static bool IsRewardAvailable();
  /// The stored RewardsInfo::ProgressionReward while it is still valid, else a uniform random pick of
  /// the potential rewards; {Glacette, 0} when there is none. The caller stores the result.
  static ItemInfo GetRandomReward();
};

}  // namespace Main::CoreModule
