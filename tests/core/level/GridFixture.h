#pragma once
// A fresh engine and data directory with the entity templates registered, the content singleton up
// (collectables read the catalogues and the save when they wake and unpack) and one entity grid.

#include "content/catalogue/CatalogueFixture.h"
#include "engine/scene/GameObject.h"
#include "game/content/catalogue/GameContentDistributor.h"
#include "game/core/level/EntitiesHandler.h"
#include "game/prefabs/EntityPrefabs.h"
#include "support/ContentBoot.h"

namespace leveltest {

class GridTest : public cataloguetest::CatalogueTest {
 protected:
  void SetUp() override {
    cataloguetest::CatalogueTest::SetUp();
    Main::Prefabs::RegisterEntityPrefabs();
    testsupport::CreateContentForBoot();
    grid = engine::GameObject::Create("Grid")->AddComponent<Main::LevelEditor::EntitiesHandler>();
  }
  Main::LevelEditor::EntitiesHandler* grid = nullptr;
};

}  // namespace leveltest
