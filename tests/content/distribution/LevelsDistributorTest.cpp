/*
 * Checks how a level is picked from a type, a bucket and an index, first on made-up lists, then on
 * the shipped ones and last on files in a scratch folder. MakeLevels and Bucket name each level
 * after its list and position, so the name that comes back shows which list was used. Make puts
 * the lists in place before the distributor wakes, because waking reports empty ones. Tests that
 * add the component without lists let it load them from the assets instead, and the scratch folder
 * tests use that path to show that a level file is read when first chosen, not on wake.
 */
#include <gtest/gtest.h>

#include "content/catalogue/CatalogueFixture.h"
#include "core/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/content/distribution/LevelsDistributor.h"
#include "game/services/RemoteConfigsTracker.h"
#include "support/EngineFixture.h"

using namespace Main::CoreModule;

namespace {

// Each reference wraps a level built in memory, so these tests need no level files. A count of 3
// with the prefix "vip-" gives vip-0, vip-1 and vip-2.
std::vector<LevelReference> MakeLevels(int count, const std::string& prefix) {
  std::vector<LevelReference> out;
  for (int i = 0; i < count; ++i) {
    auto level = std::make_shared<Level>();
    level->name = prefix + std::to_string(i);
    out.emplace_back(std::move(level));
  }
  return out;
}

// The "-on-" and "-cy-" parts tell onboarding from cycling levels in the expected names; a count
// of 0 leaves that list empty.
std::shared_ptr<LevelsDistribution> Bucket(int onboarding, int cycling, const std::string& name) {
  auto b = std::make_shared<LevelsDistribution>();
  b->onboardingLevels = MakeLevels(onboarding, name + "-on-");
  b->cyclingLevels = MakeLevels(cycling, name + "-cy-");
  return b;
}

class LevelsDistributorTest : public testsupport::EngineTest {
 protected:
  // Activating the object comes last and wakes the component, so a test that counts wake errors
  // must create its LogCapture before calling this.
  LevelsDistributor* Make(std::vector<std::shared_ptr<LevelsDistribution>> buckets, std::vector<LevelReference> vip) {
    // Built inactive so the lists are in place when it wakes, as on its template.
    auto* go = engine::GameObject::Create("Distributor");
    go->SetActive(false);
    auto* d = go->AddComponent<LevelsDistributor>();
    d->levelsDistributions = std::move(buckets);
    d->vipLevels = std::move(vip);
    go->SetActive(true);
    return d;
  }
};

// An index inside the onboarding list is used as it is; past it, the onboarding count is taken off
// and the rest wraps around the cycling list. With 20 onboarding and 30 cycling levels, index 19
// is the last onboarding one, 55 gives 35 and wraps to 5, and 80 gives 60 and wraps to 0.
TEST_F(LevelsDistributorTest, ChoosesByTypeBucketAndIndex) {
  auto* d =
      Make({Bucket(20, 30, "b0"), Bucket(0, 2, "b1"), Bucket(1, 1, "b2"), Bucket(2, 3, "b3")}, MakeLevels(3, "vip-"));
  // Bucket numbers outside the list are clamped: 9 uses the last bucket, b3, where index 4 less 2
  // onboarding levels gives cycling level 2, and -2 uses b0. VIP levels ignore the bucket and wrap
  // from the start, so index 4 of 3 levels gives vip-1.
  struct Case {
    LevelType type;
    int bucket, index;
    const char* expected;
  } cases[] = {
      {LevelType::LevelStandard, 0, 19, "b0-on-19"}, {LevelType::LevelStandard, 0, 20, "b0-cy-0"},
      {LevelType::LevelStandard, 0, 55, "b0-cy-5"},  {LevelType::LevelStandard, 0, 80, "b0-cy-0"},
      {LevelType::LevelStandard, 1, 0, "b1-cy-0"},   {LevelType::LevelStandard, 1, 3, "b1-cy-1"},
      {LevelType::LevelStandard, 9, 0, "b3-on-0"},   {LevelType::LevelStandard, 9, 4, "b3-cy-2"},
      {LevelType::LevelStandard, -2, 21, "b0-cy-1"}, {LevelType::LevelVIP, 0, 4, "vip-1"},
      {LevelType::LevelVIP, 3, 4, "vip-1"},          {LevelType::LevelVIP, -7, 0, "vip-0"},
  };
  for (const Case& c : cases) {
    auto level = d->GetLevel(c.type, c.bucket, c.index);
    ASSERT_TRUE(level) << c.expected;
    EXPECT_EQ(level->name, c.expected) << "bucket " << c.bucket << " index " << c.index;
  }
  // Waking also makes the component the shared Instance.
  EXPECT_EQ(LevelsDistributor::Instance, d);
}

TEST_F(LevelsDistributorTest, EmptyRequiredListsAreReportedOnWakeAndAnswerNoLevel) {
  coretest::LogCapture log;
  auto* d = Make({Bucket(2, 0, "b0")}, {});
  EXPECT_EQ(log.errors.size(), 2u) << "one line for the VIP list, one for the bucket";
  // Cleared so that the last count covers the lookups alone: the VIP one and index 2 add an error
  // each, while index 1 adds none.
  log.errors.clear();
  EXPECT_FALSE(d->GetLevel(LevelType::LevelVIP, 0, 0));
  EXPECT_TRUE(d->GetLevel(LevelType::LevelStandard, 0, 1)) << "onboarding still serves";
  // Index 2 is past both onboarding levels and would wrap around a cycling list of length zero, so
  // there is no level to give.
  EXPECT_FALSE(d->GetLevel(LevelType::LevelStandard, 0, 2));
  EXPECT_EQ(log.errors.size(), 2u);
}

// With no bucket at all there is nothing to clamp to, so a standard lookup gives no level. The VIP
// list does not depend on the buckets: index 5 wraps to its single level.
TEST_F(LevelsDistributorTest, NoBucketAnswersNoStandardLevel) {
  coretest::LogCapture log;
  auto* d = Make({}, MakeLevels(1, "vip-"));
  EXPECT_EQ(log.errors.size(), 1u);
  EXPECT_FALSE(d->GetLevel(LevelType::LevelStandard, 0, 0));
  EXPECT_TRUE(d->GetLevel(LevelType::LevelVIP, 0, 5));
}

TEST_F(LevelsDistributorTest, SecondCopyDestroysItself) {
  auto* first = Make({Bucket(0, 1, "b0")}, MakeLevels(1, "vip-"));
  auto* second = Make({Bucket(0, 1, "b0")}, MakeLevels(1, "vip-"));
  // The raw pointer must not be used once the component is gone; the Ref can still be asked
  // whether it exists.
  engine::Ref<LevelsDistributor> secondRef(second);
  // A frame is run before the checks so that a destruction put off within the frame has taken
  // place.
  engine::Engine::RunFrame();
  EXPECT_EQ(LevelsDistributor::Instance, first);
  EXPECT_FALSE(secondRef);
}

TEST_F(LevelsDistributorTest, ShippedListsLoadWhenNoneWereSet) {
  coretest::LogCapture log;
  // The object is active here, so the component wakes inside AddComponent while its lists are
  // still empty, and loads the shipped ones.
  auto* d = engine::GameObject::Create("Distributor")->AddComponent<LevelsDistributor>();
  EXPECT_TRUE(log.errors.empty());
  // The bucket comes from the remote configuration value instead of a fixed number, so the first
  // level is checked for the bucket that value selects.
  auto level = d->GetLevel(LevelType::LevelStandard, Main::RemoteConfigsTracker::LevelsDistribution, 0);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->name, "level-001");
}

