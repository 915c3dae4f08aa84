#include "game/scenes/Scenes.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Outline.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/content/catalogue/GameContentDistributor.h"
#include "game/content/distribution/LevelsDistributor.h"
#include "game/core/GameController.h"
#include "game/core/app/AppController.h"
#include "game/core/app/Splash.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/core/audio/AudioPlayer.h"
#include "game/core/camera/CameraController.h"
#include "game/core/camera/VirtualCamera.h"
#include "game/core/economy/ActionsValueTable.h"
#include "game/core/economy/MoneyTracker.h"
#include "game/core/glacette/GlacettesDistributor.h"
#include "game/core/input/InputProcessorInitializer.h"
#include "game/core/level/EntitiesHandler.h"
#include "game/core/level/FogSetup.h"
#include "game/core/level/LevelInfo.h"
#include "game/core/level/LevelMapper.h"
#include "game/core/level/Moon.h"
#include "game/core/level/PhysicsTimeStep.h"
#include "game/core/level/ZoningHandler.h"
#include "game/effects/TreatShader.h"
#include "game/entities/collectables/MagnetPullHandler.h"
#include "game/observers/HapticsGameHook.h"
#include "game/observers/SoundEffectsGameHook.h"
#include "game/online/NakamaServiceProvider.h"
#include "game/prefabs/EntityPrefabs.h"
#include "game/prefabs/GlacettePrefab.h"
#include "game/prefabs/HandPrefabs.h"
#include "game/prefabs/OfflineEarningsPrefabs.h"
#include "game/prefabs/PlayerPrefab.h"
#include "game/prefabs/RunwayLook.h"
#include "game/prefabs/ScreenPrefabs.h"
#include "game/prefabs/VfxPrefabs.h"
#include "game/prefabs/VipPrefabs.h"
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
  Prefabs::CreateOfflineEarnings();
  GameObject::Create("Splash")->AddComponent<CoreModule::Splash>();
}

// The grid and the mapper that fills it; the level and the editor scene both have them.
void AddLevelGrid() {
  GameObject::Create("EntitiesHandler")->AddComponent<LevelEditor::EntitiesHandler>();
  GameObject::Create("LevelMapper")->AddComponent<CoreModule::LevelMapper>();
}

// The world camera behind and above the runner, moved by the run camera rig that the camera
// controller points at the runner; the touch input casts its rays from it.
void AddCameras() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::Skybox);
  cameraObject->transform().SetPositionAndRotation(engine::Vector3(0.0f, 6.0f, -8.0f),
                                                   engine::Quaternion::Euler(30.0f, 0.0f, 0.0f));
  auto* outliner = cameraObject->AddComponent<engine::OutlineRenderer>();
  auto* rig = GameObject::Create("Run Camera")->AddComponent<CoreModule::VirtualCamera>();
  GameObject* holder = GameObject::Create("Cameras");
  auto* controller =
      GameObject::Create("CameraController", &holder->transform())->AddComponent<CoreModule::CameraController>();
  controller->baseVirtualCam = rig;
  controller->camera = camera;
  controller->outliner = outliner;
}

