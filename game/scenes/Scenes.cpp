#include "game/scenes/Scenes.h"

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/content/catalogue/GameContentDistributor.h"
#include "game/content/distribution/LevelsDistributor.h"
#include "game/content/economy/ActionsValueTable.h"
#include "game/content/economy/MoneyTracker.h"
#include "game/content/pool/GlacettesDistributor.h"
#include "game/core/GameController.h"
#include "game/core/app/AppController.h"
#include "game/core/app/Splash.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/core/input/InputProcessorInitializer.h"
#include "game/core/level/EntitiesHandler.h"
#include "game/core/level/LevelMapper.h"
#include "game/core/powerups/MagnetPullHandler.h"
#include "game/online/NakamaServiceProvider.h"
#include "game/prefabs/EntityPrefabs.h"
#include "game/prefabs/GlacettePrefab.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/VfxPrefabs.h"
#include "game/services/BootServices.h"
#include "game/services/PromptUI.h"
#include "game/services/TOSHandler.h"

namespace Main {

namespace {
using engine::GameObject;

// Scene 0: the services kept across loads (each second copy destroys itself, so reloading the boot
// scene is harmless), then the splash, which loads the first level.
void BuildBoot() {
  Services::CreateBootServices();
  Services::PromptUI::EnsureEventSystem();  // one kept event system serves every scene
  CoreModule::GameContentDistributor::CreateForBoot();
  GameObject::Create("LevelsDistributor")->AddComponent<CoreModule::LevelsDistributor>();
  GameObject::Create("NakamaServiceProvider")->AddComponent<NakamaServiceProvider>();
  CoreModule::TransitionsHandler::Create();
  GameObject::Create("Splash")->AddComponent<CoreModule::Splash>();
}

// The grid and the mapper that fills it; the level and the editor scene both have them.
void AddLevelGrid() {
  GameObject::Create("EntitiesHandler")->AddComponent<LevelEditor::EntitiesHandler>();
  GameObject::Create("LevelMapper")->AddComponent<CoreModule::LevelMapper>();
}

// Scene 1: one level, built afresh for every level.
void BuildLevel() {
  GameObject::Create("AppController")->AddComponent<CoreModule::AppController>();
  AddLevelGrid();
  // A plain camera behind and above the start; the touch input casts its rays from it.
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  camera->transform().SetPositionAndRotation(engine::Vector3(0.0f, 7.0f, -7.0f), engine::Quaternion::Euler(35.0f, 0.0f, 0.0f));
  GameObject* sun = GameObject::Create("Directional Light");
  sun->AddComponent<engine::Light>();  // directional by default
  sun->transform().SetRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
  GameObject::Create("Input")->AddComponent<InputModule::InputProcessorInitializer>();
  GameObject::Create("GameController")->AddComponent<CoreModule::GameController>();
  GameObject::Create("ActionsValueTable")->AddComponent<CoreModule::ActionsValueTable>();
  GameObject::Create("GlacettesDistributor")->AddComponent<CoreModule::GlacettesDistributor>();
  GameObject::Create("MoneyTracker")->AddComponent<CoreModule::MoneyTracker>();
  GameObject::Create("MagnetPullHandler")->AddComponent<CoreModule::MagnetPullHandler>();
  engine::Instantiate(Prefabs::PlayerPrefabPath)->SetName("Player");
  TOSHandler::CreateTermsPrompt();  // decides in Start whether it shows
}
}  // namespace

void RegisterScenes() {
  using engine::SceneManager;
  Prefabs::RegisterEntityPrefabs();  // the scenes build from these templates
  Prefabs::RegisterGlacettePrefab();
  Prefabs::RegisterPlayerPrefab();
  Prefabs::RegisterVfxPrefabs();
  SceneManager::RegisterScene(0, "Boot", BuildBoot);
  SceneManager::RegisterScene(1, "Level", BuildLevel);
  SceneManager::RegisterScene(2, "LevelEditor", AddLevelGrid);
}

}  // namespace Main
