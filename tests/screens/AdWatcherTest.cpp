// The video panels' base against the real facade: one video and one outcome per press, the blocker up
// exactly while its own video runs, other panels' videos ignored, templates remade after a level load,
// and the ad-not-ready notice restarted by each press that finds no video.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/screens/AdNotReadyNotice.h"
#include "game/screens/AdWatcher.h"
#include "screens/ScreensTestFixture.h"

namespace {

using engine::GameObject;
using screenstest::AdsHandler;
using screenstest::AdsMode;
using screenstest::MediationSdk;

// A panel that presses its own button on demand and writes down each outcome it is handed.
class ProbeWatcher : public Main::UIModule::AdWatcher {
 public:
  void Press(const std::string& placement = "Probe") { ShowRewardedAd(placement); }
  std::vector<bool> outcomes;

 protected:
  void OnRewardedAdCompleted(bool rewardGranted) override { outcomes.push_back(rewardGranted); }
};

class AdWatcherTest : public screenstest::ScreensTest {
 protected:
  static ProbeWatcher* MakePanel(const std::string& name = "Panel") {
    return GameObject::Create(name)->AddComponent<ProbeWatcher>();
  }
};

TEST_F(AdWatcherTest, EachOutcomeReachesTheHookOnceWhenTheVideoIsHidden) {
  struct Case {
    const char* name;
    AdsMode outcome;
    bool granted;
  };
  const std::vector<Case> cases = {
      {"completed", AdsMode::Complete, true},
      {"closed early", AdsMode::Close, false},
      {"failed to show", AdsMode::Fail, false},
  };
  BootServices();
  ProbeWatcher* panel = MakePanel();
  ASSERT_NE(panel->raycastBlocker.get(), nullptr) << "made when the panel is enabled";
  ASSERT_NE(panel->adNotReady.get(), nullptr);
  EXPECT_FALSE(panel->raycastBlocker->activeSelf());
  EXPECT_FALSE(panel->adNotReady->activeSelf());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel->outcomes.clear();
    ASSERT_TRUE(AdsHandler::Instance->IsRewardedAdReady());
    MediationSdk::Script().shows.push_back(c.outcome);
    panel->Press();
    EXPECT_TRUE(panel->TrackingRewardedAd());
    EXPECT_TRUE(panel->raycastBlocker->activeSelf());
    engine::Engine::RunFrames(2);
    EXPECT_EQ(panel->outcomes, std::vector<bool>{c.granted});
    EXPECT_FALSE(panel->TrackingRewardedAd());
    EXPECT_FALSE(panel->RewardedAdRewardGranted()) << "cleared once the hook has read it";
    EXPECT_FALSE(panel->raycastBlocker->activeSelf());
    engine::Engine::RunFrames(2);  // the next video arrives
  }
}

TEST_F(AdWatcherTest, ASecondPressBeforeTheVideoStartsIsIgnoredWithoutANotice) {
  BootServices();
  ProbeWatcher* panel = MakePanel();
  panel->Press("VIPLevelOffer");
  panel->Press("VIPLevelOffer");
  EXPECT_FALSE(panel->adNotReady->activeSelf());
  engine::Engine::RunFrames(3);
  EXPECT_EQ(MediationSdk::ShownPlacements(), std::vector<std::string>{"VIPLevelOffer"});
  EXPECT_EQ(panel->outcomes, std::vector<bool>{true});
}

TEST_F(AdWatcherTest, CompletionWaitsForTheHiddenEventBeforeTheHook) {
  BootServices();
  ProbeWatcher* panel = MakePanel();
  panel->Press();
  // The facade's completion alone, before the stand-in delivers anything of the video.
  AdsHandler::RewardedAdCompleted.Invoke();
  EXPECT_TRUE(panel->RewardedAdRewardGranted());
  EXPECT_TRUE(panel->raycastBlocker->activeSelf());
  EXPECT_TRUE(panel->outcomes.empty());
  engine::Engine::RunFrames(2);
  EXPECT_EQ(panel->outcomes, std::vector<bool>{true});
  EXPECT_FALSE(panel->raycastBlocker->activeSelf());
}

TEST_F(AdWatcherTest, HiddenWithoutCompletionHandsFalse) {
  BootServices();
  ProbeWatcher* panel = MakePanel();
  MediationSdk::Script().shows.push_back(AdsMode::Close);
  panel->Press();
  AdsHandler::RewardedAdHidden.Invoke();
  EXPECT_EQ(panel->outcomes, std::vector<bool>{false});
  EXPECT_FALSE(panel->TrackingRewardedAd());
  engine::Engine::RunFrames(2);  // the stand-in's own hide finds the panel idle
  EXPECT_EQ(panel->outcomes, std::vector<bool>{false});
}

