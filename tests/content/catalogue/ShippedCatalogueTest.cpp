// The catalogues the game ships: complete, numbered in path order, with all their art and templates.

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <set>

#include "content/catalogue/CatalogueFixture.h"
#include "engine/scene/GameObject.h"
#include "game/content/save/PlayerInfo.h"
#include "game/prefabs/HandPrefabs.h"

using namespace Main::CoreModule;

namespace {

using cataloguetest::CatalogueTest;
using ShippedCatalogueTest = CatalogueTest;

// Keys of every file in the folder in path order; a file that does not decode fails the test.
template <class Asset, class KeyOf>
std::vector<int32_t> KeysInPathOrder(std::string_view folder, KeyOf keyOf) {
  // Keys are collected in the order LoadAll returns the files, and nothing here sorts them, so the
  // caller can check that order.
  std::vector<int32_t> keys;
  for (const auto& result : engine::Resources::LoadAll<Asset>(folder)) {
    EXPECT_TRUE(result) << result.error;
    // A result that did not load has already failed the expectation above and has no asset to read
    // a key from, so it is left out. The list then comes back shorter than the folder, which the
    // caller's numbering or count checks may report as well.
    if (result) keys.push_back(static_cast<int32_t>(keyOf(*result)));
  }
  return keys;
}

// Each folder is loaded directly and then compared with what its catalogue reports. One comparison
// against 0, 1, 2 and so on covers gaps, duplicates and order at once: keys 0, 2, 1 have the right
// count but still differ from 0, 1, 2.
TEST_F(ShippedCatalogueTest, EveryFolderRunsFromZeroWithoutGapsInPathOrder) {
  struct Case {
    const char* folder;
    int32_t expected;  // the enumeration's size, or the least count for treats and hands
    bool exact;
    // The asset type differs from row to row, so the typed loading is wrapped in a function of one
    // common signature that the loop can call.
    std::function<std::vector<int32_t>()> keys;
    std::function<int32_t()> catalogueCount;
  } cases[] = {
      {"Glacettes", 13, false,
       [] { return KeysInPathOrder<GlacetteData>("Glacettes", [](auto& d) { return d.ID(); }); },
       GlacettesDataDistributor::GlacettesCount},
      {"Hands", 9, false, [] { return KeysInPathOrder<HandData>("Hands", [](auto& d) { return d.ID(); }); },
       HandsDataDistributor::HandsCount},
      {"Fruits", ContentKeyCount<Fruit>, true,
       [] { return KeysInPathOrder<FruitData>("Fruits", [](auto& d) { return d.Fruit(); }); },
       FruitsDataDistributor::Count},
      {"Ornaments", ContentKeyCount<Ornament>, true,
       [] { return KeysInPathOrder<OrnamentData>("Ornaments", [](auto& d) { return d.Ornament(); }); },
       OrnamentsDataDistributor::Count},
      {"TextureBombs", ContentKeyCount<TextureBomb>, true,
       [] { return KeysInPathOrder<TextureBombData>("TextureBombs", [](auto& d) { return d.TextureBomb(); }); },
       TextureBombsDataDistributor::Count},
      {"Toppings", ContentKeyCount<Topping>, true,
       [] { return KeysInPathOrder<ToppingData>("Toppings", [](auto& d) { return d.Topping(); }); },
       ToppingsDataDistributor::Count},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.folder);
    std::vector<int32_t> keys = c.keys();
    // Sized from the keys found, not from the expected count, so a wrong count does not also show
    // up as a numbering failure. An empty folder passes this comparison and is caught by the count
    // checks below.
    std::vector<int32_t> expected(keys.size());
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(keys, expected);
    // Folders keyed by an enumeration must match it exactly, as an extra asset would have no
    // enumerator. Treats and hands are keyed by plain numbers and may grow past 13 and 9 without a
    // change here.
    if (c.exact) EXPECT_EQ(static_cast<int32_t>(keys.size()), c.expected);
    else EXPECT_GE(static_cast<int32_t>(keys.size()), c.expected);
    // The catalogue's own count must agree with the direct load, so an entry the catalogue dropped
    // or added shows as a difference.
    EXPECT_EQ(c.catalogueCount(), static_cast<int32_t>(keys.size()));
  }
  EXPECT_FALSE(Logged(engine::Log::Level::Error));
  EXPECT_FALSE(Logged(engine::Log::Level::Warning));
}

