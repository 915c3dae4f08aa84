// Mutations of the shipped levels, each read as a maker's level file is and, when it reads, built on
// the grid as the level mapper builds it. Either step may refuse or leave entries out; neither may
// crash, hang or throw. GLACETTE_FUZZ_ITERATIONS=200000 ctest -R LevelFuzz runs it for longer.

// The JSON library first, so its known GCC 12 false alarm stays silenced in the headers it pulls in.
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/level/GridFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/content/levels/Level.h"
#include "support/Mutations.h"

namespace {

using namespace Main::CoreModule;

// About two seconds either way: the sanitizer build runs several times slower.
#ifdef __SANITIZE_ADDRESS__
constexpr size_t kDefaultIterations = 1500;
#else
constexpr size_t kDefaultIterations = 6000;
#endif

class LevelFuzzTest : public leveltest::GridTest {
 protected:
  void TearDown() override {
    engine::Log::SetEcho(true);
    GridTest::TearDown();
  }

  struct Seeds {
    std::vector<std::string> whole, cut;
  };
  // Each shipped level whole, and cut to its first few entries per map: a short text parses in a
  // fraction of the time, so most of the run goes to mutations that still read and reach the grid.
  static Seeds ShippedSeeds() {
    Seeds seeds;
    for (const std::string& path : engine::Resources::ListAssets("Levels", ".json")) {
      nlohmann::json level = nlohmann::json::parse(Read(engine::Resources::assetRoot() + "/" + path + ".json"));
      seeds.whole.push_back(level.dump());
      for (const char* map : {"RunwayLevelMap", "SurfaceLevelMap"})
        if (level[map].size() > 12) level[map].erase(level[map].begin() + 12, level[map].end());
      seeds.cut.push_back(level.dump());
    }
    return seeds;
  }

  // Builds the origin entries on a fresh grid, then takes everything down again.
  void Build(const Level& level) {
    grid = engine::GameObject::Create("Grid")->AddComponent<Main::LevelEditor::EntitiesHandler>();
    for (const auto* map : {&level.RunwayLevelMap, &level.SurfaceLevelMap})
      for (const MapEntry& entry : *map)
        if (entry.IsOrigin()) grid->AddEntity(entry.EntityRepresentation());
    std::set<Entity*> placed;
    for (MapLayer layer : {MapLayer::RunwayLayer, MapLayer::SurfaceLayer})
      for (const auto& [cell, entity] : grid->Entities(layer))
        if (entity) placed.insert(entity.get());
    for (Entity* entity : placed) engine::Object::DestroyImmediate(&entity->gameObject());
    engine::Object::DestroyImmediate(&grid->gameObject());
    engine::Engine::RunFrame();  // the staging holders go at the end of a frame
  }
};

TEST_F(LevelFuzzTest, MutatedLevelsAreRefusedOrBuiltNeverCrashed) {
  const Seeds seeds = ShippedSeeds();
  ASSERT_FALSE(seeds.whole.empty());
  engine::Log::Write(engine::Log::Level::Info, "Level fuzz: refusals from here on are expected and not echoed.");
  engine::Log::SetEcho(false);
  testsupport::Mutator mutator(13);
  const size_t iterations = testsupport::FuzzIterations(kDefaultIterations);
  size_t built = 0;
  for (size_t i = 0; i < iterations; ++i) {
    const bool whole = i % 8 == 0;
    const std::vector<std::string>& pool = whole ? seeds.whole : seeds.cut;
    const std::string text = mutator.Mutate(pool[(whole ? i / 8 : i) % pool.size()], pool);
    std::string error;
    std::shared_ptr<Level> level;
    ASSERT_NO_THROW(level = LevelFromText(text, error)) << "input " << i;
    if (level) {
      ASSERT_NO_THROW(Build(*level)) << "input " << i;
      ++built;
    }
    log_.clear();
  }
  EXPECT_GT(built, 0u) << "no mutation read as a level, so the grid was never tried";
}

}  // namespace
