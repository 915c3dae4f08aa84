#pragma once
// Game-wide economy constants, the store's price ladder and the items still to unlock. Stateless:
// every call reads the save records and the catalogues again.

#include <array>
#include <cstdint>
#include <vector>

#include "game/content/save/ItemInfo.h"

namespace Main::CoreModule {

class Game {
 public:
  Game() = delete;

  /// Seconds the revive of the player, a treat and its melt and squash effects take.
  static constexpr float RevivalAnimationDuration = 1.0f;

  /// Price of the next random store unlock by how many were already bought with coins; every count
  /// past the end uses the last price.
  static constexpr std::array<int32_t, 7> ItemUnlockCosts = {1200, 2500, 5000, 10000, 15000, 20000, 30000};

  /// The ladder's price after that many random coin purchases; a negative count (logged) gives the
  /// last price.
  static int32_t GetItemUnlockCost(int32_t randomItemsPurchasedWithCoins);
  /// The price of the next random store unlock, from RewardsInfo::RandomItemsPurchasedWithCoinsCount.
  static int32_t ItemUnlockCost();

  /// Treats not owned plus hands not owned; items waiting in ItemsReadyToUnlock count too.
  static int32_t TotalUnlockableItemsCount();
  /// A new list: every treat not owned, then every hand not owned, each in catalogue order.
  static std::vector<ItemInfo> GetAllUnlockableItems();
};

}  // namespace Main::CoreModule
