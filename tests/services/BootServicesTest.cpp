// The boot services in the real frame loop, headless: start-up, remote values and ad events on disk.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/services/AdsHandler.h"
#include "game/services/BootServices.h"
#include "game/services/GDPRHelper.h"
#include "game/services/MAXHandler.h"
#include "game/services/RemoteConfigsTracker.h"
#include "platform/device/DeviceId.h"
#include "services/ServicesTestFixture.h"

namespace {

using Main::CoreModule::AdsHandler;
using Main::CoreModule::RemoteConfigsTracker;
using platform::ads::MediationSdk;

// Boots the whole set of services headless and checks what start-up leaves behind: remote values,
// consent passed to the SDK, ad readiness, log lines and the analytics file. Each test sets its
// inputs first, through a values file or Configure, then calls CreateBootServices and runs frames,
// because the results arrive in the frame loop and not inside the call. The last two tests cover
// an SDK that never answers and one that fails.
class BootServicesTest : public servicestest::ServicesTest {};

TEST_F(BootServicesTest, StartsTheKitFillsValuesWithinASecondAndWritesAdEvents) {
  // The file must exist before boot. The channel is given as the text "7" and is expected to read
  // back as 2, so the value kept need not be the one in the file.
  Write(file("remote-values.json"), R"({"levelsDistribution": 3, "upgradeFlowChannel": "7"})");
  // Starts as true, so the check below also fails if the listener never runs.
  bool sawInitializedInListener = true;
  // Listeners run before IsInitialized is set, so code that reacts to this event cannot rely on
  // the flag yet.
  RemoteConfigsTracker::ValuesAssigned.Add(this,
                                           [&] { sawInitializedInListener = RemoteConfigsTracker::IsInitialized; });

  Main::Services::CreateBootServices();
  int frames = 0;
  // The bound of 30 frames is one second of game time and keeps the loop from running on if no
  // values come.
  while (!RemoteConfigsTracker::IsInitialized && frames < 30) {
    engine::Engine::RunFrame();
    ++frames;
  }
  ASSERT_TRUE(RemoteConfigsTracker::IsInitialized) << "no fill within 1 s of game time";
  EXPECT_LE(engine::Time::time(), 1.0f);
  EXPECT_FALSE(sawInitializedInListener);
  EXPECT_EQ(RemoteConfigsTracker::LevelsDistribution, 3);
  EXPECT_EQ(RemoteConfigsTracker::UpgradeFlowChannel, 2);
  EXPECT_TRUE(LogContains("MaxSDK init Complete.  Consent Dialog State = DoesNotApply"));

  // A rewarded video through the facade, with the outcomes' events on disk.
  engine::Engine::RunFrames(3);
  ASSERT_TRUE(AdsHandler::Instance->IsRewardedAdReady());
  AdsHandler::Instance->ShowRewardedAd("Revive");
  engine::Engine::RunFrames(3);
  std::string lines = Read(file("analytics.jsonl"));
  // These searches match raw text, so they depend on adType being written directly before
  // adEventType. Event type 5 is the load and 2 is the show.
  EXPECT_NE(lines.find(R"("adType":2,"adEventType":5)"), std::string::npos) << "no rewarded load";
  EXPECT_NE(lines.find(R"("adType":2,"adEventType":2)"), std::string::npos) << "no rewarded show";
  EXPECT_NE(lines.find(R"("placement":"Revive")"), std::string::npos);
  EXPECT_EQ(MediationSdk::UserId(), platform::device::DeviceUniqueIdentifier());
  EXPECT_TRUE(MediationSdk::HasUserConsent());
}

// No consent has been stored here, so the SDK is told false, whereas the first test's DoesNotApply
// gives true. An unknown state also opens no prompt.
TEST_F(BootServicesTest, UnknownConsentPassesTheStoredAdConsentToTheSdk) {
  Configure(WithConsent(platform::ads::ConsentDialogState::Unknown));
  Main::Services::CreateBootServices();
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(LogContains("MaxSDK init Complete.  Consent Dialog State = Unknown"));
  EXPECT_FALSE(MediationSdk::HasUserConsent());
  EXPECT_FALSE(GDPRHelper::GDPRPromptActive());
}

// Equal pointers show that the first objects stayed in place, and the log count catches a kit
// start that would leave those pointers unchanged.
TEST_F(BootServicesTest, ASecondBootKeepsTheFirstServices) {
  Main::Services::CreateBootServices();
  engine::Engine::RunFrames(2);
  AdsHandler* ads = AdsHandler::Instance;
  RemoteConfigsTracker* tracker = RemoteConfigsTracker::Instance;
  GDPRHelper* gdpr = GDPRHelper::Instance;
  Main::Services::CreateBootServices();
  engine::Engine::RunFrames(2);
  EXPECT_EQ(AdsHandler::Instance, ads);
  EXPECT_EQ(RemoteConfigsTracker::Instance, tracker);
  EXPECT_EQ(GDPRHelper::Instance, gdpr);
  EXPECT_EQ(LogCount("MaxSDK init Complete."), 1) << "the kit started twice";
}

TEST_F(BootServicesTest, AnSdkThatNeverAnswersLeavesDefaultsAndNoVideo) {
  Configure(With(platform::ads::AdsMode::Complete, platform::ads::ConsentDialogState::DoesNotApply,
                 {platform::ads::InitMode::Kind::Never}));
  Main::Services::CreateBootServices();
  // Sixty frames are two seconds, twice the time in which the first test expects its values.
  engine::Engine::RunFrames(60);
  EXPECT_FALSE(RemoteConfigsTracker::IsInitialized);
  // With no fill the field still holds its default, so readers get a usable number before or
  // without an answer.
  EXPECT_EQ(RemoteConfigsTracker::AdsAppOpenCooldown, 900);
  EXPECT_FALSE(AdsHandler::Instance->IsRewardedAdReady());
}

// A failure leaves the same state as no answer at all, but it must also appear in the log.
TEST_F(BootServicesTest, AFailedInitialisationIsLoggedAndOffersNoVideo) {
  Configure(With(platform::ads::AdsMode::Complete, platform::ads::ConsentDialogState::DoesNotApply,
                 {platform::ads::InitMode::Kind::Fail}));
  Main::Services::CreateBootServices();
  engine::Engine::RunFrames(10);
  EXPECT_TRUE(LogContains("Failed to init MaxSDK"));
  EXPECT_FALSE(RemoteConfigsTracker::IsInitialized);
  EXPECT_FALSE(AdsHandler::Instance->IsRewardedAdReady());
}

}  // namespace
