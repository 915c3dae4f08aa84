#pragma once
// A fresh engine with the entity templates registered and one entity grid in the scene.

#include "engine/scene/GameObject.h"
#include "game/core/level/EntitiesHandler.h"
#include "game/prefabs/EntityPrefabs.h"
#include "support/EngineFixture.h"

namespace leveltest {

class GridTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    testsupport::EngineTest::SetUp();
    Main::Prefabs::RegisterEntityPrefabs();
    grid = engine::GameObject::Create("Grid")->AddComponent<Main::LevelEditor::EntitiesHandler>();
  }
  Main::LevelEditor::EntitiesHandler* grid = nullptr;
};

}  // namespace leveltest
