/*
 * Checks how a level's earnings build up from two events, a collected coin and a sold treat. The
 * tracker adds to one running sum and announces the whole new total, which the fixture records in
 * a list. Treats take their worth from the value table's multiplier when they start, so it must be
 * set before a treat's first frame. The events are raised directly, without a coin object or a
 * runner in the scene.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/LogCapture.h"
#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/core/economy/ActionsValueTable.h"
#include "game/core/economy/MoneyTracker.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/player/Player.h"
#include "game/entities/coins/CollectableCoin.h"
#include "game/prefabs/GlacettePrefab.h"
#include "support/EngineFixture.h"

namespace {

using namespace Main::CoreModule;

// A level's tracker, with treats of chosen values to sell and every total it announces.
class MoneyTrackerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Treat instantiates the prefab by its path, so it has to be registered first.
    Main::Prefabs::RegisterGlacettePrefab();
    values = engine::GameObject::Create("Values")->AddComponent<ActionsValueTable>();
    tracker = engine::GameObject::Create("MoneyTracker")->AddComponent<MoneyTracker>();
    // The event is static and the lambda captures the fixture, so TearDown must remove it under
    // the same key; otherwise a later announcement would write into a destroyed fixture.
    MoneyTracker::MoneyEarnedUpdated.Add(this, [this](float total) { announced.push_back(total); });
  }
  void TearDown() override {
    MoneyTracker::MoneyEarnedUpdated.Remove(this);
    EngineTest::TearDown();
  }

  // A treat is worth one mold's value once it has started, so the table's multiplier sets it.
  Glacette* Treat(float value) {
    values->multiplier = value;
    Glacette* treat = engine::Instantiate(Main::Prefabs::GlacettePrefabPath)->GetComponent<Glacette>();
    // The treat fixes its worth in this frame and keeps it when the multiplier changes for the
    // next one. That is how one case can hold treats worth 3.6 and 1.0.
    engine::Engine::RunFrames(1);
    EXPECT_FLOAT_EQ(treat->Value(), value);
    return treat;
  }

  ActionsValueTable* values = nullptr;
  MoneyTracker* tracker = nullptr;
  std::vector<float> announced;
};

TEST_F(MoneyTrackerTest, EachCoinAddsTwentyAndAnnouncesTheTotal) {
  EXPECT_EQ(MoneyTracker::Instance, tracker);
  EXPECT_EQ(tracker->MoneyEarned(), 0);
  for (int i = 0; i < 3; ++i) CollectableCoin::Collected();
  EXPECT_EQ(tracker->MoneyEarned(), 60);
  EXPECT_EQ(tracker->MoneyEarnedFromCoins(), 60);
  EXPECT_EQ(announced, (std::vector<float>{20.0f, 40.0f, 60.0f}));
}

// The sum keeps its fraction and only the reported total is cut. 3.6 × 2 = 7.2 is announced as 7,
// and adding 1.0 × 3 makes 10.2, announced as 10. Two sales of 2.5 give 2 and then 5, where
// cutting each sale would give only 4.
TEST_F(MoneyTrackerTest, SalesAddUpUnroundedAndTheTotalDropsOnlyTheFraction) {
  struct Case {
    const char* name;
    int coins;
    std::vector<std::pair<float, int>> sales;  // treat value, step multiplier
    int total;
    std::vector<float> announced;
  } cases[] = {
      {"3.6 at 2 and 1.0 at 3", 0, {{3.6f, 2}, {1.0f, 3}}, 10, {7.0f, 10.0f}},
      {"two halves make a whole", 0, {{2.5f, 1}, {2.5f, 1}}, 5, {2.0f, 5.0f}},
      {"coins then a sale", 1, {{3.6f, 1}}, 23, {20.0f, 23.0f}},
      {"nothing earned", 0, {}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::pair<Glacette*, int>> sold;
    for (const auto& [value, multiplier] : c.sales) sold.emplace_back(Treat(value), multiplier);
    // A fresh level's tracker per case.
    engine::Object::DestroyImmediate(&tracker->gameObject());
    // The previous tracker was destroyed immediately, so it no longer listens and cannot add its
    // own announcements. The list is cleared before the first event of the case.
    tracker = engine::GameObject::Create("MoneyTracker")->AddComponent<MoneyTracker>();
    announced.clear();
    for (int i = 0; i < c.coins; ++i) CollectableCoin::Collected();
    for (const auto& [treat, multiplier] : sold) Player::GlacetteSold(treat, multiplier);
    EXPECT_EQ(tracker->MoneyEarned(), c.total);
    EXPECT_EQ(announced, c.announced);
  }
}

TEST_F(MoneyTrackerTest, CountsOnlyWhileEnabledAndForgetsItsInstanceWhenDestroyed) {
  tracker->SetEnabled(false);
  CollectableCoin::Collected();
  EXPECT_EQ(tracker->MoneyEarned(), 0);
  EXPECT_TRUE(announced.empty());
  tracker->SetEnabled(true);
  CollectableCoin::Collected();
  EXPECT_EQ(tracker->MoneyEarned(), 20);

  engine::Object::DestroyImmediate(&tracker->gameObject());
  EXPECT_EQ(MoneyTracker::Instance, nullptr);
  CollectableCoin::Collected();  // nobody left to count it
  // The one entry comes from the coin collected while the tracker was enabled; neither the
  // disabled period nor the destroyed tracker adds another.
  EXPECT_EQ(announced.size(), 1u);
}

TEST_F(MoneyTrackerTest, ASaleWithoutATreatIsLoggedAndCountsNothing) {
  coretest::LogCapture log;
  Player::GlacetteSold(nullptr, 5);
  EXPECT_EQ(tracker->MoneyEarned(), 0);
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(log.errors.size(), 1u);
}

}  // namespace
