// The content singleton: one kept copy, its published lists, and reads before and outside them.

#include <gtest/gtest.h>

#include "content/catalogue/CatalogueFixture.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneManager.h"
#include "support/ContentBoot.h"

using namespace Main::CoreModule;

namespace {

using GameContentDistributorTest = cataloguetest::CatalogueTest;

TEST_F(GameContentDistributorTest, ReadsBeforeWakingAnswerNothing) {
  // This count answers 0 without logging, while each of the three reads after it logs one error,
  // which gives the 3 below.
  EXPECT_EQ(GameContentDistributor::CustomGlacettesCount(), 0);
  EXPECT_FALSE(Logged(engine::Log::Level::Error));
  EXPECT_EQ(GameContentDistributor::FlexIcecreamColorProfilesCount(), 0);
  EXPECT_EQ(GameContentDistributor::GetFlexIcecreamMesh(1), nullptr);
  EXPECT_EQ(GameContentDistributor::GetFlexIcecreamColorProfile(0), nullptr);
  EXPECT_EQ(ErrorsMentioning("before the content singleton woke"), 3);
}

TEST_F(GameContentDistributorTest, BootCopyPublishesTheShippedLists) {
  testsupport::CreateContentForBoot();
  ASSERT_NE(GameContentDistributor::Instance, nullptr);
  // The object sits at the top of the hierarchy, without a parent whose destruction would take it
  // along.
  EXPECT_EQ(GameContentDistributor::Instance->transform().parent(), nullptr);
  EXPECT_EQ(GameContentDistributor::FlexIcecreamColorProfilesCount(), 6);
  EXPECT_EQ(GameContentDistributor::CustomGlacettesCount(), 4);
  // Asserted because the next line calls front(), which is undefined on an empty list.
  ASSERT_EQ(GameContentDistributor::flexIcecreams->size(), 4u);
  // Meshes are asked for by number of scoops, counted from 1, so one scoop is the first entry.
  // Profiles and custom treats are counted from 0.
  EXPECT_EQ(GameContentDistributor::GetFlexIcecreamMesh(1), GameContentDistributor::flexIcecreams->front());
  // More scoops, more mesh.
  for (int scoops = 2; scoops <= 4; ++scoops)
    EXPECT_GT(GameContentDistributor::GetFlexIcecreamMesh(scoops)->vertexCount(),
              GameContentDistributor::GetFlexIcecreamMesh(scoops - 1)->vertexCount());
  EXPECT_NE(GameContentDistributor::GetCustomGlacette(3), nullptr);
  EXPECT_EQ(GameContentDistributor::GetFlexIcecreamColorProfile(5)->Colors().size(), 2u);
  EXPECT_FALSE(Logged(engine::Log::Level::Error));
}

TEST_F(GameContentDistributorTest, PositionsOutsideTheListsAnswerNull) {
  testsupport::CreateContentForBoot();
  // The lookups run while the array is being built, so their errors are logged before the count
  // below. Each position lies just outside its list: meshes run from 1 to 4, profiles from 0 to 5
  // and custom treats from 0 to 3.
  struct Case {
    const char* what;
    bool found;
  } cases[] = {
      {"mesh 0", GameContentDistributor::GetFlexIcecreamMesh(0) != nullptr},
      {"mesh 5", GameContentDistributor::GetFlexIcecreamMesh(5) != nullptr},
      {"profile -1", GameContentDistributor::GetFlexIcecreamColorProfile(-1) != nullptr},
      {"profile 6", GameContentDistributor::GetFlexIcecreamColorProfile(6) != nullptr},
      {"custom 4", GameContentDistributor::GetCustomGlacette(4) != nullptr},
  };
  for (const Case& c : cases) EXPECT_FALSE(c.found) << c.what;
  EXPECT_EQ(ErrorsMentioning("Game content: no "), 5);
}

TEST_F(GameContentDistributorTest, ASecondCopyDestroysItselfAndTheFirstOutlivesSceneLoads) {
  // An empty scene is enough: the test only needs something to load that would clear away ordinary
  // objects.
  engine::SceneManager::RegisterScene(1, "Level", [] {});
  testsupport::CreateContentForBoot();
  GameContentDistributor* first = GameContentDistributor::Instance;
  // The Ref tells whether the object is still alive, which comparing raw pointers can't.
  engine::Ref<GameContentDistributor> kept(first);
  testsupport::CreateContentForBoot();
  EXPECT_EQ(GameContentDistributor::Instance, first);
  // A frame runs before the objects are counted, so that the second copy's destruction has been
  // carried out by then.
  engine::Engine::RunFrame();
  EXPECT_EQ(engine::FindObjectsOfType<GameContentDistributor>().size(), 1u);

  engine::SceneManager::LoadSceneNow(1);
  engine::Engine::RunFrame();
  EXPECT_TRUE(kept);
  EXPECT_EQ(GameContentDistributor::Instance, first);

  // Destroying the kept copy clears Instance, but the published lists are static and don't go with
  // the object.
  engine::Object::DestroyImmediate(&first->gameObject());
  EXPECT_EQ(GameContentDistributor::Instance, nullptr);
  // What was published stays readable.
  EXPECT_EQ(GameContentDistributor::CustomGlacettesCount(), 4);
}

TEST_F(GameContentDistributorTest, ListsSetBeforeWakingArePublishedAsTheyAre) {
  auto* go = engine::GameObject::Create("Content");
  // An active object would wake the component as soon as it is added. Keeping it inactive leaves
  // time to fill the list, and SetActive(true) then wakes and publishes it.
  go->SetActive(false);
  auto* d = go->AddComponent<GameContentDistributor>();
  d->_flexIcecreams = {ContentArt::Mesh("flex-icecream-2")};
  go->SetActive(true);
  EXPECT_EQ(GameContentDistributor::GetFlexIcecreamMesh(1), ContentArt::Mesh("flex-icecream-2"));
  // The shipped settings are still within reach here and list six profiles, so 0 shows that
  // presetting one list keeps the others from being filled from the file.
  EXPECT_EQ(GameContentDistributor::FlexIcecreamColorProfilesCount(), 0);
  EXPECT_EQ(GameContentDistributor::CustomGlacettesCount(), 0);
}

TEST_F(GameContentDistributorTest, ABadSettingsEntryEndsItsListThere) {
  UseScratchAssets();
  // The second entry of each list is bad and the third is good. The results of 1 below show that
  // the rest of a list is dropped, not just the bad entry; skipping would have given 2.
  Asset("Content/game-content", R"({"flexIcecreams": ["flex-icecream-1", "flex-icecream-7", "flex-icecream-3"],
                                    "flexIcecreamColorProfiles": ["Profiles/a", "Profiles/missing", "Profiles/a"],
                                    "customGlacettes": []})");
  Asset("Profiles/a", R"({"colors": ["#FF0000", "#00FF00", "#0000FF"]})");
  testsupport::CreateContentForBoot();
  ASSERT_NE(GameContentDistributor::Instance, nullptr);
  EXPECT_EQ(GameContentDistributor::flexIcecreams->size(), 1u);
  EXPECT_EQ(GameContentDistributor::FlexIcecreamColorProfilesCount(), 1);
  EXPECT_EQ(GameContentDistributor::GetFlexIcecreamColorProfile(0)->Colors().size(), 3u);
  EXPECT_EQ(ErrorsMentioning("flex-icecream-7"), 1);
  EXPECT_EQ(ErrorsMentioning("Profiles/missing"), 2);  // the loader's line and ours

  // A settings file that does not decode leaves every list empty.
  engine::Object::DestroyImmediate(&GameContentDistributor::Instance->gameObject());
  // Three things must go before the second boot: the old instance, or the new copy would destroy
  // itself; the static lists, which outlive it; and the cached settings file, which has been
  // rewritten.
  GameContentDistributor::Reset();
  Asset("Content/game-content", R"({"flexIcecreams": "flex-icecream-1"})");
  engine::Resources::ClearCache();
  testsupport::CreateContentForBoot();
  // A string where a list belongs makes the whole file fail, so it logs one error and publishes
  // nothing.
  EXPECT_EQ(GameContentDistributor::flexIcecreams->size(), 0u);
  EXPECT_EQ(ErrorsMentioning("game-content.json"), 1);
}

}  // namespace
