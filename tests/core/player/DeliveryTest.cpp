/*
 * Runs the player into a finish line and checks how the carried treats are sold, how speed and
 * position change during the crossing, and which player and game states follow. The fixture lays a
 * floor up to the line and records sales and cleared steps from static Player events, so tests
 * read them back after stepping frames. Tests that look at the game state first call RunningGame;
 * the others run without a controller. StartRun comes before the frames, since it both stacks the
 * treats and sets the runner moving.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/player/RunFixture.h"
#include "engine/scene/Resources.h"
#include "game/core/GameController.h"
#include "game/core/economy/MoneyTracker.h"
#include "game/entities/finish/FinishLine.h"
#include "game/prefabs/FinishPrefabs.h"

namespace runtest {
namespace {

using Main::CoreModule::FinishLine;
using Main::CoreModule::GameController;
using Main::CoreModule::GameState;

// A straight runway up to a finish line at z = 10 (its own floor carries the steps beyond).
class DeliveryTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Main::Prefabs::RegisterFinishPrefabs();
    Floor(-3, 3, -5, 10);
    engine::Instantiate("Prefabs/Core/Entities/finish-line")->transform().SetPosition({-3.0f, 0.0f, LineZ});
    // Each sale adds to both lists, so index i names the same sale in sold and multipliers. The
    // events are static and outlive the fixture, which is why TearDown removes these handlers by
    // the same key.
    Player::GlacetteSold.Add(this, [this](Glacette* g, int32_t multiplier) {
      sold.push_back(g);
      multipliers.push_back(multiplier);
    });
    Player::FinishLineStepCleared.Add(this, [this](int32_t step) { steps.push_back(step); });
  }
  void TearDown() override {
    Player::GlacetteSold.Remove(this);
    Player::FinishLineStepCleared.Remove(this);
    RunTest::TearDown();
  }
  // A controller that has started its run (it announces PreGame on its first frame).
  static GameController* RunningGame() {
    auto* game = engine::GameObject::Create("Game")->AddComponent<GameController>();
    // Without this frame the PreGame announcement would come after the switch to Game below.
    Frames(1);
    game->SetState(GameState::Game);
    return game;
  }
  void RunUntil(PlayerState state, int maxFrames) {
    // Running out of frames is not an error here, so callers check the state afterwards.
    for (int f = 0; f < maxFrames && player->State() != state; ++f) Frames(1);
  }

  static constexpr float LineZ = 10.0f;
  std::vector<Glacette*> sold;
  std::vector<int32_t> multipliers;
  std::vector<int32_t> steps;
};

TEST_F(DeliveryTest, EachTreatSellsOneStepFurtherForAHigherMultiplier) {
  MakeRunner(4);
  StartRun(4);
  std::vector<Glacette*> stack;
  for (int i = 0; i < 4; ++i) stack.push_back(player->GetGlacette(i));
  RunUntil(PlayerState::CrossingFinishLine, 90);
  ASSERT_EQ(player->State(), PlayerState::CrossingFinishLine);
  EXPECT_GE(player->StackEndPosition().z, LineZ - 2.0f);
  const float valueAtLine = player->StackValue();
  RunUntil(PlayerState::Finished, 300);
  ASSERT_EQ(player->State(), PlayerState::Finished);
  // The multiplier is the step index plus 2: steps 0 to 3 sell at 2 to 5.
  EXPECT_EQ(multipliers, (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(steps, (std::vector<int32_t>{0, 1, 2, 3}));
  EXPECT_EQ(sold, (std::vector<Glacette*>{stack[3], stack[2], stack[1], stack[0]})) << "front first";
  EXPECT_EQ(player->FinishLineStepsCleared(), 4);
  EXPECT_FLOAT_EQ(player->StackValue(), valueAtLine) << "the value carried in stays while selling";
  for (Glacette* g : stack) EXPECT_TRUE(g->IsDelivered());
}

TEST_F(DeliveryTest, PastNineStepsTheRestSellAtTheLastStepAndTheRunnerSlows) {
  MakeRunner(12);
  StartRun(12);
  float slowStep = 0.0f;
  for (int f = 0; f < 600 && player->State() != PlayerState::Finished; ++f) {
    const float z = player->transform().position().z;
    // Read before the frame, so the measured distance belongs to a frame that began with nine
    // steps cleared. The state check after the frame leaves out the one in which the run finishes.
    const bool slow = player->FinishLineStepsCleared() >= 9;
    Frames(1);
    if (slow && player->State() == PlayerState::CrossingFinishLine) slowStep = player->transform().position().z - z;
  }
  ASSERT_EQ(player->State(), PlayerState::Finished);
  std::vector<int32_t> expected;
  // Twelve sales give 2 to 13: the multiplier keeps rising after the ninth step although the
  // target no longer moves on.
  for (int32_t m = 2; m <= 13; ++m) expected.push_back(m);
  EXPECT_EQ(multipliers, expected);
  EXPECT_NEAR(slowStep, 6.6f * 0.42f / 30.0f, 1e-4f);
  // Everything from the ninth sale on went to the final step's target.
  Frames(30);  // the last flights land
  for (size_t i = 9; i < sold.size(); ++i)
    EXPECT_LT(engine::Vector3::Distance(sold[i]->transform().position(), sold[8]->transform().position()), 1e-3f) << i;
}

TEST_F(DeliveryTest, CrossingDriftsToTheMiddleAndRunsFasterUntilNineSteps) {
  MakeRunner(1);
  StartRun(1);
  // One frame of drag 0.2 moves the runner 9 × 0.2 = 1.8 units sideways; the drag is then cleared
  // so that it does not repeat.
  SteerBy(0.2f);
  Frames(1);
  SteerBy(0.0f);
  ASSERT_FLOAT_EQ(player->transform().position().x, 1.8f);
  RunUntil(PlayerState::CrossingFinishLine, 90);
  const auto before = player->transform().position();
  Frames(1);
  const auto after = player->transform().position();
  // 6.6 × 1.25 / 30 is 0.275 units forward in a frame, while the sideways drift towards x = 0 is 6
  // / 30 = 0.2.
  EXPECT_NEAR(after.z - before.z, 6.6f * 1.25f / 30.0f, 1e-4f);
  EXPECT_NEAR(before.x - after.x, 6.0f / 30.0f, 1e-4f);
  EXPECT_EQ(player->State(), PlayerState::CrossingFinishLine) << "over a gap while crossing the runner does not fall";
}

TEST_F(DeliveryTest, AnEmptyHandAtTheLineWinsWithNoSale) {
  RunningGame();
  MakeRunner(1);
  StartRun(1);
  player->RemoveAllGlacettes();
  player->canFail = false;
  std::vector<PlayerState> states;
  Player::StateUpdated.Add(this, [&](PlayerState s) { states.push_back(s); });
  RunUntil(PlayerState::CrossingFinishLine, 120);
  Frames(1);
  // The handler writes to a local vector, so it must be removed before the test returns.
  Player::StateUpdated.Remove(this);
  // The exact list also rules out a death on the way to the line.
  EXPECT_EQ(states, (std::vector<PlayerState>{PlayerState::CrossingFinishLine, PlayerState::Finished}));
  EXPECT_TRUE(sold.empty());
  EXPECT_EQ(GameController::Instance->State(), GameState::Win);
}

// Death loses the level; a revive keeps the loss until the runner reaches the finish, which wins.
TEST_F(DeliveryTest, ARevivedRunnerStillWinsAtTheFinish) {
  GameController* game = RunningGame();
  MakeRunner(2);
  StartRun(2);
  Frames(3);
  player->RemoveAllGlacettes();
  Frames(7);  // past the grace time
  player->Kill();
  ASSERT_EQ(player->State(), PlayerState::Dead);
  EXPECT_EQ(game->State(), GameState::Lose);
  player->Revive();
  Frames(30);
  EXPECT_EQ(game->State(), GameState::Lose) << "a revive does not change the game state";
  RunUntil(PlayerState::Finished, 400);
  EXPECT_EQ(player->State(), PlayerState::Finished);
  EXPECT_EQ(game->State(), GameState::Win);
}

TEST_F(DeliveryTest, SalesAndCoinsMakeTheRunMoney) {
  // Created before the run so that it hears the sales as they happen.
  auto* money = engine::GameObject::Create("Money")->AddComponent<Main::CoreModule::MoneyTracker>();
  MakeRunner(3);
  StartRun(3);
  RunUntil(PlayerState::Finished, 400);
  ASSERT_EQ(sold.size(), 3u);
  float sales = 0.0f;
  // The products are summed as floats and cut to a whole number once at the end; rounding each
  // sale down could give a smaller total.
  for (size_t i = 0; i < sold.size(); ++i) sales += sold[i]->Value() * static_cast<float>(multipliers[i]);
  EXPECT_EQ(money->MoneyEarned(), static_cast<int32_t>(sales));
  EXPECT_GT(money->MoneyEarned(), 0);
}

}  // namespace
}  // namespace runtest
