// The level mapper: which level a scene plays, its unpacking onto the grid at the start step, the
// write-back after editor commands, the makers' play override and levels with broken entries.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/catalogue/CatalogueFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/services/ServicesFixture.h"
#include "game/content/distribution/LevelsDistributor.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/app/AppController.h"
#include "game/core/editor/EditorAction.h"
#include "game/core/level/EntitiesHandler.h"
#include "game/core/level/LevelEditorUtils.h"
#include "game/core/level/LevelMapper.h"
#include "game/prefabs/EntityPrefabs.h"
#include "game/services/RemoteConfigsTracker.h"
#include "support/ContentBoot.h"

namespace {

using engine::Vector2Int;
using Main::CoreModule::AppController;
using Main::CoreModule::EntityRepresentation;
using Main::CoreModule::FlexDataList;
using Main::CoreModule::Level;
using Main::CoreModule::LevelMapper;
using Main::CoreModule::LevelReference;
using Main::CoreModule::LevelsDistribution;
using Main::CoreModule::LevelsDistributor;
using Main::CoreModule::LevelType;
using Main::CoreModule::MapEntry;
using Main::CoreModule::MapLayer;
using Main::CoreModule::PlayerInfo;
using Main::CoreModule::RemoteConfigsTracker;
using Main::LevelEditor::EditorAction;
using Main::LevelEditor::EntitiesHandler;
using Main::LevelEditor::LevelEditorUtils;

// Runs a real level mapper on a real entity grid, with levels handed to it by a distributor filled
// in the test. The mapper picks its level while it is being added to the scene, so the
// distributor, counters, level type and override have to be set before Mapper() is called. The
// grid is filled only when the next frame runs. The fixture listens to the mapper's two events and
// records when they fire, and GridMap turns the grid back into map entries, so that grid and level
// can be compared directly after unpacking or after a write-back.
std::shared_ptr<Level> NamedLevel(std::string name) {
  auto level = std::make_shared<Level>();
  level->name = std::move(name);
  return level;
}

// The piece covers size.x times size.y cells, so the {6, 2} pieces used below take 12 cells each.
// The cell counts in the tests rest on this.
EntityRepresentation Piece(Vector2Int at, Vector2Int size, int id = 0) {
  return {at, size, id, MapLayer::RunwayLayer, false, std::make_shared<FlexDataList>()};
}

// A command whose grid change is given by the test.
class TestAction : public EditorAction {
 public:
  TestAction(std::function<void()> redo, std::function<void()> undo) : redo_(std::move(redo)), undo_(std::move(undo)) {}

 protected:
  // Tests call the public Redo and Undo of the base class, which lead here. The mapper learns of a
  // command through that base class, so these hooks need only change the grid.
  void RedoAction() override { redo_(); }
  void UndoAction() override { undo_(); }

