#pragma once
// Which item the progression bar fills toward (an unlockable item not already waiting to be claimed),
// and the bar's fill rules. Stateless; every call reads the save records and the catalogues again.

#include <cstdint>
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

  /// Bar fractions a won level adds: more until the first item is completed.
  static constexpr float FirstItemProgressionStep = 0.4f;
  static constexpr float ProgressionStep = 0.2f;
  /// How far above the bar the booster marker swings, and how close to that top counts as perfect.
  static constexpr float BoosterRange = 0.4f;
  static constexpr float PerfectBoosterMargin = 0.05f;

  /// FirstItemProgressionStep while no item was completed (count 0), else ProgressionStep.
  static float GetProgressionStep(int32_t progressionItemsCompletedCount);
  /// The same from RewardsInfo::ProgressionItemsCompletedCount.
  static float GetProgressionStep();
  /// The bar after adding step to progress, kept within 0 to 1.
  static float AddProgress(float progress, float step);
  /// Whether a marker stopped at stoppedProgress is short of the window's top by less than the margin.
  static bool IsPerfectBoost(float boosterTop, float stoppedProgress);
};

}  // namespace Main::CoreModule
