/*
 * Starts a level by noting its kind and then loading the one scene that both kinds share.
 */
#include "game/core/app/AppController.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace Main::CoreModule {

void AppController::LoadLevelByType(LevelType levelType) {
  if (levelType != LevelType::LevelStandard && levelType != LevelType::LevelVIP) {
    engine::Log::Warning("AppController: no such level type " + std::to_string(static_cast<int>(levelType)) +
                         ", nothing loaded");
    // Leaves early, so the kind noted for the current level stays unchanged.
    return;
  }
  // Set before the load, because the scene itself does not tell the two kinds apart.
  loadedLevelType_ = levelType;
  engine::SceneManager::LoadScene(LevelScene);
}

void AppController::LoadLevel() {
  loadedLevelType_ = LevelType::LevelStandard;
  engine::SceneManager::LoadScene(LevelScene);
}

void AppController::LoadVIPLevel() {
  loadedLevelType_ = LevelType::LevelVIP;
  engine::SceneManager::LoadScene(LevelScene);
}

void AppController::Awake() { engine::Application::SetTargetFrameRate(30); }

}  // namespace Main::CoreModule
