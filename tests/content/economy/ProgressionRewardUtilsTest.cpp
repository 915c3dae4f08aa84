// The progression bar's target: kept while still winnable, otherwise drawn again from what is left.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "content/economy/EconomyFixture.h"
#include "engine/core/Random.h"
#include "game/content/economy/ProgressionRewardUtils.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/RewardsInfo.h"

using namespace Main::CoreModule;

namespace {

using Items = std::vector<ItemInfo>;

class ProgressionRewardUtilsTest : public economytest::EconomyTest {
 protected:
  // A fixed seed makes the draws the same on each run, so the tests that collect random results
  // cannot pass on one run and fail on another.
  void SetUp() override {
    EconomyTest::SetUp();
    engine::Random::SetFixedSeed(7);
  }
  void TearDown() override {
    // The generator is shared by the whole process, so the seed is released here to keep it from
    // reaching later tests.
    engine::Random::SetFixedSeed(std::nullopt);
    EconomyTest::TearDown();
  }

  // Gathers the different items seen over n draws as pairs of kind and value, which a set can
  // order. The drawn item is not saved, so a call does not affect the next one.
  static std::set<std::pair<int, int>> Draws(int n) {
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < n; ++i) {
      ItemInfo item = ProgressionRewardUtils::GetRandomReward();
      seen.insert({static_cast<int>(item.ItemType), item.Value});
    }
    return seen;
  }
};

// Treat 0 is owned and treat 2 is waiting, which leaves 1 and 3; hand 0 is owned and hand 1 is
// waiting, which leaves 2.
TEST_F(ProgressionRewardUtilsTest, ItemsWaitingToBeClaimedAreNoTargets) {
  PlayerInfo::SetItemsReadyToUnlock({H(1), G(2)});
  EXPECT_EQ(ProgressionRewardUtils::GetPotentialRewards(), (Items{G(1), G(3), H(2)}));
  EXPECT_TRUE(ProgressionRewardUtils::IsRewardValid(G(3)));
  EXPECT_FALSE(ProgressionRewardUtils::IsRewardValid(G(2)));
  EXPECT_FALSE(ProgressionRewardUtils::IsRewardValid(G(0))) << "owned from the start";
  // Treat 1 is a valid target, so this fails if only the value is compared and the kind is
  // ignored.
  EXPECT_FALSE(ProgressionRewardUtils::IsRewardValid({ItemType::Coins, 1})) << "same value, other kind";
  EXPECT_FALSE(ProgressionRewardUtils::IsRewardValid(G(9))) << "not in the catalogue";
  EXPECT_TRUE(ProgressionRewardUtils::IsRewardAvailable());

  // With three candidates, 200 draws are ample to see each of them, so the exact set shows both
  // that all can come up and that nothing else does.
  EXPECT_EQ(Draws(200), (std::set<std::pair<int, int>>{{0, 1}, {0, 3}, {1, 2}}));
}

TEST_F(ProgressionRewardUtilsTest, StoredTargetIsKeptWhileStillWinnable) {
  RewardsInfo::SetProgressionReward(H(2));
  // Five items are winnable on the fresh save, so twenty equal answers would hardly come from
  // fresh draws.
  for (int i = 0; i < 20; ++i) ASSERT_EQ(ProgressionRewardUtils::GetRandomReward(), H(2));
}

// The stored hand 2 stays invalid throughout, so each call draws again, and the results cover the
// four items left.
TEST_F(ProgressionRewardUtilsTest, StoredTargetBoughtMeanwhileIsReplacedByAnotherDraw) {
  RewardsInfo::SetProgressionReward(H(2));
  PlayerInfo::SetUnlockedHands({0, 2});
  EXPECT_EQ(Draws(200), (std::set<std::pair<int, int>>{{0, 1}, {0, 2}, {0, 3}, {1, 1}}));
  EXPECT_EQ(RewardsInfo::ProgressionReward(), H(2)) << "the caller stores the new target";
}

// Three treats are owned and the fourth is waiting, so even the stored target is no longer
// winnable. The answer is then treat 0, which is already owned; callers have to ask
// IsRewardAvailable to know that there is no real reward.
TEST_F(ProgressionRewardUtilsTest, NothingLeftGivesTreatZeroAndNoReward) {
  PlayerInfo::SetUnlockedGlacettes({0, 1, 2});
  PlayerInfo::SetUnlockedHands({0, 1, 2});
  PlayerInfo::SetItemsReadyToUnlock({G(3)});
  RewardsInfo::SetProgressionReward(G(3));
  EXPECT_TRUE(ProgressionRewardUtils::GetPotentialRewards().empty());
  EXPECT_FALSE(ProgressionRewardUtils::IsRewardAvailable());
  EXPECT_EQ(ProgressionRewardUtils::GetRandomReward(), G(0));
  EXPECT_FALSE(Logged(engine::Log::Level::Error)) << "no random pick from an empty list";
}

}  // namespace

namespace {

// The larger step applies only at a count of exactly zero: -1 gives 0.2, not 0.4. The overload
// without an argument must agree after reading the same count from the save.
TEST_F(ProgressionRewardUtilsTest, WonLevelStepIsLargerUntilTheFirstItemIsCompleted) {
  const struct {
    int32_t completed;
    float step;
  } cases[] = {{0, 0.4f}, {1, 0.2f}, {2, 0.2f}, {50, 0.2f}, {-1, 0.2f}};
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(ProgressionRewardUtils::GetProgressionStep(c.completed), c.step) << c.completed;
    RewardsInfo::SetProgressionItemsCompletedCount(c.completed);
    EXPECT_FLOAT_EQ(ProgressionRewardUtils::GetProgressionStep(), c.step) << c.completed << " saved";
  }
}

// Results are held between 0 and 1: 0.9 plus 0.4 stops at 1, and -0.5 plus 0.2 is still below zero
// and becomes 0.
TEST(ProgressionBarTest, StepsFillTheBarWithinItsBounds) {
  const struct {
    float progress;
    float step;
    float after;
  } cases[] = {{0.0f, 0.4f, 0.4f}, {0.4f, 0.2f, 0.6f},  {0.8f, 0.2f, 1.0f},
               {0.9f, 0.4f, 1.0f}, {-0.5f, 0.2f, 0.0f}, {0.6f, ProgressionRewardUtils::BoosterRange, 1.0f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(ProgressionRewardUtils::AddProgress(c.progress, c.step), c.after) << c.progress << " + " << c.step;

  // Five won levels after the first item: 0.2 each, and the fifth fills the bar.
  float bar = 0.0f;
  // Four steps bring the bar to about 0.8, still short of full.
  for (int level = 0; level < 4; ++level) bar = ProgressionRewardUtils::AddProgress(bar, 0.2f);
  EXPECT_LT(bar, 1.0f);
  EXPECT_FLOAT_EQ(ProgressionRewardUtils::AddProgress(bar, 0.2f), 1.0f);
}

// For a top of 0.8, stopping 0.04 below it counts as perfect and 0.1 below does not, so the limit
// lies between the two.
TEST(ProgressionBarTest, BoostIsPerfectOnlyJustBelowTheTop) {
  const struct {
    float top;
    float stopped;
    bool perfect;
  } cases[] = {{0.8f, 0.8f, true}, {0.8f, 0.76f, true}, {0.8f, 0.7f, false}, {0.8f, 0.4f, false}, {1.0f, 0.96f, true}};
  for (const auto& c : cases)
    EXPECT_EQ(ProgressionRewardUtils::IsPerfectBoost(c.top, c.stopped), c.perfect) << c.top << " / " << c.stopped;
}

}  // namespace
