#pragma once
// The level screen as the level scene builds it, over the few run parts its panels hear: the game
// controller (driven through SetState), the value table, the run's money and a main camera placed as
// the level's. The saved record holds a chosen balance and level.

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/GameController.h"
#include "game/core/app/AppController.h"
#include "game/core/economy/ActionsValueTable.h"
#include "game/core/economy/MoneyTracker.h"
#include "game/prefabs/GlacettePrefab.h"
#include "game/prefabs/ScreenPrefabs.h"
#include "services/ServicesTestFixture.h"

namespace screenstest {

using Main::CoreModule::AppController;
using Main::CoreModule::GameController;
using Main::CoreModule::GameState;
using Main::CoreModule::LevelType;
using Main::CoreModule::PlayerInfo;

class LevelScreenTest : public servicestest::ServicesTest {
 protected:
  void TearDown() override {
    ServicesTest::TearDown();
    AppController::SetLoadedLevelType(LevelType::LevelStandard);
  }

  /// Builds the level's parts and screen for a player with that balance on that level, then runs the
  /// first frame (the controller announces PreGame).
  void BuildLevel(int32_t money = 0, int32_t levelReached = 1, LevelType type = LevelType::LevelStandard) {
    PlayerInfo::SetMoney(money);
    PlayerInfo::SetLevelReached(levelReached);
    AppController::SetLoadedLevelType(type);
    Main::Prefabs::RegisterGlacettePrefab();
    {
      engine::detail::ConstructionScope scene;
      camera = engine::GameObject::Create("Main Camera");
      camera->SetTag("MainCamera");
      camera->AddComponent<engine::Camera>();
      camera->transform().SetPositionAndRotation(engine::Vector3(0.0f, 6.0f, -8.0f),
                                                 engine::Quaternion::Euler(30.0f, 0.0f, 0.0f));
      controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
      values = engine::GameObject::Create("ActionsValueTable")->AddComponent<Main::CoreModule::ActionsValueTable>();
      tracker = engine::GameObject::Create("MoneyTracker")->AddComponent<Main::CoreModule::MoneyTracker>();
      screen = Main::Prefabs::CreateLevelScreen();
    }
    engine::Engine::RunFrame();
  }

  /// Removes what BuildLevel made, so that the next case builds a fresh level.
  void ClearLevel() {
    for (engine::GameObject* go :
         {screen, camera, &controller->gameObject(), &values->gameObject(), &tracker->gameObject()})
      engine::Object::DestroyImmediate(go);
  }

  template <class T>
  static T* Panel() {
    return engine::FindObjectOfType<T>(true);
  }

  static void Frames(int n) { engine::Engine::RunFrames(n); }

  engine::GameObject* camera = nullptr;
  GameController* controller = nullptr;
  Main::CoreModule::ActionsValueTable* values = nullptr;
  Main::CoreModule::MoneyTracker* tracker = nullptr;
  engine::GameObject* screen = nullptr;
};

}  // namespace screenstest
