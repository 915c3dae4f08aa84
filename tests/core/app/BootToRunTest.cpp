// The flow objects together in the frame loop: boot, the first level, a scripted touch that starts the
// run, a win, and the fade to the next level with the kept services and the pending point surviving.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/InputScript.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/GameController.h"
#include "game/core/app/AppController.h"
#include "game/core/app/Splash.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/core/input/InputProcessorInitializer.h"
#include "game/core/player/Player.h"
#include "game/online/NakamaServiceProvider.h"
#include "services/ServicesTestFixture.h"

namespace {

using namespace Main::CoreModule;
using engine::GameObject;
using engine::SceneManager;
using Main::NakamaServiceProvider;

// Boots with the services, the splash and a level scene that holds a real GameController, so one
// test can follow the game across two level loads. The builders run when a scene loads, not when
// they are registered.
class BootToRunTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Has to come before Start, whose boot scene creates the services.
    Configure(With(platform::ads::AdsMode::Complete));
    SceneManager::RegisterScene(0, "Boot", [] {
      Main::Services::CreateBootServices();
      GameObject::Create("NakamaServiceProvider")->AddComponent<NakamaServiceProvider>();
      TransitionsHandler::Create();
      GameObject::Create("AppController")->AddComponent<AppController>();
      GameObject::Create("Splash")->AddComponent<Splash>();
    });
    // Runs again for each level, so these three objects are new every time, while the handler and
    // the provider from the boot scene live on.
    SceneManager::RegisterScene(1, "Level", [] {
      GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
      GameObject::Create("Input")->AddComponent<Main::InputModule::InputProcessorInitializer>();
      GameObject::Create("GameController")->AddComponent<GameController>();
    });
  }
  void TearDown() override {
    ServicesTest::TearDown();
    AppController::SetLoadedLevelType(LevelType::LevelStandard);
  }
};

TEST_F(BootToRunTest, BootLevelTouchWinAndTheNextLevel) {
  engine::Engine::Start(0);
  // Enough for the splash to give up waiting for remote values, which takes about 33 frames at
  // most.
  engine::Engine::RunFrames(40);
  ASSERT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  ASSERT_NE(GameController::Instance, nullptr);
  EXPECT_EQ(GameController::Instance->State(), GameState::PreGame);

  // The times count from the start of the engine clock. 40 frames are about 1.33 s and 30 more
  // reach about 2.33 s, so the touch and the move have played by the state check, while the
  // release at 2.4 s comes later, during the transition.
  auto script = engine::InputScript::Parse("2.0 down 0.5 0.3\n2.2 move 0.6 0.3\n2.4 up\n");
  ASSERT_TRUE(script);
  engine::InputScript::Install(std::move(*script));
  engine::Engine::RunFrames(30);
  EXPECT_EQ(GameController::Instance->State(), GameState::Game);

  const int level = PlayerInfo::LevelReached();
  // Raises the event directly instead of playing the run to its end. The checks follow without a
  // frame, so the listeners must act within Invoke.
  Player::StateUpdated.Invoke(PlayerState::Finished);
  EXPECT_EQ(GameController::Instance->State(), GameState::Win);
  EXPECT_EQ(PlayerInfo::LevelReached(), level + 1);

  // Kept for comparing addresses; the object goes away with its scene and must not be used after
  // the load.
  GameController* wonLevel = GameController::Instance;
  TransitionsHandler::Instance->Transition(LevelType::LevelStandard);
  // Fading in and out takes about 10 frames each, so 25 leave a small margin.
  engine::Engine::RunFrames(25);
  EXPECT_FALSE(TransitionsHandler::Instance->IsShowing());
  ASSERT_NE(GameController::Instance, nullptr);
  EXPECT_NE(GameController::Instance, wonLevel) << "every level gets a fresh controller";
  EXPECT_EQ(GameController::Instance->State(), GameState::PreGame);
  ASSERT_NE(NakamaServiceProvider::Instance, nullptr);
  // The win added one point, and it must still be pending after the scene change.
  EXPECT_EQ(NakamaServiceProvider::Instance->PendingTournamentScoreIncrement(), 1);
}

}  // namespace