 private:
  std::function<void()> redo_, undo_;
};

// Runs a step late in the frame, after every Update, as the editor's own input would at worst.
class LateStep : public engine::Behaviour {
 public:
  std::function<void()> step;
  void LateUpdate() override {
    // The step is taken out before it runs, so it runs once, and it may assign a new one to `step`
    // without destroying the function being executed. An empty step does nothing.
    if (auto s = std::exchange(step, {})) s();
  }
};

// Each test starts from a fresh engine with the entity prefabs and catalogues in place and a grid
// waiting. Level type, distribution and play override are static and would carry over into the
// next test, so they are reset both before and after.
class LevelMapperTest : public servicestest::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    engine::Engine::Init();
    Main::Prefabs::RegisterEntityPrefabs();
    cataloguetest::ResetCatalogues();
    testsupport::CreateContentForBoot();  // collectables read the catalogues
    AppController::SetLoadedLevelType(LevelType::LevelStandard);
    RemoteConfigsTracker::LevelsDistribution = 0;
    LevelMapper::SetPlayOverride("");
    LevelMapper::LevelUnpacked.Add(this, [this] {
      ++unpacked;
      // Counted inside the handler, because a count taken after the frame could not tell whether
      // the pieces stood before the announcement or came after it.
      runwayCellsAtUnpack = grid->RunwayLayerEntities().size();
    });
    LevelMapper::LevelPacked.Add(this, [this] { packedFrames.push_back(engine::Time::frameCount()); });
    grid = engine::GameObject::Create("Grid")->AddComponent<EntitiesHandler>();
  }
  void TearDown() override {
    // The events are static and outlive this fixture, and the handlers capture `this`; left in
    // place, they would be called on a destroyed object in a later test.
    LevelMapper::LevelUnpacked.Remove(this);
    LevelMapper::LevelPacked.Remove(this);
    LevelMapper::SetPlayOverride("");
    AppController::SetLoadedLevelType(LevelType::LevelStandard);
    RemoteConfigsTracker::LevelsDistribution = 0;
    engine::Engine::Shutdown();
    cataloguetest::ResetCatalogues();
    DataDirTest::TearDown();
  }

  /// A distributor whose one bucket starts with these levels; its own lists are never loaded.
  LevelsDistributor* Distributor(std::vector<LevelReference> onboarding,
                                 std::vector<LevelReference> cycling = {NamedLevel("cycling")},
                                 std::vector<LevelReference> vip = {NamedLevel("vip")}) {
    auto* d = engine::GameObject::Create("LevelsDistributor")->AddComponent<LevelsDistributor>();
    auto bucket = std::make_shared<LevelsDistribution>();
    bucket->onboardingLevels = std::move(onboarding);
    bucket->cyclingLevels = std::move(cycling);
    d->levelsDistributions = {bucket};
    d->vipLevels = std::move(vip);
    return d;
  }
  /// The shipped first level, as a private copy the write-back may change.
  static std::shared_ptr<Level> FirstLevel() {
    auto shipped = Main::CoreModule::LoadLevel("level-001");
    // Null when the shipped level cannot be loaded, so callers check the result with ASSERT_TRUE
    // before using it.
    return shipped ? std::make_shared<Level>(*shipped) : nullptr;
  }
  LevelMapper* Mapper() { return engine::GameObject::Create("LevelMapper")->AddComponent<LevelMapper>(); }
  std::vector<MapEntry> GridMap(MapLayer layer) const {
    // Gives one entry for each occupied cell, not one for each piece, in the grid's own order.
    // Comparing vectors is sensitive to order, so a match with a level's map also proves that the
    // order is the same.
    std::vector<MapEntry> out;
    for (const auto& [cell, entity] : grid->Entities(layer))
      out.emplace_back(cell, LevelEditorUtils::GetEntityRepresentation(*entity.get()));
    return out;
  }

  size_t ErrorCount() const {
    return static_cast<size_t>(
        std::count_if(log_.begin(), log_.end(), [](const auto& l) { return l.level == engine::Log::Level::Error; }));
  }
  bool LogContains(const std::string& text) const {
    return std::any_of(log_.begin(), log_.end(), [&](const auto& l) { return l.text.find(text) != std::string::npos; });
  }

  EntitiesHandler* grid = nullptr;
  int unpacked = 0;
  size_t runwayCellsAtUnpack = 0;
  // Holds the frame number of each LevelPacked call. One rewrite adds two entries, as the runway
  // and surface maps are announced separately.
  std::vector<int> packedFrames;
};