// Enumerators are made by casting 0 up to the key count, which relies on each enumeration running
// from zero without gaps.
TEST_F(ShippedCatalogueTest, EveryContentKeyHasItsOwnEntry) {
  for (int32_t i = 0; i < ContentKeyCount<Fruit>; ++i) {
    const FruitData* d = FruitsDataDistributor::GetFruitData(static_cast<Fruit>(i));
    // A missing entry ends the test here, because the lines below read through the pointer.
    ASSERT_NE(d, nullptr) << i;
    // The entry must carry the key it was asked for; a lookup going only by position could
    // otherwise answer with a neighbour.
    EXPECT_EQ(d->Fruit(), static_cast<Fruit>(i));
    EXPECT_FALSE(d->FruitName().empty());
    EXPECT_NE(d->FruitMap(), nullptr);
  }
  for (int32_t i = 0; i < ContentKeyCount<TextureBomb>; ++i) {
    const TextureBombData* d = TextureBombsDataDistributor::GetTextureBombData(static_cast<TextureBomb>(i));
    ASSERT_NE(d, nullptr) << i;
    EXPECT_EQ(d->TextureBomb(), static_cast<TextureBomb>(i));
    EXPECT_NE(d->Texture(), nullptr);
    EXPECT_GT(d->Scale(), 0.0f);
  }
  for (int32_t i = 0; i < ContentKeyCount<Topping>; ++i) {
    const ToppingData* d = ToppingsDataDistributor::GetToppingData(static_cast<Topping>(i));
    ASSERT_NE(d, nullptr) << i;
    EXPECT_EQ(d->Topping(), static_cast<Topping>(i));
    EXPECT_NE(d->Mesh(), nullptr);
    EXPECT_NE(d->Material(), nullptr);
    EXPECT_GT(d->GlacetteParticlesCount(), 0);
  }
  // Ornament templates are registered before the loop because each entry is then asked for the
  // prefab behind its path.
  Main::Prefabs::RegisterOrnamentPrefabs();
  for (int32_t i = 0; i < ContentKeyCount<Ornament>; ++i) {
    const OrnamentData* d = OrnamentsDataDistributor::GetOrnamentData(static_cast<Ornament>(i));
    ASSERT_NE(d, nullptr) << i;
    EXPECT_EQ(d->Ornament(), static_cast<Ornament>(i));
    EXPECT_NE(d->Prefab(), nullptr) << d->PrefabPath();
  }
  EXPECT_FALSE(Logged(engine::Log::Level::Error));
}

// Treats and hands have no enumeration to walk, so the loops run over the ids the catalogues
// themselves list.
TEST_F(ShippedCatalogueTest, TreatsAndHandsCarryTheirArtAndTemplates) {
  Main::Prefabs::RegisterHandPrefabs();
  for (int32_t id : GlacettesDataDistributor::IDs()) {
    SCOPED_TRACE(id);
    const GlacetteData* d = GlacettesDataDistributor::GetGlacetteData(id);
    ASSERT_NE(d, nullptr);
    // Looping over addresses checks each sprite where it is held, without copying it.
    for (const auto* sprite : {&d->UISprite(), &d->RewardOutlineSprite(), &d->RewardSprite()})
      EXPECT_NE(*sprite, nullptr);
    for (const auto* mesh : {&d->MoldMesh(), &d->LiquidMesh(), &d->GlacetteMesh()}) {
      ASSERT_NE(*mesh, nullptr);
      // A mesh can load and still hold nothing to draw, so its vertices are counted too.
      EXPECT_GT((*mesh)->vertexCount(), 0);
    }
    EXPECT_FALSE(d->DisplayColors().empty());
  }
  // Pointers are compared, so the default must be the very entry stored under id 0 and not an
  // equal copy.
  EXPECT_EQ(GlacettesDataDistributor::DefaultGlacette(), GlacettesDataDistributor::GetGlacetteData(0));
  // Treat 0 sets no display colours of its own.
  EXPECT_EQ(GlacettesDataDistributor::DefaultGlacette()->DisplayColors(),
            std::vector<engine::Color>{engine::Color::white});

  for (int32_t id : HandsDataDistributor::IDs()) {
    SCOPED_TRACE(id);
    const HandData* d = HandsDataDistributor::GetHandData(id);
    ASSERT_NE(d, nullptr);
    EXPECT_NE(d->UISprite(), nullptr);
    ASSERT_NE(d->Prefab(), nullptr) << d->PrefabPath();
    // A path can be registered and still lead to a template that builds nothing, so the hand is
    // created and must have at least one child.
    engine::GameObject* hand = engine::Instantiate(*d->Prefab());
    ASSERT_NE(hand, nullptr);
    EXPECT_GT(hand->transform().childCount(), 0);
  }
  EXPECT_FALSE(Logged(engine::Log::Level::Error));
}

TEST_F(ShippedCatalogueTest, EveryTemplatePathIsRegisteredOnce) {
  Main::Prefabs::RegisterHandPrefabs();
  Main::Prefabs::RegisterOrnamentPrefabs();
  const auto& paths = Main::Prefabs::ContentPrefabPaths();
  // The count alone would miss one path registered twice while another is absent, since the total
  // stays the same. Loading each path and comparing the size with that of a set closes that gap.
  EXPECT_EQ(paths.size(), ContentArt::HandStyles().size() + ContentKeyCount<Ornament>);
  for (const std::string& path : paths) EXPECT_NE(engine::Resources::LoadPrefab(path), nullptr) << path;
  EXPECT_EQ(std::set<std::string>(paths.begin(), paths.end()).size(), paths.size());
}

// Ids past the end and below zero both fall back to 0, and each item does so by itself: 999 with
// hand 2 gives treat 0 but keeps hand 2, and treat 3 with -4 keeps the treat and gives hand 0.
TEST_F(ShippedCatalogueTest, AnEquippedIdTheCatalogueLacksFallsBackToTheFirst) {
  struct Case {
    int32_t glacette, hand;
    int32_t expectedGlacette, expectedHand;
  } cases[] = {{5, 2, 5, 2}, {999, 2, 0, 2}, {3, -4, 3, 0}};
  for (const Case& c : cases) {
    PlayerInfo::SetGlacetteID(c.glacette);
    PlayerInfo::SetHandID(c.hand);
    const GlacetteData* glacette = GlacettesDataDistributor::EquippedGlacette();
    const HandData* hand = HandsDataDistributor::EquippedHand();
    ASSERT_TRUE(glacette && hand);
    EXPECT_EQ(glacette->ID(), c.expectedGlacette);
    EXPECT_EQ(hand->ID(), c.expectedHand);
  }
}

}  // namespace
