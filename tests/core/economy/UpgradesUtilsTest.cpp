// Upgrade effects and prices by level, which payment each step asks for, and the grant event.

#include <gtest/gtest.h>

#include <vector>

#include "engine/services/ServicesFixture.h"
#include "game/content/economy/UpgradePurchaseTransaction.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/economy/UpgradesUtils.h"
#include "game/services/RemoteConfigsTracker.h"

using namespace Main::CoreModule;

namespace {

// All four figures are linear in the level: the shield lasts 5 + 0.25 × level, offline earnings
// are 5 × level, the treat value equals the level and the cost is 600 × level. Level 39 gives
// 14.75, 195, 39 and 23400.
TEST(UpgradesUtilsTest, EffectsAndPricesPerLevel) {
  const struct {
    int32_t level;
    float shield;
    int32_t offline;
    float value;
    int32_t cost;
  } cases[] = {
      {0, 5.0f, 0, 0.0f, 0},           {1, 5.25f, 5, 1.0f, 600},       {2, 5.5f, 10, 2.0f, 1200},
      {3, 5.75f, 15, 3.0f, 1800},      {4, 6.0f, 20, 4.0f, 2400},      {20, 10.0f, 100, 20.0f, 12000},
      {39, 14.75f, 195, 39.0f, 23400}, {40, 15.0f, 200, 40.0f, 24000},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(UpgradesUtils::GetShieldDuration(c.level), c.shield) << "level " << c.level;
    EXPECT_EQ(UpgradesUtils::GetOfflineEarningsMultiplier(c.level), c.offline) << "level " << c.level;
    EXPECT_FLOAT_EQ(UpgradesUtils::GetGlacetteValue(c.level), c.value) << "level " << c.level;
    EXPECT_EQ(UpgradesUtils::GetUpgradeCost(c.level), c.cost) << "level " << c.level;
  }
  EXPECT_FLOAT_EQ(UpgradesUtils::GetShieldDuration(0), UpgradesUtils::BaseShieldDuration);
}

class UpgradeStateTest : public servicestest::DataDirTest {
 protected:
  void TearDown() override {
    // The channel is a static setting, so it is put back to 0 to keep one test's choice from
    // reaching the next.
    RemoteConfigsTracker::UpgradeFlowChannel = 0;
    DataDirTest::TearDown();
  }
};

// The cases on channel 0 ask for a video where the level leaves 3 when divided by 4 (3, 7, 39),
// those on channel 1 where it leaves 2 when divided by 3 (2, 5, 38). Channel 2 looks at the money:
// level 2 costs 1200, so 1000 coins lead to a video and exactly 1200 to a coin purchase. From
// level 40 on the answer is Maxed, whatever the channel or money.
TEST_F(UpgradeStateTest, VideoStepsFollowTheFlowChannel) {
  constexpr auto C = UpgradeState::UnlockForCoins;
  constexpr auto V = UpgradeState::UnlockForRV;
  constexpr auto M = UpgradeState::Maxed;
  const struct {
    int32_t channel;
    int32_t money;
    int32_t level;
    UpgradeState state;
  } cases[] = {
      {0, 0, 0, C},    {0, 0, 2, C},    {0, 0, 3, V},    {0, 0, 4, C},      {0, 0, 7, V},
      {0, 0, 39, V},   {0, 0, 40, M},   {1, 0, 1, C},    {1, 0, 2, V},      {1, 0, 3, C},
      {1, 0, 5, V},    {1, 0, 38, V},   {1, 0, 39, C},   {1, 0, 40, M},     {2, 1000, 0, C},
      {2, 1000, 1, C}, {2, 1000, 2, V}, {2, 1200, 2, C}, {2, 99999, 40, M}, {0, 0, 41, M},
  };
  for (const auto& c : cases) {
    RemoteConfigsTracker::UpgradeFlowChannel = c.channel;
    PlayerInfo::SetMoney(c.money);
    EXPECT_EQ(UpgradesUtils::GetUpgradeState(c.level), c.state)
        << "channel " << c.channel << ", " << c.money << " coins, level " << c.level;
  }
  EXPECT_FALSE(Logged(engine::Log::Level::Warning));
}

TEST_F(UpgradeStateTest, UnknownChannelCountsAsChannelZeroAndIsLogged) {
  RemoteConfigsTracker::UpgradeFlowChannel = 5;
  // Levels 3 and 2 tell the channels apart: channel 0 gives video then coins, while channel 1
  // would give the reverse.
  EXPECT_EQ(UpgradesUtils::GetUpgradeState(3), UpgradeState::UnlockForRV);
  EXPECT_EQ(UpgradesUtils::GetUpgradeState(2), UpgradeState::UnlockForCoins);
  EXPECT_TRUE(Logged(engine::Log::Level::Warning));
}

TEST(UpgradeGrantedTest, ListenersReceiveTheTransactionAsRaised) {
  std::vector<UpgradePurchaseTransaction> heard;
  int key = 0;
  // The event is static and the lambda refers to the local list, so the listener is removed before
  // the test ends. The address of a local serves as the key.
  Upgrades::UpgradeGranted.Add(&key, [&](UpgradePurchaseTransaction t) { heard.push_back(t); });
  Upgrades::UpgradeGranted.Invoke({UpgradeType::OfflineEarnings, 1800, false});
  Upgrades::UpgradeGranted.Invoke({UpgradeType::GlacetteValue, 0, true});
  Upgrades::UpgradeGranted.Remove(&key);

  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].UpgradeType, UpgradeType::OfflineEarnings);
  EXPECT_EQ(heard[0].CoinsCost, 1800);
  EXPECT_FALSE(heard[0].RVWatched);
  EXPECT_EQ(heard[1], (UpgradePurchaseTransaction{UpgradeType::GlacetteValue, 0, true}));
  // A count of zero shows that Remove took the listener out and that nothing from this test stays
  // on the shared event.
  EXPECT_EQ(Upgrades::UpgradeGranted.Count(), 0u);
}

}  // namespace