TEST_F(LevelMapperTest, ChoosesTheLevelOfTheLoadedTypeFromItsCounter) {
  struct Case {
    LevelType type;
    int levelReached, goldenReached, distribution;
    std::string level;
    int index;
  };
  // The index is the counter less one, taken from levelReached for standard levels and
  // goldenReached for VIP ones. INT32_MAX gives index 2147483646: less one onboarding level that
  // is odd, hence the second of two cycling levels, while for VIP it divides by three and gives
  // vip-0. INT32_MIN must end at index 0, as subtracting one from it would overflow.
  const Case cases[] = {
      {LevelType::LevelStandard, 1, 5, 0, "b0-onboarding", 0},
      {LevelType::LevelStandard, 3, 1, 0, "b0-cycling-1", 2},  // past onboarding: (2 - 1) % 2 of the cycle
      {LevelType::LevelStandard, 2, 1, 1, "b1-cycling", 1},
      {LevelType::LevelStandard, 1, 1, 7, "b1-onboarding", 0},  // bucket beyond the list: the last one
      {LevelType::LevelVIP, 9, 3, 0, "vip-2", 2},
      {LevelType::LevelVIP, 2, 1, 1, "vip-0", 0},
      // Counters at the ends of the integer range, as a damaged save may hold them.
      {LevelType::LevelStandard, INT32_MIN, 1, 0, "b0-onboarding", 0},
      {LevelType::LevelStandard, INT32_MAX, 1, 0, "b0-cycling-1", INT32_MAX - 1},
      {LevelType::LevelVIP, 1, INT32_MIN, 0, "vip-0", 0},
      {LevelType::LevelVIP, 1, INT32_MAX, 0, "vip-0", INT32_MAX - 1},
  };
  auto* d = Distributor({NamedLevel("b0-onboarding")}, {NamedLevel("b0-cycling-0"), NamedLevel("b0-cycling-1")},
                        {NamedLevel("vip-0"), NamedLevel("vip-1"), NamedLevel("vip-2")});
  auto b1 = std::make_shared<LevelsDistribution>();
  b1->onboardingLevels = {NamedLevel("b1-onboarding")};
  b1->cyclingLevels = {NamedLevel("b1-cycling")};
  // The distributor may still be extended here, since no mapper exists yet; each mapper made in
  // the loop finds both buckets.
  d->levelsDistributions.push_back(b1);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    AppController::SetLoadedLevelType(c.type);
    PlayerInfo::SetLevelReached(c.levelReached);
    PlayerInfo::SetGoldenLevelReached(c.goldenReached);
    RemoteConfigsTracker::LevelsDistribution = c.distribution;
    LevelMapper* mapper = Mapper();
    EXPECT_EQ(LevelMapper::Instance, mapper);
    EXPECT_EQ(mapper->LevelType(), c.type);
    EXPECT_EQ(mapper->LevelIndex(), c.index);
    // The mapper reports the configured number unchanged: with 7 it returns 7, although the level
    // comes from bucket 1, the last one.
    EXPECT_EQ(mapper->LevelsDistribution(), c.distribution);
    EXPECT_EQ(mapper->LevelFileName(), c.level);
    engine::Object::Destroy(&mapper->gameObject());
    // The mapper has to be gone before the next case makes its own, and the frame carries out the
    // destruction.
    engine::Engine::RunFrame();
    EXPECT_EQ(LevelMapper::Instance, nullptr);
  }
}

TEST_F(LevelMapperTest, UnpacksTheShippedLevelAtTheStartStepThenAnnouncesItOnce) {
  auto level = FirstLevel();
  ASSERT_TRUE(level);
  Distributor({level});
  LevelMapper* mapper = Mapper();
  EXPECT_EQ(mapper->Level(), level);
  EXPECT_TRUE(grid->RunwayLayerEntities().empty()) << "nothing is built before the start step";

  // One frame would be enough to unpack; the further two would reveal a second announcement or an
  // unwanted write-back.
  engine::Engine::RunFrames(3);
  EXPECT_EQ(unpacked, 1);
  // The sizes can be compared because the level's map, like the grid, has an entry for every
  // covered cell.
  EXPECT_EQ(runwayCellsAtUnpack, level->RunwayLevelMap.size()) << "every piece stands when it is announced";
  EXPECT_EQ(GridMap(MapLayer::RunwayLayer), level->RunwayLevelMap);
  EXPECT_EQ(GridMap(MapLayer::SurfaceLayer), level->SurfaceLevelMap);
  EXPECT_TRUE(packedFrames.empty()) << "playing a level never writes it back";
}