// Palette, zone colours of sky and runway, physics step, and the moon of its one level.
void AddLevelLook() {
  GameObject::Create("LevelInfo")->AddComponent<CoreModule::LevelInfo>();
  auto* zoning = GameObject::Create("ZoningHandler")->AddComponent<CoreModule::ZoningHandler>();
  zoning->runwayMap = Prefabs::RunwayLook::BodyMap();
  zoning->skyboxMat = Prefabs::RunwayLook::SkyMaterial();
  zoning->runwayEdgeMat = Prefabs::RunwayLook::EdgeMaterial();
  if (auto settings = engine::Resources::Load<CoreModule::ZoningSettings>("Settings/zones")) {
    zoning->zones = settings.asset->zones;
    zoning->goldLevelZone = settings.asset->goldLevelZone;
  }  // a bad file is logged by the loader; the runway keeps its colours
  engine::RenderSettings::SetSkybox(Prefabs::RunwayLook::SkyMaterial());
  auto* fog = GameObject::Create("FogSetup")->AddComponent<CoreModule::FogSetup>();
  fog->mainTextMaterial = std::make_shared<engine::Material>("MainText");
  GameObject* moon = GameObject::Create("Moon");
  GameObject* ball = GameObject::Create("MoonBall", &moon->transform());
  ball->transform().SetLocalPosition({-40.0f, 45.0f, 160.0f});
  ball->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Primitives::Sphere(6.0f));
  auto moonMaterial = std::make_shared<engine::Material>("Moon");
  moonMaterial->SetColor(engine::Color(1.0f, 0.97f, 0.85f, 1.0f));
  ball->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(moonMaterial);
  ball->SetActive(false);
  moon->AddComponent<CoreModule::Moon>();
  GameObject::Create("PhysicsTimeStep")->AddComponent<CoreModule::PhysicsTimeStep>();
}

// Scene 1: one level, built afresh for every level.
void BuildLevel() {
  GameObject::Create("AppController")->AddComponent<CoreModule::AppController>();
  AddLevelGrid();
  AddLevelLook();
  AddCameras();
  GameObject* sun = GameObject::Create("Directional Light");
  sun->AddComponent<engine::Light>();  // directional by default
  sun->transform().SetRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
  GameObject::Create("Input")->AddComponent<InputModule::InputProcessorInitializer>();
  GameObject::Create("GameController")->AddComponent<CoreModule::GameController>();
  GameObject::Create("ActionsValueTable")->AddComponent<CoreModule::ActionsValueTable>();
  GameObject::Create("GlacettesDistributor")->AddComponent<CoreModule::GlacettesDistributor>();
  GameObject::Create("MoneyTracker")->AddComponent<CoreModule::MoneyTracker>();
  GameObject::Create("MagnetPullHandler")->AddComponent<CoreModule::MagnetPullHandler>();
  GameObject::Create("HapticsGameHook")->AddComponent<Haptics::HapticsGameHook>();
  GameObject::Create("AudioPlayer")->AddComponent<AudioModule::AudioPlayer>();
  GameObject::Create("SoundEffectsGameHook")->AddComponent<AudioModule::SoundEffectsGameHook>();
  engine::Instantiate(Prefabs::PlayerPrefabPath)->SetName("Player");
  Prefabs::CreateVIPPolesGenerator();   // it removes railings in standard levels and places none
  Prefabs::CreateRevivalGhostRunway();  // a revive in any level runs on
  // The wheel belongs to VIP levels; its draw would also move a standard level's random sequence.
  if (CoreModule::AppController::LoadedLevelType() == CoreModule::LevelType::LevelVIP) Prefabs::CreateWheel();
  Prefabs::CreateLevelScreen();
  TOSHandler::CreateTermsPrompt();  // decides in Start whether it shows
}
}  // namespace

void RegisterScenes() {
  using engine::SceneManager;
  Prefabs::RegisterEntityPrefabs();  // the scenes build from these templates
  Prefabs::RegisterHandPrefabs();    // the hand and ornament catalogue assets name these
  Prefabs::RegisterOrnamentPrefabs();
  Prefabs::RegisterGlacettePrefab();
  Prefabs::RegisterPlayerPrefab();
  Prefabs::RegisterVfxPrefabs();
  Prefabs::RegisterVipPrefabs();
  Prefabs::RegisterScreenPrefabs();
  CoreModule::RegisterTreatShader();
  SceneManager::RegisterScene(0, "Boot", BuildBoot);
  SceneManager::RegisterScene(1, "Level", BuildLevel);
  SceneManager::RegisterScene(2, "LevelEditor", AddLevelGrid);
}

}  // namespace Main
