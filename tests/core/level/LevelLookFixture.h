#pragma once
// A fresh engine and data directory, and a level scene that plays a given level: entity grid,
// distributor and level mapper. Level type, remote values and screen size go back to their defaults.

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/services/ServicesFixture.h"
#include "game/content/distribution/LevelsDistributor.h"
#include "game/content/levels/Level.h"
#include "game/core/app/AppController.h"
#include "game/core/level/EntitiesHandler.h"
#include "game/core/level/LevelMapper.h"
#include "game/services/RemoteConfigsTracker.h"

namespace leveltest {

class LevelLookTest : public servicestest::DataDirTest {
 protected:
  using Level = Main::CoreModule::Level;

  void SetUp() override {
    DataDirTest::SetUp();
    Main::CoreModule::AppController::SetLoadedLevelType(Main::CoreModule::LevelType::LevelStandard);
    Main::CoreModule::LevelMapper::SetPlayOverride("");
    FreshScene();
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    Main::CoreModule::AppController::SetLoadedLevelType(Main::CoreModule::LevelType::LevelStandard);
    Main::CoreModule::RemoteConfigsTracker::ResetValues();
    DataDirTest::TearDown();
  }

  /// An empty scene with only the entity grid; the saved progress stays.
  static void FreshScene() {
    engine::Engine::Init();
    engine::GameObject::Create("Grid")->AddComponent<Main::LevelEditor::EntitiesHandler>();
  }

  static std::shared_ptr<Level> NamedLevel(std::string name) {
    auto level = std::make_shared<Level>();
    level->name = std::move(name);
    return level;
  }

  /// The mapper chooses `level` for both level types (first level of each list).
  static void PlayLevel(std::shared_ptr<Level> level) {
    auto* d = engine::GameObject::Create("LevelsDistributor")->AddComponent<Main::CoreModule::LevelsDistributor>();
    auto bucket = std::make_shared<Main::CoreModule::LevelsDistribution>();
    bucket->onboardingLevels = {level};
    bucket->cyclingLevels = {level};
    d->levelsDistributions = {bucket};
    d->vipLevels = {level};
    engine::GameObject::Create("LevelMapper")->AddComponent<Main::CoreModule::LevelMapper>();
  }

  size_t Count(engine::Log::Level level) const {
    size_t n = 0;
    for (const auto& l : log_) n += l.level == level ? 1 : 0;
    return n;
  }
  bool LogContains(const std::string& text) const {
    for (const auto& l : log_)
      if (l.text.find(text) != std::string::npos) return true;
    return false;
  }
};

}  // namespace leveltest
