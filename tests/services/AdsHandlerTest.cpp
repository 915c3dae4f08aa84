// Rewarded videos end to end through the ad facade, the kit and the SDK stand-in, in the frame loop.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/services/AdsHandler.h"
#include "game/services/GDPRHelper.h"
#include "game/services/MAXHandler.h"
#include "game/services/PelmarGDPR.h"
#include "game/services/ViewHandlerGDPR.h"
#include "platform/ads/ConsentStore.h"
#include "platform/analytics/Transport.h"
#include "services/ServicesTestFixture.h"

namespace {

using Main::CoreModule::AdsHandler;
using platform::ads::AdsMode;
using platform::ads::ConsentDialogState;
using platform::ads::MediationSdk;
using Events = std::vector<std::string>;

class AdsHandlerTest : public servicestest::ServicesTest {
 protected:
  // Call this before anything that uses AdsHandler::Instance. With a filled load, the three frames
  // are enough for the first video to be ready.
  void Boot(platform::ads::SdkOptions options) {
    Configure(options);
    Main::Services::CreateBootServices();
    engine::Engine::RunFrames(3);
    ASSERT_NE(AdsHandler::Instance, nullptr);
  }

  /// Records the facade's events in order; a hide also notes whether a reload was asked before it.
  void Record() {
    // All listeners write to one list, so the order between different events can be compared. The
    // text after the colon is the placement the event carried.
    AdsHandler::LabeledRVShow.Add(this, [this](std::string p) { events.push_back("Show:" + p); });
    AdsHandler::LabeledRVShowFailed.Add(this, [this](std::string p) { events.push_back("ShowFailed:" + p); });
    AdsHandler::LabeledRVEnded.Add(this, [this](std::string p) { events.push_back("Ended:" + p); });
    AdsHandler::LabeledRVClicked.Add(this, [this](std::string p) { events.push_back("Clicked:" + p); });
    AdsHandler::RewardedAdCompleted.Add(this, [this] { events.push_back("Completed"); });
    AdsHandler::RewardedAdHidden.Add(this, [this] {
      // The baseline is read when the event fires, not when Record runs, so each Show renews it: 1
      // request before the show and 2 at the hide give the reload entry. A test that calls
      // ShowRewardedAd directly keeps the baseline of its last Show.
      events.push_back(MediationSdk::RewardedLoadRequests() > loadsBeforeShow ? "Hidden(reload asked)" : "Hidden");
    });
  }

  void Show(const std::string& placement) {
    loadsBeforeShow = MediationSdk::RewardedLoadRequests();
    AdsHandler::Instance->ShowRewardedAd(placement);
    engine::Engine::RunFrames(2);
  }