TEST_F(LevelMapperTest, EditorCommandsInOneFrameGiveOneRewriteLateInThatFrame) {
  auto level = FirstLevel();
  ASSERT_TRUE(level);
  Distributor({level});
  Mapper();
  engine::Engine::RunFrame();
  ASSERT_EQ(unpacked, 1);

  // Kept as a copy, because the write-back replaces the map this entry comes from, and undoing the
  // removal at the end still needs the piece.
  const EntityRepresentation first = level->RunwayLevelMap.front().EntityRepresentation();
  const EntityRepresentation added = Piece({-3, 200}, {6, 2});
  TestAction remove([&] { grid->RemoveEntity(MapLayer::RunwayLayer, first.GridPosition()); },
                    [&] { grid->AddEntity(first); });
  TestAction add([&] { grid->AddEntity(added); },
                 [&] { grid->RemoveEntity(MapLayer::RunwayLayer, added.GridPosition()); });
  auto* late = engine::GameObject::Create("Editor")->AddComponent<LateStep>();
  int editFrame = -1;
  // Both commands run in LateUpdate of the same frame, which leaves the mapper only the rest of
  // that frame to write back. The frame number is taken inside the step so that it belongs to the
  // frame of the edit.
  late->step = [&] {
    editFrame = engine::Time::frameCount();
    remove.Redo();
    add.Redo();
    EXPECT_TRUE(packedFrames.empty()) << "the maps wait for the end of the frame";
  };
  const size_t cellsBefore = level->RunwayLevelMap.size();
  engine::Engine::RunFrame();
  // A rewrite for each command would give four entries here, and a rewrite put off to the next
  // frame would give none yet.
  EXPECT_EQ(packedFrames, (std::vector<int>{editFrame, editFrame})) << "runway, then surface, once";
  EXPECT_EQ(level->RunwayLevelMap, GridMap(MapLayer::RunwayLayer));
  // The level's first piece takes 24 cells with it and the added 6 by 2 piece brings 12. This
  // holds only while the cells from {-3, 200} are free in the shipped level, otherwise the piece
  // could not be placed.
  EXPECT_EQ(level->RunwayLevelMap.size(), cellsBefore - 24 + 12);
  EXPECT_EQ(level->SurfaceLevelMap, GridMap(MapLayer::SurfaceLayer));

  engine::Engine::RunFrame();
  EXPECT_EQ(packedFrames.size(), 2u) << "no command, no rewrite";

  // The step has to be set again, as the earlier one was used up when it ran. Undoing the addition
  // takes its 12 cells away and leaves only the removal in effect.
  late->step = [&] { add.Undo(); };
  engine::Engine::RunFrame();
  EXPECT_EQ(packedFrames.size(), 4u) << "an undo is written back too";
  EXPECT_EQ(level->RunwayLevelMap.size(), cellsBefore - 24);

  engine::Object::Destroy(late);
  LevelMapper::Instance->SetEnabled(false);
  // Called directly between frames while the mapper is disabled. The grid changes, but the frame
  // that follows must not write it back.
  remove.Undo();
  engine::Engine::RunFrame();
  EXPECT_EQ(packedFrames.size(), 4u) << "a disabled mapper does not listen";
}

