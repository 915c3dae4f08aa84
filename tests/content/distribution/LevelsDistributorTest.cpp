#include <gtest/gtest.h>

#include "core/LogCapture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/content/distribution/LevelsDistributor.h"
#include "game/services/RemoteConfigsTracker.h"
#include "support/EngineFixture.h"

using namespace Main::CoreModule;

namespace {

std::vector<std::shared_ptr<Level>> MakeLevels(int count, const std::string& prefix) {
  std::vector<std::shared_ptr<Level>> out;
  for (int i = 0; i < count; ++i) {
    out.push_back(std::make_shared<Level>());
    out.back()->name = prefix + std::to_string(i);
  }
  return out;
}

std::shared_ptr<LevelsDistribution> Bucket(int onboarding, int cycling, const std::string& name) {
  auto b = std::make_shared<LevelsDistribution>();
  b->onboardingLevels = MakeLevels(onboarding, name + "-on-");
  b->cyclingLevels = MakeLevels(cycling, name + "-cy-");
  return b;
}

class LevelsDistributorTest : public testsupport::EngineTest {
 protected:
  LevelsDistributor* Make(std::vector<std::shared_ptr<LevelsDistribution>> buckets,
                          std::vector<std::shared_ptr<Level>> vip) {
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

TEST_F(LevelsDistributorTest, ChoosesByTypeBucketAndIndex) {
  auto* d =
      Make({Bucket(20, 30, "b0"), Bucket(0, 2, "b1"), Bucket(1, 1, "b2"), Bucket(2, 3, "b3")}, MakeLevels(3, "vip-"));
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
  EXPECT_EQ(LevelsDistributor::Instance, d);
}

TEST_F(LevelsDistributorTest, EmptyRequiredListsAreReportedOnWakeAndAnswerNoLevel) {
  coretest::LogCapture log;
  auto* d = Make({Bucket(2, 0, "b0")}, {});
  EXPECT_EQ(log.errors.size(), 2u) << "one line for the VIP list, one for the bucket";
  log.errors.clear();
  EXPECT_FALSE(d->GetLevel(LevelType::LevelVIP, 0, 0));
  EXPECT_TRUE(d->GetLevel(LevelType::LevelStandard, 0, 1)) << "onboarding still serves";
  EXPECT_FALSE(d->GetLevel(LevelType::LevelStandard, 0, 2));
  EXPECT_EQ(log.errors.size(), 2u);
}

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
  engine::Ref<LevelsDistributor> secondRef(second);
  engine::Engine::RunFrame();
  EXPECT_EQ(LevelsDistributor::Instance, first);
  EXPECT_FALSE(secondRef);
}

TEST_F(LevelsDistributorTest, ShippedListsLoadWhenNoneWereSet) {
  coretest::LogCapture log;
  auto* d = engine::GameObject::Create("Distributor")->AddComponent<LevelsDistributor>();
  EXPECT_TRUE(log.errors.empty());
  auto level = d->GetLevel(LevelType::LevelStandard, Main::RemoteConfigsTracker::LevelsDistribution, 0);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->name, "level-001");
}

}  // namespace
