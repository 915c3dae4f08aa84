// The remote-value tracker's fill: order, clamps, zero replacing defaults, and a failed conversion.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/services/RemoteConfigsTracker.h"
#include "services/ServicesTestFixture.h"

namespace {

using Main::CoreModule::RemoteConfigsTracker;
using platform::ads::MediationSdk;

// Checks how the tracker copies remote variables into its static fields, and when it does so. Some
// tests call MapExperiments directly after setting the variables; others add the component to a
// game object and run frames, so that the fill comes from its own start-up or from the SDK's
// initialized event. The fields are static and shared by the tests, which rely on the fixture's
// reset to see class defaults again.
class RemoteConfigsTrackerTest : public servicestest::ServicesTest {};

TEST_F(RemoteConfigsTrackerTest, UpgradeFlowChannelIsClampedAndTheBucketIsNot) {
  struct Case {
    const char* channel;
    int32_t expectedChannel;
    const char* bucket;
    int32_t expectedBucket;
  };
  InitSdkNow();
  // The channel is held to 0 through 2, so 5 becomes 2 and -3 becomes 0, while the bucket keeps 9
  // and -1 as sent.
  for (Case c : {Case{"5", 2, "9", 9}, {"-3", 0, "-1", -1}, {"1", 1, "0", 0}}) {
    MediationSdk::SetRemoteVariables({{"upgradeFlowChannel", c.channel}, {"levelsDistribution", c.bucket}});
    RemoteConfigsTracker::MapExperiments();
    EXPECT_EQ(RemoteConfigsTracker::UpgradeFlowChannel, c.expectedChannel) << c.channel;
    EXPECT_EQ(RemoteConfigsTracker::LevelsDistribution, c.expectedBucket) << c.bucket;
  }
}

TEST_F(RemoteConfigsTrackerTest, UnknownVariablesLoseTheirClassDefaults) {
  InitSdkNow();
  MediationSdk::SetRemoteVariables({});
  RemoteConfigsTracker::MapExperiments();
  // An absent variable reads as zero and that zero is stored: the delay drops from its default 2
  // and the cooldown from 900.
  EXPECT_EQ(RemoteConfigsTracker::AdsAppOpenDelay, 0);
  EXPECT_EQ(RemoteConfigsTracker::AdsAppOpenCooldown, 0);
  EXPECT_EQ(RemoteConfigsTracker::TournamentOfferInterval, 0);
  // These three still hold nonzero values after the same fill, so a missing variable does not
  // clear them.
  EXPECT_TRUE(RemoteConfigsTracker::PlayerAssist);
  EXPECT_EQ(RemoteConfigsTracker::MagnetDuration, 25);
  EXPECT_TRUE(RemoteConfigsTracker::ZoningEnabled);
  EXPECT_TRUE(RemoteConfigsTracker::IsInitialized);
}

TEST_F(RemoteConfigsTrackerTest, NothingChangesBeforeTheSdkIsUp) {
  MediationSdk::SetRemoteVariables({{"levelsDistribution", "4"}});
  RemoteConfigsTracker::MapExperiments();
  EXPECT_EQ(RemoteConfigsTracker::LevelsDistribution, 0);
  EXPECT_EQ(RemoteConfigsTracker::AdsAppOpenCooldown, 900);
  EXPECT_FALSE(RemoteConfigsTracker::IsInitialized);
}

TEST_F(RemoteConfigsTrackerTest, ABadTextStopsTheFillInsideTheSdkCallback) {
  MediationSdk::SetRemoteVariables(
      {{"upgradeFlowChannel", "1"}, {"levelsDistribution", "3"}, {"ads_appOpen_resume", "soon"}});
  int assigned = 0;
  bool laterSubscriberRan = false;
  RemoteConfigsTracker::ValuesAssigned.Add(this, [&] { ++assigned; });
  engine::GameObject::Create("tracker")->AddComponent<RemoteConfigsTracker>();
  // The frame must run before InitializeSdk, so that the tracker is already listening when the
  // answer arrives.
  engine::Engine::RunFrame();  // Start: subscribes to the SDK's answer
  // Added after the tracker's own subscription, this shows that the failed conversion does not
  // keep other subscribers from being called.
  MediationSdk::OnSdkInitializedEvent.Add(this, [&](platform::ads::SdkConfiguration) { laterSubscriberRan = true; });
  MediationSdk::InitializeSdk({});
  engine::Engine::RunFrames(2);

  EXPECT_TRUE(laterSubscriberRan);
  // Values stored before the bad text stay, with no rollback: the fill leaves the fields partly
  // updated.
  EXPECT_EQ(RemoteConfigsTracker::UpgradeFlowChannel, 1);
  EXPECT_EQ(RemoteConfigsTracker::LevelsDistribution, 3);
  EXPECT_EQ(RemoteConfigsTracker::AdsAppOpenColdStart, 0);  // read (absent) before the bad one
  EXPECT_EQ(RemoteConfigsTracker::AdsAppOpenDelay, 2);      // after it: untouched
  EXPECT_EQ(RemoteConfigsTracker::AdsAppOpenCooldown, 900);
  // A fill cut short neither announces its values nor marks the tracker initialized, so listeners
  // are not told of a half-filled set.
  EXPECT_EQ(assigned, 0);
  EXPECT_FALSE(RemoteConfigsTracker::IsInitialized);
  EXPECT_EQ(LogCount("ads_appOpen_resume"), 1);
}

TEST_F(RemoteConfigsTrackerTest, FillsInItsFirstFrameWhenTheSdkIsAlreadyUp) {
  // The SDK's answer has been delivered before the tracker exists, so waiting for the event alone
  // would leave the fields unfilled.
  InitSdkNow();
  MediationSdk::SetRemoteVariables({{"levelsDistribution", "2"}});
  engine::GameObject::Create("tracker")->AddComponent<RemoteConfigsTracker>();
  engine::Engine::RunFrame();
  EXPECT_EQ(RemoteConfigsTracker::LevelsDistribution, 2);
  EXPECT_TRUE(RemoteConfigsTracker::IsInitialized);
}

TEST_F(RemoteConfigsTrackerTest, ASecondTrackerDestroysItself) {
  auto* first = engine::GameObject::Create("first")->AddComponent<RemoteConfigsTracker>();
  engine::Engine::RunFrame();
  // Held through a Ref because the object is destroyed during the next frame; a raw pointer would
  // dangle, whereas the Ref then reads as null.
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("second");
  second->AddComponent<RemoteConfigsTracker>();
  engine::Engine::RunFrame();
  EXPECT_EQ(RemoteConfigsTracker::Instance, first);
  EXPECT_EQ(second.get(), nullptr);
}

}  // namespace
