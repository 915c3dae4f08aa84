/*
 * Exercises the grid that turns an EntityRepresentation into a placed object and records it under
 * every cell it covers. A typical test describes a piece with Rep, adds it, and reads it back
 * through cell lookups or the layer maps, whose sizes count cells and not objects. The template
 * has the last word on layer, and on size for kinds that cannot expand, so an entry may come back
 * different from what was asked. The failure cases check that a refused entry leaves both the maps
 * and the scene as they were. Objects are counted only after a frame has run, so that destroyed
 * ones are gone.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/LogCapture.h"
#include "core/level/GridFixture.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/Resources.h"
#include "game/core/level/LevelEditorUtils.h"
#include "game/entities/finish/FinishLine.h"
#include "game/entities/obstacles/SpikesGate.h"
#include "game/entities/runway/RunwayPieces.h"

using namespace Main::CoreModule;
using engine::Vector2Int;
using Main::LevelEditor::LevelEditorUtils;

namespace {

class EntitiesHandlerTest : public leveltest::GridTest {
 public:
  // Public and static because the parameter list of FailedAddTest calls it at namespace scope,
  // outside any fixture. The id comes first here, while EntityRepresentation takes position and
  // size before it.
  static EntityRepresentation Rep(int id, Vector2Int at, Vector2Int size, MapLayer layer = MapLayer::RunwayLayer,
                                  bool flipped = false, FlexDataList flex = {}) {
    return {at, size, id, layer, flipped, std::make_shared<FlexDataList>(std::move(flex))};
  }

 protected:
  // Counts objects, where the layer maps count cells: a 6 by 4 piece is 1 here and 24 there.
  size_t EntityCount() { return engine::FindObjectsOfType<Entity>().size(); }
};

TEST_F(EntitiesHandlerTest, FullWidthPieceCoversEveryCellOfItsFootprintInItsOwnLayer) {
  // Says surface, but the runway template's own layer wins.
  auto placed = grid->AddEntity(Rep(0, {-3, 10}, {6, 4}, MapLayer::SurfaceLayer));
  ASSERT_TRUE(placed) << placed.error;
  EXPECT_EQ(grid->RunwayLayerEntities().size(), 24u);
  EXPECT_TRUE(grid->SurfaceLayerEntities().empty());
  for (int x = -3; x <= 2; ++x)
    for (int y = 10; y <= 13; ++y) EXPECT_EQ(grid->GetEntityAtCell(MapLayer::RunwayLayer, {x, y}), placed.entity);
  // The nearest cells outside the footprint: the piece covers rows 10 to 13 and columns -3 to 2,
  // so row 14 and column 3 must be empty.
  EXPECT_EQ(grid->GetEntityAtCell(MapLayer::RunwayLayer, {-3, 14}), nullptr);
  EXPECT_EQ(grid->GetEntityAtCell(MapLayer::RunwayLayer, {3, 10}), nullptr);
  EXPECT_EQ(placed.entity->transform().position(), engine::Vector3(-3.0f, 0.0f, 10.0f));
  // The length of 4 becomes the z scale, while the width of 6 leaves the x scale at 1.
  EXPECT_EQ(placed.entity->transform().localScale(), engine::Vector3(1.0f, 1.0f, 4.0f));
}

TEST_F(EntitiesHandlerTest, OneRowOfAFullWidthPieceMeetsItOnce) {
  auto a = grid->AddEntity(Rep(0, {-3, 0}, {6, 2}));
  auto b = grid->AddEntity(Rep(0, {-3, 2}, {6, 1}));
  ASSERT_TRUE(a && b);
  std::vector<Vector2Int> row;
  for (int x = -3; x <= 2; ++x) row.push_back({x, 1});
  EXPECT_EQ(grid->GetEntitiesOccupyingCells(MapLayer::RunwayLayer, row), std::vector<Entity*>{a.entity});
  // Cells (0, 2) and (1, 2) both belong to b, (0, 0) belongs to a and (5, 5) is empty. The result
  // lists each piece once, in the order its first cell was met, and skips the empty cell: b, then
  // a.
  std::vector<Vector2Int> mixed{{0, 2}, {0, 0}, {1, 2}, {5, 5}};
  EXPECT_EQ(grid->GetEntitiesOccupyingCells(MapLayer::RunwayLayer, mixed), (std::vector<Entity*>{b.entity, a.entity}));
}

TEST_F(EntitiesHandlerTest, FlippedHalfLoadsTheFlippedTemplate) {
  auto left = grid->AddEntity(Rep(1, {-3, 0}, {3, 2}));
  auto right = grid->AddEntity(Rep(1, {0, 0}, {3, 2}, MapLayer::RunwayLayer, true));
  ASSERT_TRUE(left && right);
  EXPECT_EQ(right.entity->gameObject().name(), "runway-half-flipped");
  EXPECT_EQ(left.entity->gameObject().name(), "runway-half");
  EXPECT_TRUE(right.entity->IsFlipped());
  EXPECT_TRUE(right.entity->RightRailingsEnabled());
  EXPECT_EQ(grid->RunwayLayerEntities().size(), 12u);
}

TEST_F(EntitiesHandlerTest, NonExpandableKindKeepsItsTemplateSize) {
  engine::Resources::RegisterPrefab("Prefabs/Core/Entities/finish-line",
                                    [](engine::GameObject& root) { root.AddComponent<FinishLine>(); });
  // The entry asks for 3 by 3, but the piece takes one cell, and its representation reports the
  // size it really has and not the one requested.
  auto placed = grid->AddEntity(Rep(900, {-3, 40}, {3, 3}));
  ASSERT_TRUE(placed) << placed.error;
  EXPECT_EQ(placed.entity->GridSize(), Vector2Int(1, 1));
  EXPECT_EQ(grid->RunwayLayerEntities().size(), 1u);
  EXPECT_EQ(LevelEditorUtils::GetEntityRepresentation(*placed.entity).GridSize(), Vector2Int(1, 1));
}

TEST_F(EntitiesHandlerTest, RemovingFreesEveryFormerCell) {
  auto placed = grid->AddEntity(Rep(0, {-3, 0}, {6, 3}));
  ASSERT_TRUE(placed);
  EXPECT_TRUE(grid->RemoveEntity(MapLayer::RunwayLayer, {-3, 0}));
  for (int x = -3; x <= 2; ++x)
    for (int y = 0; y < 3; ++y) EXPECT_EQ(grid->GetEntityAtCell(MapLayer::RunwayLayer, {x, y}), nullptr);
  engine::Engine::RunFrame();
  EXPECT_EQ(EntityCount(), 0u);
}

TEST_F(EntitiesHandlerTest, RemovingThroughANonOriginCellFreesTheWholeFootprint) {
  ASSERT_TRUE(grid->AddEntity(Rep(0, {-3, 0}, {6, 3})));
  // Cell (1, 2) lies in the last row of a piece whose origin is (-3, 0), so the lookup has to go
  // from the cell to the piece and then clear all 18 cells.
  EXPECT_TRUE(grid->RemoveEntity(MapLayer::RunwayLayer, {1, 2}));
  EXPECT_TRUE(grid->RunwayLayerEntities().empty());
}

TEST_F(EntitiesHandlerTest, RemovingAnEmptyCellIsReportedAndChangesNothing) {
  ASSERT_TRUE(grid->AddEntity(Rep(0, {-3, 0}, {6, 1})));
  coretest::LogCapture log;
  EXPECT_FALSE(grid->RemoveEntity(MapLayer::RunwayLayer, {-3, 5}));
  // Cell (-3, 0) is taken, but in the runway layer; removal looks only in the layer it is given,
  // so this is the second error.
  EXPECT_FALSE(grid->RemoveEntity(MapLayer::SurfaceLayer, {-3, 0}));
  EXPECT_EQ(log.errors.size(), 2u);
  EXPECT_EQ(grid->RunwayLayerEntities().size(), 6u);
}

// One entry that AddEntity must refuse. errorPart is a fragment searched for in the message, so
// the rest of the wording may change freely.
struct FailedAdd {
  const char* name;
  EntityRepresentation rep;
  const char* errorPart;
  // A template the case takes away for its length.
  const char* missingTemplate = nullptr;
};

// Takes a registered template away and puts it back, so a kind can lack one whatever the tree registers.
class WithoutTemplate {
 public:
  explicit WithoutTemplate(const char* path) {
    if (path == nullptr) return;
    // The prefab is copied before it is unregistered, because the pointer refers to the registered
    // one. If nothing was registered under the path, saved_ stays empty and the destructor puts
    // nothing back.
    if (const engine::Prefab* p = engine::Resources::LoadPrefab(path)) saved_ = *p;
    engine::Resources::UnregisterPrefab(path);
  }
  ~WithoutTemplate() {
    if (saved_) engine::Resources::RegisterPrefab(saved_->path, saved_->build);
  }
  // A copy would register the template again when it went away, while the original was still meant
  // to hide it.
  WithoutTemplate(const WithoutTemplate&) = delete;
  WithoutTemplate& operator=(const WithoutTemplate&) = delete;

 private:
  std::optional<engine::Prefab> saved_;
};
// Names the case in test output instead of dumping its bytes.
void PrintTo(const FailedAdd& c, std::ostream* os) { *os << c.name; }

class FailedAddTest : public EntitiesHandlerTest, public ::testing::WithParamInterface<FailedAdd> {};

// Each failure leaves the earlier piece alone, registers nothing and leaves no object behind.
TEST_P(FailedAddTest, LeavesNothingHalfRegistered) {
  // Lets a spikes gate entry get as far as the check on its flex data instead of stopping at a
  // missing template.
  engine::Resources::RegisterPrefab("Prefabs/Core/Entities/spikes-gate",
                                    [](engine::GameObject& root) { root.AddComponent<SpikesGate>(); });
  ASSERT_TRUE(grid->AddEntity(Rep(0, {-3, 0}, {6, 2})));
  // Taken away only after the first piece is placed, and kept away until the end of the test.
  WithoutTemplate hidden(GetParam().missingTemplate);
  coretest::LogCapture log;
  auto result = grid->AddEntity(GetParam().rep);
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find(GetParam().errorPart), std::string::npos) << result.error;
  EXPECT_FALSE(log.errors.empty());
  // The 12 cells are those of the first piece, 6 by 2. The frame run below lets a half-built
  // object that was destroyed leave the scene before the count.
  EXPECT_EQ(grid->RunwayLayerEntities().size(), 12u);
  EXPECT_TRUE(grid->SurfaceLayerEntities().empty());
  engine::Engine::RunFrame();
  EXPECT_EQ(EntityCount(), 1u);
}

// The duplicate covers rows 1 and 2 while the first piece ends at row 1, so just part of it
// collides and row 2 must not stay registered. The other entries start at row 5, clear of that
// piece, so each fails for its own reason. An origin at 2147483647 would overflow an int once a
// width is added, and 20000 by 20000 would mean 400 million cells.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailedAddTest,
    ::testing::Values(
        FailedAdd{"DuplicateCell", EntitiesHandlerTest::Rep(1, {0, 1}, {3, 2}, MapLayer::RunwayLayer, true),
                  "already taken"},
        FailedAdd{"UnknownKind", EntitiesHandlerTest::Rep(5, {-3, 5}, {1, 1}), "not registered"},
        FailedAdd{"KindWithoutTemplate", EntitiesHandlerTest::Rep(806, {-3, 5}, {1, 1}), "no object template",
                  "Prefabs/Core/Entities/power-up-platform-trigger-receiver"},
        FailedAdd{"MissingFlippedTemplate", EntitiesHandlerTest::Rep(0, {-3, 5}, {6, 1}, MapLayer::RunwayLayer, true),
                  "runway-flipped"},
        FailedAdd{"ShortFlexData", EntitiesHandlerTest::Rep(640, {-3, 5}, {1, 1}), "flex data"},
        FailedAdd{"OriginAtTheIntegerMaximum", EntitiesHandlerTest::Rep(0, {2147483647, 5}, {6, 1}), "off the runway"},
        FailedAdd{"OriginBesideTheTrack", EntitiesHandlerTest::Rep(0, {3, 5}, {1, 1}), "off the runway"},
        FailedAdd{"PieceOf20000By20000", EntitiesHandlerTest::Rep(0, {-3, 5}, {20000, 20000}), "reaches past"},
        FailedAdd{"PieceWithoutLength", EntitiesHandlerTest::Rep(0, {-3, 5}, {6, 0}), "covers no cell"}),
    [](const auto& info) { return std::string(info.param.name); });

// The placed half covers columns -3 to -1 in rows 0 and 1. The case at (-1, 1) covers (-1, 1) and
// (0, 1), and the first of these is taken. Sizes of zero or less count as free because no cell is
// tested, so a true answer does not mean that AddEntity would accept the piece.
TEST_F(EntitiesHandlerTest, PositionAvailability) {
  ASSERT_TRUE(grid->AddEntity(Rep(1, {-3, 0}, {3, 2})));
  const auto& cells = grid->RunwayLayerEntities();
  struct Case {
    Vector2Int at, size;
    bool free;
  } cases[] = {
      {{0, 0}, {3, 2}, true},    // the other half
      {{-1, 1}, {2, 1}, false},  // overlaps the last cell
      {{-3, 2}, {6, 5}, true},   // just past the end
      {{-3, 0}, {0, 5}, true},   // zero width covers no cell
      {{-3, 0}, {-1, 1}, true},  // negative width too
  };
  for (const Case& c : cases)
    EXPECT_EQ(LevelEditorUtils::IsPositionAvailable(cells, c.at, c.size), c.free) << c.at.x << "," << c.at.y;
}

// The entry comes back equal because the template leaves its layer and size as written; a finish
// line asked for at 3 by 3 would not.
TEST_F(EntitiesHandlerTest, RepresentationOfAPlacedEntityRepeatsItsEntry) {
  auto rep = Rep(2, {-3, 7}, {6, 3}, MapLayer::RunwayLayer, true);
  auto placed = grid->AddEntity(rep);
  ASSERT_TRUE(placed);
  EXPECT_EQ(LevelEditorUtils::GetEntityRepresentation(*placed.entity), rep);
}

}  // namespace
