/*
 * Works out which items the progression bar may award and how far it moves. GetPotentialRewards is
 * the base for the validity test, the availability test and the random pick, so all three follow
 * the same rule.
 */
#include "game/content/economy/ProgressionRewardUtils.h"

#include <algorithm>

#include "game/content/economy/Game.h"
#include "game/content/economy/ItemInfoExtensions.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"
#include "game/helpers/CollectionsExtensions.h"

namespace Main::CoreModule {

namespace {
bool Contains(const std::vector<ItemInfo>& items, const ItemInfo& item) {
  return std::any_of(items.begin(), items.end(),
                     [&](const ItemInfo& other) { return ItemInfoExtensions::IsEqualTo(other, item); });
}
}  // namespace

std::vector<ItemInfo> ProgressionRewardUtils::GetPotentialRewards() {
  std::vector<ItemInfo> rewards = Game::GetAllUnlockableItems();
  const std::vector<ItemInfo> waiting = PlayerInfo::ItemsReadyToUnlock();
  std::erase_if(rewards, [&](const ItemInfo& item) { return Contains(waiting, item); });
  return rewards;
}

bool ProgressionRewardUtils::IsRewardValid(const ItemInfo& item) { return Contains(GetPotentialRewards(), item); }

bool ProgressionRewardUtils::IsRewardAvailable() { return !GetPotentialRewards().empty(); }

ItemInfo ProgressionRewardUtils::GetRandomReward() {
  // A stored reward that is still valid is returned unchanged, so the bar keeps its target from
  // call to call.
  if (IsRewardValid(RewardsInfo::ProgressionReward())) return RewardsInfo::ProgressionReward();
  const std::vector<ItemInfo> rewards = GetPotentialRewards();
  // This value looks like an ordinary item, so a caller that must tell the difference asks
  // IsRewardAvailable.
  if (rewards.empty()) return {ItemType::Glacette, 0};
  return CollectionsExtensions::GetRandom(rewards);
}

float ProgressionRewardUtils::GetProgressionStep(int32_t progressionItemsCompletedCount) {
  return progressionItemsCompletedCount == 0 ? FirstItemProgressionStep : ProgressionStep;
}

float ProgressionRewardUtils::GetProgressionStep() {
  return GetProgressionStep(RewardsInfo::ProgressionItemsCompletedCount());
}

float ProgressionRewardUtils::AddProgress(float progress, float step) {
  // Anything past a full bar is dropped: steps of 0.4 from 0 give 0.4, 0.8 and then 1, not 1.2.
  return std::clamp(progress + step, 0.0f, 1.0f);
}

bool ProgressionRewardUtils::IsPerfectBoost(float boosterTop, float stoppedProgress) {
  // With the top at 0.8, stopping at 0.77 leaves 0.03 and counts, while 0.7 leaves 0.1 and does
  // not.
  return boosterTop - stoppedProgress < PerfectBoosterMargin;
}

}  // namespace Main::CoreModule