  Events events;
  int loadsBeforeShow = 0;
};

// All outcomes run in one boot, so each pass also checks that the pass before left a new video
// ready.
TEST_F(AdsHandlerTest, EachOutcomeRaisesItsEventsInOrder) {
  struct Case {
    AdsMode outcome;
    Events expected;
  };
  // Only a completed video raises Ended and Completed. A failed show raises no Show at all, and
  // its hide comes before its ShowFailed.
  const std::vector<Case> cases = {
      {AdsMode::Complete, {"Show:Revive", "Ended:Revive", "Completed", "Hidden(reload asked)"}},
      {AdsMode::Close, {"Show:Revive", "Hidden(reload asked)"}},
      {AdsMode::Fail, {"Hidden(reload asked)", "ShowFailed:Revive"}},
  };
  Boot({});
  Record();
  for (const Case& c : cases) {
    events.clear();
    ASSERT_TRUE(AdsHandler::Instance->IsRewardedAdReady());
    // The outcome must be queued before Show, which runs the frames in which it is delivered.
    MediationSdk::Script().shows.push_back(c.outcome);
    Show("Revive");
    EXPECT_EQ(events, c.expected);
    engine::Engine::RunFrames(2);  // the reload arrives
  }
}

TEST_F(AdsHandlerTest, NoVideoReadyMeansNoEventAtAll) {
  Boot(With(AdsMode::None));
  Record();
  // Thirty frames are one second of game time, so a video that merely arrived late would still be
  // noticed.
  engine::Engine::RunFrames(30);
  EXPECT_FALSE(AdsHandler::Instance->IsRewardedAdReady());
  Show("MultiplyCoins");
  engine::Engine::RunFrames(5);
  EXPECT_TRUE(events.empty());
  EXPECT_TRUE(MediationSdk::ShownPlacements().empty());
  // A request that was refused must not leave its placement behind in rvName.
  EXPECT_EQ(AdsHandler::Instance->rvName, "");
}

// Readiness is asserted first, so the refusal below can come only from the level argument.
TEST_F(AdsHandlerTest, LevelZeroOffersNoVideoEvenWithOneLoaded) {
  Boot({});
  ASSERT_TRUE(AdsHandler::Instance->IsRewardedAdReady());
  // A saved level below 1 reads as 1, so level 0 can reach the ad module only as its argument.
  EXPECT_FALSE(MAXHandler::Instance->CanShowAd(PelmarStudios::Suite::PelmarAdType::Rewarded, 0));
  EXPECT_FALSE(AdsHandler::Instance->IsInterstitialAdReady());
}

// The first video adds four events at indexes 0 to 3 (Show, Ended, Completed, Hidden). The second
// therefore starts at index 4, and the refused request adds nothing, which gives 8 in total.
TEST_F(AdsHandlerTest, LabelledEventsCarryTheLastAcceptedPlacement) {
  Boot({});
  Record();
  Show("StoreRandomItem");
  engine::Engine::RunFrames(2);
  AdsHandler::Instance->ShowRewardedAd("UpgradeShield");
  AdsHandler::Instance->ShowRewardedAd("Revive");  // refused: the one video is already showing
  engine::Engine::RunFrames(2);
  ASSERT_EQ(events.size(), 8u);
  EXPECT_EQ(events.front(), "Show:StoreRandomItem");
  EXPECT_EQ(events[4], "Show:UpgradeShield");
  EXPECT_EQ(events[5], "Ended:UpgradeShield");
  EXPECT_EQ(AdsHandler::Instance->rvName, "UpgradeShield");
}

TEST_F(AdsHandlerTest, FailedLoadsBackOffAndASuccessResetsTheDelay) {
  // Unknown consent: only the facade asks for videos, so there is one retry chain to watch.
  for (int i = 0; i < 7; ++i) MediationSdk::Script().loads.push_back({.filled = false});
  // The eighth load fills and ends the first chain. The ninth entry is kept for the reload that
  // follows the later Show.
  MediationSdk::Script().loads.push_back({.filled = true});
  MediationSdk::Script().loads.push_back({.filled = false});
  Boot(WithConsent(ConsentDialogState::Unknown));

  std::vector<float> requestTimes;
  int seen = MediationSdk::RewardedLoadRequests();
  ASSERT_EQ(seen, 1);
  // The first request went out during Boot's three frames, about 0.1 s, so dating it 0 stays
  // within the 0.15 s allowance below.
  requestTimes.push_back(0.0f);
  // Runs frames until the total number of requests reaches count and notes the game time of each
  // new one. The cap of 12000 frames is 400 s at 30 frames per second, while the seven gaps add up
  // to 190 s, so it ends the loop only when retries stop coming.
  auto runUntilRequests = [&](int count) {
    for (int frame = 0; frame < 30 * 400 && MediationSdk::RewardedLoadRequests() < count; ++frame) {
      engine::Engine::RunFrame();
      if (MediationSdk::RewardedLoadRequests() > seen) {
        seen = MediationSdk::RewardedLoadRequests();
        requestTimes.push_back(engine::Time::time());
      }
    }
  };
  runUntilRequests(8);
  ASSERT_EQ(requestTimes.size(), 8u) << "requests: " << MediationSdk::RewardedLoadRequests();
  // The delay doubles with each failure in a row and stays at 64 s from the sixth on.
  const float expected[] = {2, 4, 8, 16, 32, 64, 64};
  for (int i = 0; i < 7; ++i) {
    float gap = requestTimes[i + 1] - requestTimes[i];
    EXPECT_GE(gap, expected[i]) << "after failure " << i + 1;
    // The allowance of 0.15 s is about four frames, since a retry can go out only on a frame
    // boundary.
    EXPECT_LE(gap, expected[i] + 0.15f) << "after failure " << i + 1;
  }
  engine::Engine::RunFrames(2);
  ASSERT_TRUE(AdsHandler::Instance->IsRewardedAdReady());
  EXPECT_EQ(AdsHandler::Instance->rewardedRetryAttempt, 0);

  Show("Revive");  // its hide asks for the next video, which fails once
  engine::Engine::RunFrames(2);
  // A count of 1 rather than 8 shows that the fill wiped out the earlier failures, so the next
  // delay is 2 s again and not 64.
  EXPECT_EQ(AdsHandler::Instance->rewardedRetryAttempt, 1);
  float failedAt = engine::Time::time();
  // The hide has already raised the total from 8 to 9. With the old value the target would be met
  // at once, and no new time would be noted.
  seen = MediationSdk::RewardedLoadRequests();
  runUntilRequests(seen + 1);
  EXPECT_NEAR(requestTimes.back() - failedAt, 2.0f, 0.15f);
}

// The name becomes the test's suffix, state is what the SDK reports, and storedConsent puts an
// accepted answer in the store before boot. The last field is the expected result.
struct GateCase {
  const char* name;
  ConsentDialogState state;
  bool storedConsent;
  bool loadsAtOnce;
};

class ConsentGateTest : public AdsHandlerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(ConsentGateTest, LoadsWaitOnlyForPendingConsent) {
  const GateCase& c = GetParam();
  // The answer has to be stored before Boot so that start-up finds it.
  if (c.storedConsent) platform::ads::ConsentStore::Store({true, true, true});
  Boot(WithConsent(c.state));
  engine::Engine::RunFrames(30 * 6);  // past the facade's 5 s re-issue start
  // One flag drives all three checks: the prompt is up exactly when the loads are held back.
  EXPECT_EQ(MediationSdk::RewardedLoadRequests() > 0, c.loadsAtOnce);
  EXPECT_EQ(GDPRHelper::GDPRPromptActive(), !c.loadsAtOnce);
  EXPECT_EQ(MAXHandler::Instance->FirstRewardedAdLoadRequestProcessed(), c.loadsAtOnce);
}

INSTANTIATE_TEST_SUITE_P(States, ConsentGateTest,
                         ::testing::Values(GateCase{"DoesNotApply", ConsentDialogState::DoesNotApply, false, true},
                                           GateCase{"Unknown", ConsentDialogState::Unknown, false, true},
                                           GateCase{"AppliesFirstRun", ConsentDialogState::Applies, false, false},
                                           GateCase{"AppliesAnswered", ConsentDialogState::Applies, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsHandlerTest, AcceptingThePromptLetsTheRepeatedRequestThroughOnce) {
  Boot(WithConsent(ConsentDialogState::Applies));
  engine::Engine::RunFrames(30 * 6);
  ASSERT_EQ(MediationSdk::RewardedLoadRequests(), 0);
  // Accept closes the prompt within the call, so the checks right after it need no frame to pass.
  PelmarStudios::Suite::PelmarGDPR::View()->Accept(true, true);
  EXPECT_FALSE(GDPRHelper::GDPRPromptActive());
  EXPECT_EQ(MediationSdk::RewardedLoadRequests(), 1);  // the close loads everything
  engine::Engine::RunFrames(30);
  EXPECT_EQ(MediationSdk::RewardedLoadRequests(), 2);  // one repeated first request, then it stops
  EXPECT_TRUE(AdsHandler::Instance->rewardedLoadInitialized);
  EXPECT_TRUE(AdsHandler::Instance->IsRewardedAdReady());
}

TEST_F(AdsHandlerTest, ModuleReportsEveryRewardedCallbackBeforeTheFacade) {
  Boot({});
  Record();
  // Drops what boot reported, so that front() below is the first event of this show.
  platform::analytics::Transport::Clear();
  size_t analyticsAtShow = 0;
  // This listener notes how many analytics events existed when the facade raised Show. At least
  // one means that the module had reported before the facade did.
  AdsHandler::LabeledRVShow.Add(
      this, [&](std::string) { analyticsAtShow = platform::analytics::Transport::Recorded().size(); });
  Show("Revive");
  ASSERT_GE(analyticsAtShow, 1u);
  const auto& first = platform::analytics::Transport::Recorded().front();
  EXPECT_EQ(first.adEventType, 2);  // RewardVideoShow from the module, with the SDK's placement
  EXPECT_EQ(first.eventParams["placement"], "Revive");
  EXPECT_EQ(first.eventParams["adProvider"], "StandIn");
}

}  // namespace

namespace {

class AdModuleRemoteReadsTest : public AdsHandlerTest {};

TEST_F(AdModuleRemoteReadsTest, BadRemoteTextsReadAsDefaultsAndAreLoggedOnce) {
  // Neither text can be read as a usable value, so the banner is still created, as it is without
  // the variable.
  MediationSdk::SetRemoteVariables({{"bannersDisabled", "maybe"}, {"interstitialTimer", "soon"}});
  Boot({});
  EXPECT_TRUE(LogContains("MaxSDK init Complete."));
  EXPECT_TRUE(MediationSdk::BannerCreated(MAXHandler::_settings->bannerAdUnitIdAndroid));
  // Asks repeatedly, so that a complaint logged on each query would push the counts below above 1.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(AdsHandler::Instance->IsRewardedAdReady());
  EXPECT_EQ(LogCount("\"bannersDisabled\" unusable"), 1);
  EXPECT_EQ(LogCount("\"interstitialTimer\" unusable"), 1);
}

TEST_F(AdModuleRemoteReadsTest, BannersCanBeSwitchedOffRemotely) {
  MediationSdk::SetRemoteVariables({{"bannersDisabled", "true"}});
  Boot({});
  EXPECT_FALSE(MediationSdk::BannerCreated(MAXHandler::_settings->bannerAdUnitIdAndroid));
}

}  // namespace
