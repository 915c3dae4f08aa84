// What each treat change is worth, scaled by the treat-value upgrade read at every state announcement.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/ServicesFixture.h"
#include "game/content/save/UpgradesInfo.h"
#include "game/core/GameController.h"
#include "game/core/economy/ActionsValueTable.h"

using namespace Main::CoreModule;

namespace {

// The upgrade level is saved data, so the fixture builds on a data directory and starts the engine
// on top of it. TearDown undoes this in reverse order.
class ActionsValueTableTest : public servicestest::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    engine::Engine::Init();
    table = engine::GameObject::Create("ActionsValueTable")->AddComponent<ActionsValueTable>();
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    DataDirTest::TearDown();
  }

  /// Stores the upgrade level and announces a state, as a level start does.
  void Announce(int32_t glacetteValueLevel, GameState state = GameState::PreGame) {
    // The level has to be stored before the event is raised, because the table reads it while
    // handling the announcement. The other way round it would pick up the previous level.
    UpgradesInfo::SetGlacetteValue(glacetteValueLevel);
    GameController::StateUpdated.Invoke(state);
  }

  ActionsValueTable* table = nullptr;
};

TEST_F(ActionsValueTableTest, ValuePerTaskAtUpgradeLevels) {
  const struct {
    TaskType task;
    float atLevel0;
    float atLevel20;
  } cases[] = {
      {TaskType::MoldCollected, 1.0f, 1.2f}, {TaskType::JuiceAdded, 1.0f, 1.2f},   {TaskType::ToppingAdded, 3.0f, 3.6f},
      {TaskType::SauceAdded, 3.0f, 3.6f},    {TaskType::FruitsAdded, 3.0f, 3.6f},  {TaskType::TextureAdded, 3.0f, 3.6f},
      {TaskType::OrnamentAdded, 3.0f, 3.6f}, {TaskType::GlitterAdded, 3.0f, 3.6f}, {TaskType::Frozen, 2.0f, 2.4f},
      {TaskType::Shook, 3.0f, 3.6f},
  };
  Announce(0);
  for (const auto& c : cases) EXPECT_FLOAT_EQ(table->GetActionValue(c.task), c.atLevel0) << static_cast<int>(c.task);
  Announce(20);
  for (const auto& c : cases) EXPECT_FLOAT_EQ(table->GetActionValue(c.task), c.atLevel20) << static_cast<int>(c.task);
}

TEST_F(ActionsValueTableTest, MultiplierFollowsTheUpgradeOnlyAtAnAnnouncement) {
  EXPECT_EQ(ActionsValueTable::Instance, table);
  EXPECT_FLOAT_EQ(table->multiplier, 1.0f);

  UpgradesInfo::SetGlacetteValue(7);
  EXPECT_FLOAT_EQ(table->multiplier, 1.0f) << "bought on the pre-game screen: not yet";
  GameController::StateUpdated.Invoke(GameState::Game);
  EXPECT_FLOAT_EQ(table->multiplier, 1.07f);

  // A state that has nothing to do with a level start refreshes the multiplier too: level 40 gives
  // 1.4.
  Announce(40, GameState::Lose);
  EXPECT_FLOAT_EQ(table->multiplier, 1.4f);
}

TEST_F(ActionsValueTableTest, DisabledTableIgnoresAnnouncements) {
  table->SetEnabled(false);
  // While disabled, the table misses this announcement and keeps 1.0. The level is announced again
  // after enabling, and that brings 1.3.
  Announce(30);
  EXPECT_FLOAT_EQ(table->multiplier, 1.0f);
  table->SetEnabled(true);
  Announce(30);
  EXPECT_FLOAT_EQ(table->multiplier, 1.3f);
}

TEST_F(ActionsValueTableTest, UnknownTaskAddsNothingAndIsLogged) {
  // The value 10 is cast in from outside the known tasks. The result must be a plain 0, so that a
  // bad task cannot change a treat's worth.
  EXPECT_EQ(table->GetActionValue(static_cast<TaskType>(10)), 0.0f);
  EXPECT_TRUE(Logged(engine::Log::Level::Error));
}

TEST_F(ActionsValueTableTest, InstanceIsClearedWithItsObjectOnly) {
  ActionsValueTable* second = engine::GameObject::Create("Second")->AddComponent<ActionsValueTable>();
  EXPECT_EQ(ActionsValueTable::Instance, second);
  // The second table has taken over Instance, so destroying the first must leave it alone. A table
  // may clear the pointer only if it still points to itself.
  engine::Object::Destroy(&table->gameObject());
  engine::Engine::RunFrame();
  EXPECT_EQ(ActionsValueTable::Instance, second);
  engine::Object::Destroy(&second->gameObject());
  engine::Engine::RunFrame();
  EXPECT_EQ(ActionsValueTable::Instance, nullptr);
}

}  // namespace
