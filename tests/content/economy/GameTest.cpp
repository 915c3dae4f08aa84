// The store's price ladder and the list of items still to unlock.

#include <gtest/gtest.h>

#include <vector>

#include "content/economy/EconomyFixture.h"
#include "game/content/economy/Game.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"

using namespace Main::CoreModule;

namespace {

using GameTest = economytest::EconomyTest;
using Items = std::vector<ItemInfo>;

// The price climbs from 1200 to 30000 over the first seven counts and then stays there. Negative
// counts get the top price too, so a bad count cannot make items cheaper, and the two extreme
// integers check that no arithmetic on the count overflows.
TEST(GameLadderTest, PriceFollowsTheCountOfRandomCoinPurchases) {
  const struct {
    int32_t bought;
    int32_t price;
  } cases[] = {{0, 1200},  {1, 2500},  {2, 5000},    {3, 10000},  {4, 15000},         {5, 20000},
               {6, 30000}, {7, 30000}, {100, 30000}, {-1, 30000}, {INT32_MIN, 30000}, {INT32_MAX, 30000}};
  for (const auto& c : cases) EXPECT_EQ(Game::GetItemUnlockCost(c.bought), c.price) << c.bought << " bought";
}

// The count is changed between calls, so a price remembered from an earlier call would fail here.
TEST_F(GameTest, ItemUnlockCostReadsTheSavedCountOnEveryCall) {
  EXPECT_EQ(Game::ItemUnlockCost(), 1200);
  RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(5);
  EXPECT_EQ(Game::ItemUnlockCost(), 20000);
  RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(6);
  EXPECT_EQ(Game::ItemUnlockCost(), 30000);
  EXPECT_FALSE(Logged(engine::Log::Level::Warning));
}

TEST_F(GameTest, NegativeSavedCountGivesTheTopPriceAndIsLogged) {
  RewardsInfo::SetRandomItemsPurchasedWithCoinsCount(-3);
  EXPECT_EQ(Game::ItemUnlockCost(), 30000);
  EXPECT_TRUE(Logged(engine::Log::Level::Warning));
}

// Four treats and three hands less the two owned leave five. The owned hands are then saved as 2,
// 0 to show that the order of the saved list does not affect the result.
TEST_F(GameTest, UnlockablesAreUnownedTreatsThenUnownedHandsInCatalogueOrder) {
  EXPECT_EQ(Game::GetAllUnlockableItems(), (Items{G(1), G(2), G(3), H(1), H(2)}));
  EXPECT_EQ(Game::TotalUnlockableItemsCount(), 5);

  PlayerInfo::SetUnlockedGlacettes({0, 2});
  PlayerInfo::SetUnlockedHands({2, 0});
  EXPECT_EQ(Game::GetAllUnlockableItems(), (Items{G(1), G(3), H(1)}));
  EXPECT_EQ(Game::TotalUnlockableItemsCount(), 3);
}

// An item waiting to be claimed is not owned yet, so the total stays at five. The progression bar
// is stricter and leaves such items out of its targets.
TEST_F(GameTest, ItemsWaitingToBeClaimedStillCountAsUnlockable) {
  PlayerInfo::SetItemsReadyToUnlock({G(2), H(1)});
  EXPECT_EQ(Game::TotalUnlockableItemsCount(), 5);
  EXPECT_EQ(Game::GetAllUnlockableItems().size(), 5u);
}

TEST_F(GameTest, OwningEverythingLeavesNothingToUnlock) {
  PlayerInfo::SetUnlockedGlacettes({0, 1, 2, 3});
  PlayerInfo::SetUnlockedHands({0, 1, 2});
  EXPECT_TRUE(Game::GetAllUnlockableItems().empty());
  EXPECT_EQ(Game::TotalUnlockableItemsCount(), 0);
}

}  // namespace
