/*
 * Prices the next random store unlock and gathers what is left to unlock. The price follows the
 * stored count of coin purchases, while the total and the item list both draw on the treat and
 * hand distributors, so the two agree as long as those answers do not change in between.
 */
#include "game/content/economy/Game.h"

#include <string>

#include "engine/core/Log.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/save/RewardsInfo.h"

namespace Main::CoreModule {

int32_t Game::GetItemUnlockCost(int32_t randomItemsPurchasedWithCoins) {
  if (randomItemsPurchasedWithCoins < 0) {
    engine::Log::Warning("Game: " + std::to_string(randomItemsPurchasedWithCoins) +
                         " random items bought with coins; using the top price");
  }
  // Compared unsigned, so a negative count lands past the end like a large one.
  const auto index = static_cast<uint32_t>(randomItemsPurchasedWithCoins);
  const auto last = static_cast<uint32_t>(ItemUnlockCosts.size() - 1);
  // With seven prices last is 6: a count of 2 gives 5000, while 6, 50 and -1 (4294967295 as
  // unsigned) all give 30000.
  return ItemUnlockCosts[index < last ? index : last];
}

int32_t Game::ItemUnlockCost() { return GetItemUnlockCost(RewardsInfo::RandomItemsPurchasedWithCoinsCount()); }

int32_t Game::TotalUnlockableItemsCount() {
  return static_cast<int32_t>(GlacettesDataDistributor::GetUnlockableGlacettes().size() +
                              HandsDataDistributor::GetUnlockableHands().size());
}

std::vector<ItemInfo> Game::GetAllUnlockableItems() {
  std::vector<ItemInfo> items;
  for (int32_t id : GlacettesDataDistributor::GetUnlockableGlacettes()) items.push_back({ItemType::Glacette, id});
  for (int32_t id : HandsDataDistributor::GetUnlockableHands()) items.push_back({ItemType::Hand, id});
  return items;
}

}  // namespace Main::CoreModule