TEST_F(AdWatcherTest, AnotherPanelsVideoLeavesThisPanelIdleAndUngranted) {
  BootServices();
  ProbeWatcher* idle = MakePanel("Idle");
  ProbeWatcher* other = MakePanel("Other");
  other->Press();
  engine::Engine::RunFrames(2);
  EXPECT_EQ(other->outcomes, std::vector<bool>{true});
  EXPECT_TRUE(idle->outcomes.empty());
  EXPECT_FALSE(idle->RewardedAdRewardGranted());
  EXPECT_FALSE(idle->raycastBlocker->activeSelf());
  EXPECT_NE(idle->raycastBlocker.get(), other->raycastBlocker.get()) << "each panel owns its blocker";

  // A video asked of the facade directly (another kind of caller) is no panel's either.
  engine::Engine::RunFrames(2);
  AdsHandler::Instance->ShowRewardedAd("Revive");
  engine::Engine::RunFrames(2);
  EXPECT_EQ(idle->outcomes.size(), 0u);
  EXPECT_EQ(other->outcomes.size(), 1u);

  // The idle panel's own next video starts from false.
  engine::Engine::RunFrames(2);
  MediationSdk::Script().shows.push_back(AdsMode::Close);
  idle->Press();
  engine::Engine::RunFrames(2);
  EXPECT_EQ(idle->outcomes, std::vector<bool>{false});
}

TEST_F(AdWatcherTest, APanelKeptAcrossALevelLoadMakesItsTemplatesAnew) {
  BootServices();
  engine::SceneManager::RegisterScene(1, "Level", [] {});
  ProbeWatcher* panel = MakePanel();
  engine::Object::DontDestroyOnLoad(&panel->gameObject());
  GameObject* oldBlocker = panel->raycastBlocker.get();
  ASSERT_NE(oldBlocker, nullptr);
  engine::SceneManager::LoadScene(1);
  engine::Engine::RunFrames(2);
  EXPECT_EQ(panel->raycastBlocker.get(), nullptr) << "destroyed with the old scene";
  EXPECT_EQ(panel->adNotReady.get(), nullptr);

  MediationSdk::Script().shows.push_back(AdsMode::Close);
  panel->Press();
  ASSERT_NE(panel->raycastBlocker.get(), nullptr);
  EXPECT_TRUE(panel->raycastBlocker->activeSelf());
  EXPECT_NE(panel->adNotReady.get(), nullptr);
  engine::Engine::RunFrames(2);
  EXPECT_EQ(panel->outcomes, std::vector<bool>{false});
  EXPECT_FALSE(panel->raycastBlocker->activeSelf());
}

TEST_F(AdWatcherTest, EachPressWithoutAVideoRestartsTheNotice) {
  using Main::UIModule::AdNotReadyNotice;
  const float showsFor =
      AdNotReadyNotice::PopDuration + AdNotReadyNotice::HoldDuration + AdNotReadyNotice::FadeDuration;
  BootServices(AdsMode::None);
  engine::Engine::RunFrames(10);
  ASSERT_FALSE(AdsHandler::Instance->IsRewardedAdReady());
  ProbeWatcher* panel = MakePanel();
  panel->Press();
  EXPECT_TRUE(panel->adNotReady->activeSelf());
  engine::Engine::RunFrames(30);  // one second in: the notice is holding
  panel->Press();
  const float secondPress = engine::Time::time();
  EXPECT_TRUE(panel->adNotReady->activeSelf());
  engine::Engine::RunFrames(1);
  EXPECT_LT(panel->adNotReady->transform().Find("Message")->localScale().x, 0.9f) << "the pop starts over";

  // Still up past the end of the first press's appearance; gone after the second one's.
  while (engine::Time::time() < secondPress + showsFor - 0.2f) engine::Engine::RunFrame();
  EXPECT_TRUE(panel->adNotReady->activeSelf());
  engine::Engine::RunFrames(15);
  EXPECT_FALSE(panel->adNotReady->activeSelf());
  EXPECT_FALSE(panel->TrackingRewardedAd());
  EXPECT_FALSE(panel->raycastBlocker->activeSelf());
  EXPECT_TRUE(panel->outcomes.empty());
  EXPECT_TRUE(MediationSdk::ShownPlacements().empty());
}

}  // namespace
