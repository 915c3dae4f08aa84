#pragma once
// A fresh data directory and engine per test, every catalogue and the content singleton forgotten,
// and a scratch asset folder for catalogues made up by the test (the shipped assets stay the root
// unless the test switches to the scratch one).

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"
#include "engine/services/ServicesFixture.h"
#include "game/content/catalogue/ContentArt.h"
#include "game/content/catalogue/DataDistributors.h"
#include "game/content/catalogue/GameContentDistributor.h"

namespace cataloguetest {

inline void ResetCatalogues() {
  using namespace Main::CoreModule;
  GlacettesDataDistributor::Reset();
  HandsDataDistributor::Reset();
  FruitsDataDistributor::Reset();
  OrnamentsDataDistributor::Reset();
  TextureBombsDataDistributor::Reset();
  ToppingsDataDistributor::Reset();
  GameContentDistributor::Reset();
}

class CatalogueTest : public servicestest::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    shippedRoot_ = engine::Resources::assetRoot();
    engine::Engine::Init();
    ResetCatalogues();
  }
  void TearDown() override {
    ResetCatalogues();
    engine::Engine::Shutdown();
    engine::Resources::SetAssetRoot(shippedRoot_);
    DataDirTest::TearDown();
  }

  /// Switches the asset root to a scratch folder inside the data directory.
  void UseScratchAssets() {
    std::filesystem::create_directories(scratch());
    engine::Resources::SetAssetRoot(scratch().string());
  }
  std::filesystem::path scratch() const { return dir() / "assets"; }
  /// Writes "<scratch>/<path>.json".
  void Asset(const std::string& path, const std::string& json) const {
    auto file = scratch() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    Write(file, json);
  }
  /// A treat file with art that exists.
  static std::string Treat(int id) {
    return R"({"iD": )" + std::to_string(id) +
           R"(, "uISprite": "glacette-classic-icon", "rewardOutlineSprite": "glacette-classic-outline",
               "rewardSprite": "glacette-classic-icon", "moldMesh": "glacette-classic-mold",
               "liquidMesh": "glacette-classic-liquid", "mesh": "glacette-classic"})";
  }
  static std::string Hand(int id) {
    return R"({"iD": )" + std::to_string(id) +
           R"(, "uISprite": "hand-classic-icon", "rewardOutlineSprite": "hand-classic-outline",
               "rewardSprite": "hand-classic-icon", "prefab": "Prefabs/Core/Hands/classic"})";
  }
  static std::string FruitFile(const std::string& fruit) {
    return R"({"fruit": ")" + fruit + R"(", "fruitName": "x", "fruitMap": "fruit-kiwi"})";
  }

  /// How many error lines mention text.
  int ErrorsMentioning(const std::string& text) const {
    int n = 0;
    for (const auto& line : log_)
      if (line.level == engine::Log::Level::Error && line.text.find(text) != std::string::npos) ++n;
    return n;
  }

 private:
  std::string shippedRoot_;
};

}  // namespace cataloguetest