// Nothing reads the shipped levels at boot any more, so a level order naming a file that is not
// shipped would only show when a player reaches it.
TEST_F(LevelsDistributorTest, ShippedOrdersNameOnlyLevelsThatLoad) {
  coretest::LogCapture log;
  auto* d = engine::GameObject::Create("Distributor")->AddComponent<LevelsDistributor>();
  // These point into the distributor's own lists, so those lists must not change until the loop
  // below is done.
  std::vector<const LevelReference*> named;
  for (const auto& bucket : d->levelsDistributions) {
    ASSERT_TRUE(bucket);
    for (const auto* list : {&bucket->OnboardingLevels(), &bucket->CyclingLevels()})
      for (const LevelReference& level : *list) named.push_back(&level);
  }
  for (const LevelReference& level : d->vipLevels) named.push_back(&level);
  for (const LevelReference* level : named) {
    // Get reads the level file, and a failure stops at the first name that does not load and
    // prints it.
    ASSERT_TRUE(level->Get()) << level->Name();
    EXPECT_EQ(level->Get()->name, level->Name());
  }
  EXPECT_TRUE(log.errors.empty());
}

// Level orders in a scratch asset folder, naming a good level, a broken one and missing ones.
class LevelsDistributorFilesTest : public cataloguetest::CatalogueTest {
 protected:
  // The base set-up runs first and the scratch folder is chosen before any asset is written. The
  // lists name four levels, of which "good" has a valid file, "broken" has JSON cut off after a
  // key, and the two missing ones have no file.
  void SetUp() override {
    CatalogueTest::SetUp();
    UseScratchAssets();
    Asset("LevelOrders/levels-distributor",
          R"({"levelsDistributions": ["LevelOrders/bucket-0"], "vipLevels": ["good", "vip-missing"]})");
    Asset("LevelOrders/bucket-0", R"({"onboardingLevels": ["good", "broken"], "cyclingLevels": ["missing"]})");
    Asset("Levels/good", LevelToText(Level{}));
    Asset("Levels/broken", R"({"StartingGlacetteType": )");
  }
  // Gives the path on disk, needed to delete a level file and to find its path in the log.
  std::filesystem::path LevelFile(const std::string& name) const { return scratch() / "Levels" / (name + ".json"); }
};

