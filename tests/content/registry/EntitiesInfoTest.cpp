/*
 * Checks the table that ties entity classes to numeric ids and prefab paths. A class is looked up
 * through GetID and an id through GetPrefabPath; either gives an empty result and logs an error
 * when no row matches. The last test walks all the rows to keep ids and types unique.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/LogCapture.h"
#include "game/content/registry/EntitiesInfo.h"
#include "game/entities/collectables/StackableEntities.h"
#include "game/entities/obstacles/Obstacles.h"
#include "game/entities/stations/Dispensers.h"
#include "game/entities/stations/FinishingStations.h"

using namespace Main::CoreModule;

namespace {

TEST(EntitiesInfo, ExactClassesHaveTheirOwnIds) {
  EXPECT_EQ(EntitiesInfo::GetID<FreezerHalf>(), 501);
  EXPECT_EQ(EntitiesInfo::GetID<FreezerWhole>(), 500);
  EXPECT_EQ(EntitiesInfo::GetID<ChocolateIceCreamDispenser>(), 102);
  EXPECT_EQ(EntitiesInfo::GetID<IceCreamDispenser>(), 101);
  EXPECT_EQ(EntitiesInfo::GetID<CustomCollectableMold>(), 201);
  EXPECT_EQ(EntitiesInfo::GetID<AlternatingFlamethrowers>(), 661);
  EXPECT_EQ(*EntitiesInfo::GetPrefabPath(206), "Prefabs/Core/Entities/flex-icecream-cone");
  EXPECT_EQ(*EntitiesInfo::GetPrefabPath(102), "Prefabs/Core/Entities/ice-cream-chocolate-dispenser");
}

// Lookup goes by exact class, so Freezer finds nothing although FreezerHalf and FreezerWhole have
// rows. Five failed lookups must log five errors.
TEST(EntitiesInfo, LookupsWithoutARowFailAndSayWhy) {
  coretest::LogCapture log;
  EXPECT_FALSE(EntitiesInfo::GetID<Freezer>());
  EXPECT_FALSE(EntitiesInfo::GetID<StackableEntity>());
  EXPECT_FALSE(EntitiesInfo::GetID<Entity>());
  EXPECT_EQ(EntitiesInfo::GetPrefabPath(5), nullptr);
  EXPECT_EQ(EntitiesInfo::GetPrefabPath(460), nullptr);
  EXPECT_EQ(log.errors.size(), 5u);
}

TEST(EntitiesInfo, RowsAreUniqueAndUnderTheEntitiesFolder) {
  std::set<int32_t> ids;
  std::set<std::type_index> types;
  for (const auto& row : EntitiesInfo::Rows()) {
    // insert reports false for a value already present, so a repeated id fails on its own row.
    EXPECT_TRUE(ids.insert(row.ID()).second) << row.ID();
    EXPECT_TRUE(types.insert(row.Type()).second) << row.ID();
    EXPECT_TRUE(row.PrefabPath().starts_with("Prefabs/Core/Entities/")) << row.ID();
    EXPECT_EQ(EntitiesInfo::GetID(row.Type()), row.ID());
  }
  // The row count is fixed here, so adding or removing an entity means changing this number too.
  EXPECT_EQ(ids.size(), 45u);
}

}  // namespace