TEST_F(LevelMapperTest, PlayOverrideReplacesTheStandardLevelOnly) {
  auto shipped = FirstLevel();
  ASSERT_TRUE(shipped);
  Write(file("my-run.json"), Main::CoreModule::LevelToText(*shipped));
  // The closing brace is missing, so the file exists but does not parse. That is a different
  // failure from the path that does not exist.
  Write(file("broken.json"), "{\"StartingGlacetteType\": 0");
  struct Case {
    LevelType type;
    std::string path;
    std::string level;
    size_t runwayCells;
    bool logged;
  };
  // The override's level is named after its file, my-run. A VIP run ignores the same valid path, a
  // broken or missing file falls back to the chosen level with an error, and an empty path means
  // no override and logs nothing.
  const Case cases[] = {
      {LevelType::LevelStandard, file("my-run.json").string(), "my-run", shipped->RunwayLevelMap.size(), false},
      {LevelType::LevelVIP, file("my-run.json").string(), "vip", 0, false},
      {LevelType::LevelStandard, file("broken.json").string(), "chosen", 0, true},
      {LevelType::LevelStandard, file("missing.json").string(), "chosen", 0, true},
      {LevelType::LevelStandard, "", "chosen", 0, false},
  };
  Distributor({NamedLevel("chosen")});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " as " + std::to_string(static_cast<int>(c.type)));
    // The log keeps growing over the cases, so only the errors added by this one are compared.
    const size_t errorsBefore = ErrorCount();
    AppController::SetLoadedLevelType(c.type);
    LevelMapper::SetPlayOverride(c.path);
    LevelMapper* mapper = Mapper();
    engine::Engine::RunFrame();
    EXPECT_EQ(mapper->LevelFileName(), c.level);
    EXPECT_EQ(grid->RunwayLayerEntities().size(), c.runwayCells);
    EXPECT_EQ(ErrorCount() > errorsBefore, c.logged);
    // The grid is shared by all cases and must be empty before the next. The loop goes over a
    // copy, since RemoveEntity changes the container being read, and it acts only at a piece's own
    // position, because one removal clears all the cells of that piece.
    for (const auto& [cell, entity] :
         std::vector(grid->RunwayLayerEntities().begin(), grid->RunwayLayerEntities().end()))
      if (entity && entity->GridPosition() == cell) grid->RemoveEntity(MapLayer::RunwayLayer, cell);
    engine::Object::Destroy(&mapper->gameObject());
    engine::Engine::RunFrame();
  }
}

TEST_F(LevelMapperTest, BrokenEntriesAreReportedAndTheRestOfTheLevelStillStands) {
  auto level = NamedLevel("broken-entries");
  const EntityRepresentation good = Piece({-3, 0}, {6, 2});
  // Entries are reported by their index in this list, counted from 0. Index 2 has an unknown id;
  // index 3 would cover rows 1 and 2, and row 1 already belongs to the first piece. Index 4 starts
  // at row 4, clear of both, and shows that unpacking goes on after a failure.
  level->RunwayLevelMap = {
      MapEntry({-3, 0}, good),
      MapEntry({-2, 0}, good),                          // a covered cell: skipped, not an error
      MapEntry({-3, 2}, Piece({-3, 2}, {6, 2}, 9999)),  // no such kind
      MapEntry({-3, 1}, Piece({-3, 1}, {6, 2})),        // overlaps the first piece
      MapEntry({-3, 4}, Piece({-3, 4}, {6, 2})),
  };
  Distributor({level});
  Mapper();
  engine::Engine::RunFrame();

  EXPECT_EQ(unpacked, 1);
  // Two pieces of 6 by 2 make 24 cells; anything left behind by a refused entry would raise the
  // count.
  EXPECT_EQ(grid->RunwayLayerEntities().size(), 24u) << "both good pieces stand";
  EXPECT_NE(grid->GetEntityAtCell(MapLayer::RunwayLayer, {-3, 4}), nullptr);
  EXPECT_TRUE(LogContains("broken-entries: runway map entry 2"));
  EXPECT_TRUE(LogContains("broken-entries: runway map entry 3"));
  EXPECT_FALSE(LogContains("entry 1 "));
}

TEST_F(LevelMapperTest, WithoutALevelTheSceneStillGoesOn) {
  LevelMapper* mapper = Mapper();  // no distributor at all
  engine::Engine::RunFrame();
  EXPECT_EQ(mapper->Level(), nullptr);
  EXPECT_EQ(mapper->LevelFileName(), "");
  // The unpacked event fires even with nothing to unpack, so listeners that wait for it are not
  // held up.
  EXPECT_EQ(unpacked, 1);
  EXPECT_TRUE(LogContains("no levels distributor"));

  // Changes nothing on the grid, so that only the command's notification reaches the mapper.
  struct Command : EditorAction {
    void RedoAction() override {}
    void UndoAction() override {}
  } command;
  command.Redo();
  engine::Engine::RunFrame();
  EXPECT_TRUE(packedFrames.empty());
  // The fixture did create a grid, so here it is the missing level that stops the rewrite, and the
  // mapper says so instead of announcing a packed map.
  EXPECT_TRUE(LogContains("no level or no entity grid"));
}

}  // namespace