TEST_F(LevelsDistributorFilesTest, ReadsALevelFileWhenItIsFirstChosenAndKeepsIt) {
  auto* d = engine::GameObject::Create("Distributor")->AddComponent<LevelsDistributor>();
  EXPECT_EQ(ErrorsMentioning(""), 0) << "the broken and missing levels are not read on wake";
  ASSERT_EQ(d->vipLevels.size(), 2u);
  EXPECT_EQ(d->vipLevels[1].Name(), "vip-missing");

  auto good = d->GetLevel(LevelType::LevelStandard, 0, 0);
  ASSERT_TRUE(good);
  EXPECT_EQ(good->name, "good");
  // Comparing the pointers shows that both lists share one level object and do not each hold an
  // equal copy.
  EXPECT_EQ(d->GetLevel(LevelType::LevelVIP, 0, 0), good) << "one level read once serves both lists";
  // With the file deleted and the resource cache cleared, another read could not succeed, so the
  // same pointer below must come from the level already kept.
  std::filesystem::remove(LevelFile("good"));
  engine::Resources::ClearCache();
  EXPECT_EQ(d->GetLevel(LevelType::LevelStandard, 0, 0), good) << "a chosen level is not read again";
  EXPECT_EQ(ErrorsMentioning(""), 0);
}

// The bucket holds two onboarding levels and one cycling level, so index 2 and index 7 both reach
// "missing". VIP index 3 wraps over two entries to 1, "vip-missing".
TEST_F(LevelsDistributorFilesTest, ABadLevelIsReportedWhenChosenAndAnswersNoLevel) {
  auto* d = engine::GameObject::Create("Distributor")->AddComponent<LevelsDistributor>();
  struct Case {
    LevelType type;
    int index;
    std::string level, list, reason;
  } cases[] = {
      {LevelType::LevelStandard, 1, "broken", "bucket 0", "parse error"},
      {LevelType::LevelStandard, 2, "missing", "bucket 0", "No such file"},
      {LevelType::LevelStandard, 7, "missing", "bucket 0", "No such file"},
      {LevelType::LevelVIP, 3, "vip-missing", "the VIP list", "No such file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level + " at " + std::to_string(c.index));
    // Cleared for each row, so "missing" must be reported again the second time it is chosen and
    // not just once per run.
    log_.clear();
    EXPECT_FALSE(d->GetLevel(c.type, 0, c.index));
    // The log must give the file's full path, the reason and the list the level came from, each
    // exactly once per choice.
    EXPECT_EQ(ErrorsMentioning(LevelFile(c.level).string() + ": "), 1);
    EXPECT_EQ(ErrorsMentioning(c.reason), 1);
    EXPECT_EQ(ErrorsMentioning("\"" + c.level + "\" chosen from " + c.list + " cannot be played"), 1);
  }
  log_.clear();
  EXPECT_TRUE(d->GetLevel(LevelType::LevelStandard, 0, 0)) << "the good level still plays";
  EXPECT_EQ(ErrorsMentioning(""), 0);
}

}  // namespace
