// The coin flight on the level screen: how a sum is shared across the stacks by the player's level,
// where the stacks start for each flow, and the landings that move the balance counter.

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/Money.h"
#include "game/screens/MoneyTransfer.h"
#include "screens/LevelScreenFixture.h"

namespace {

using Main::UIModule::Money;
using Main::UIModule::MoneyTransfer;
using Main::UIModule::MoneyTransferSource;

// A full stack holds 20 at levels 1 and 2, 100 at level 3 and 200 at levels 5 and 6. Full stacks
// go out until the sum or the stacks run out, and the last stack takes the rest however large: 750
// at level 2 puts 140 on seven stacks and leaves 610 for the eighth. A sum of zero or less, or no
// stacks, gives an empty list.
TEST(MoneyTransferRules, ShareTheSumInFullStacksByLevelWithTheRestOnTheLastStackUsed) {
  struct Case {
    const char* name;
    int32_t sum, levelReached;
    int stacks;
    std::vector<int32_t> shares;
  };
  const std::vector<Case> cases = {
      {"high level", 750, 6, 8, {200, 200, 200, 150}},
      {"low level runs out of stacks", 750, 2, 8, {20, 20, 20, 20, 20, 20, 20, 610}},
      {"small sum", 15, 4, 8, {15}},
      {"one coin", 1, 1, 8, {1}},
      {"odd sum", 41, 1, 8, {20, 20, 1}},
      {"exact stacks", 60, 1, 3, {20, 20, 20}},
      {"one over the stacks", 61, 1, 3, {20, 20, 21}},
      {"level 3 takes 100", 101, 3, 8, {100, 1}},
      {"level 5 takes 200", 1000, 5, 3, {200, 200, 600}},
      {"a single stack takes all", 999, 6, 1, {999}},
      {"nothing", 0, 6, 8, {}},
      {"less than nothing", -5, 6, 8, {}},
      {"no stacks", 100, 6, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(MoneyTransfer::SplitIntoStacks(c.sum, c.levelReached, c.stacks), c.shares);
  }
}

class MoneyTransferTest : public screenstest::LevelScreenTest,
                          public ::testing::WithParamInterface<MoneyTransferSource> {
 protected:
  void SetUp() override {
    LevelScreenTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
    // TransferComplete is static and the lambda writes into this fixture, so TearDown has to take
    // it off before the fixture goes. Each landing adds one entry to both lists, share and time at
    // the same index.
    MoneyTransfer::TransferComplete.Add(this, [this](int32_t share) {
      landings.push_back(share);
      landedAt.push_back(engine::Time::timeAsDouble());
    });
  }
  void TearDown() override {
    MoneyTransfer::TransferComplete.Remove(this);
    LevelScreenTest::TearDown();
  }

  std::vector<int32_t> landings;
  std::vector<double> landedAt;
};

TEST_P(MoneyTransferTest, StacksBurstFromTheFlowsAnchorAndLandOnTheCounterWithTheirShares) {
  BuildLevel(1000, 6);
  MoneyTransfer* transfer = MoneyTransfer::Instance;
  ASSERT_NE(transfer, nullptr);
  ASSERT_NE(Money::Instance, nullptr);
  EXPECT_TRUE(transfer->stacks.empty()) << "no stack is made before coins fly";

  // A sum of 0 must do nothing: two seconds later nothing has landed and no stack has been made.
  transfer->TransferMoney(0, GetParam());
  engine::Engine::RunFrames(60);
  EXPECT_TRUE(landings.empty());
  EXPECT_TRUE(transfer->stacks.empty());

  const double startedAt = engine::Time::timeAsDouble();
  transfer->TransferMoney(750, GetParam());
  // 750 at level 6 splits into 200, 200, 200 and 150, hence four stacks in flight. The list may be
  // longer, in which case the rest must be inactive.
  ASSERT_GE(transfer->stacks.size(), 4u);
  // Positions are compared before any frame has run, so the layout is brought up to date by hand.
  engine::Canvas::ForceUpdateCanvases();
  const engine::Transform* anchor =
      GetParam() == MoneyTransferSource::CommitRVFlow ? transfer->commitRVFlowAnchor : transfer->skipRVFlowAnchor;
  for (size_t i = 0; i < transfer->stacks.size(); ++i) {
    SCOPED_TRACE(i);
    const engine::RectTransform* stack = transfer->stacks[i];
    EXPECT_EQ(stack->gameObject().activeSelf(), i < 4) << "one stack for each share";
    if (i >= 4) continue;
    EXPECT_NEAR(stack->transform().position().x, anchor->position().x, 0.01f);
    EXPECT_NEAR(stack->transform().position().y, anchor->position().y, 0.01f);
    EXPECT_EQ(stack->transform().localPosition().z, MoneyTransfer::FlightDepth);
  }

  engine::Engine::RunFrames(90);
  // Sorted because the stacks burst over different distances and so may land in any order.
  std::vector<int32_t> sorted = landings;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int32_t>{150, 200, 200, 200}));
  EXPECT_EQ(Money::Instance->MoneyCountDisplayed(), 1750) << "the counter catches up with the credited sum";
  // Out at 300 units a second and in at 220 over a burst of 80 to 220 units.
  const double shortest = 80.0 / 300.0 + 80.0 / 220.0, longest = 220.0 / 300.0 + 220.0 / 220.0;
  for (double t : landedAt) {
    // The bounds come to about 0.63 s and 1.73 s. A landing is noticed on a frame, so the check
    // allows one frame early and two late.
    EXPECT_GE(t - startedAt, shortest - 1.0 / 30.0);
    EXPECT_LE(t - startedAt, longest + 2.0 / 30.0);
  }
  for (const engine::RectTransform* stack : transfer->stacks) EXPECT_FALSE(stack->gameObject().activeSelf());
  engine::Canvas::ForceUpdateCanvases();
  const engine::Vector3 icon = Money::Instance->IconPosition(), landing = transfer->localAnchor->transform().position();
  EXPECT_NEAR(landing.x, icon.x, 0.01f);
  EXPECT_NEAR(landing.y, icon.y, 0.01f);
  // Landed stacks are hidden but keep their last place, so it can still be compared with the
  // landing point.
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(transfer->stacks[i]->anchoredPosition().x, transfer->localAnchor->anchoredPosition().x, 0.01f);
    EXPECT_NEAR(transfer->stacks[i]->anchoredPosition().y, transfer->localAnchor->anchoredPosition().y, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(MoneyTransfer, MoneyTransferTest,
                         ::testing::Values(MoneyTransferSource::CommitRVFlow, MoneyTransferSource::SkipRVFlow),
                         [](const auto& info) {
                           return std::string(info.param == MoneyTransferSource::CommitRVFlow ? "Commit" : "Skip");
                         });

}  // namespace
