// The desktop rewarded-video overlay, driven through the frame loop: its two outcomes, its clock and
// its place above every other canvas.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/services/ServicesFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/VideoOverlay.h"

namespace {

using namespace platform::ads;

// Plays rewarded videos with the desktop overlay switched on and compares the recorded SDK events
// with an expected list. ShowVideo loads an ad, gives it a frame to become ready and shows it; Tap
// and RunSeconds then move input and clock forward by running frames. The overlay's outcome still
// travels through the SDK's queue, so tests run a few more frames before checking events. Engine,
// screen and SDK are static state, set up anew in SetUp and shut down in TearDown.
class VideoOverlayTest : public servicestest::DataDirTest {
 protected:
  void SetUp() override {
    DataDirTest::SetUp();
    engine::Engine::Init();
    // Fixes the screen so that pixel positions are known: its middle is (540, 960), the point the
    // tap test uses.
    engine::Screen::SetSize(1080, 1920);
    MediationSdk::Reset();
    SetDesktopOverlay(true);
    auto& r = MediationSdk::Rewarded;
    r.OnAdDisplayedEvent.Add(this, [this](std::string, AdInfo) { calls.push_back("displayed"); });
    r.OnAdReceivedRewardEvent.Add(this, [this](std::string, Reward, AdInfo) { calls.push_back("reward"); });
    r.OnAdHiddenEvent.Add(this, [this](std::string, AdInfo) { calls.push_back("hidden"); });
    r.OnAdDisplayFailedEvent.Add(this, [this](std::string, ErrorInfo, AdInfo) { calls.push_back("failed"); });
  }
  void TearDown() override {
    engine::Engine::Shutdown();
    MediationSdk::Reset();
    DataDirTest::TearDown();
  }

  /// Loads and shows one video, then runs a frame so the overlay and the display callback are up.
  void ShowVideo() {
    MediationSdk::LoadRewardedAd("rv");
    engine::Engine::RunFrame();
    // A failed ASSERT leaves just this helper, not the calling test, so the tests check the
    // overlay for themselves.
    ASSERT_TRUE(MediationSdk::IsRewardedAdReady("rv"));
    MediationSdk::ShowRewardedAd("rv", "DoubleCoins");
    engine::Engine::RunFrame();
  }
  // Press and release fall in separate frames, so the frame loop sees the touch down in one and up
  // in the next.
  static void Tap(engine::Vector2 p) {
    engine::InputFeed::TouchDown(0, p);
    engine::Engine::RunFrame();
    engine::InputFeed::TouchUp(0);
    engine::Engine::RunFrame();
  }
  // Thirty frames make a second. Adding 0.5 before the cast rounds to the nearest frame, so 0.6 s
  // gives 18 even if the float product fell just below it.
  static void RunSeconds(float seconds) { engine::Engine::RunFrames(static_cast<int>(seconds * 30.0f + 0.5f)); }

  std::vector<std::string> calls;
};

TEST_F(VideoOverlayTest, WatchingToTheEndRewardsAndClosingEarlyDoesNot) {
  struct Case {
    const char* name;
    float timeScale;
    float waitBeforeClose;  // < 0: never press close, just wait the video out
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"watched", 1.0f, -1.0f, {"displayed", "reward", "hidden"}},
      {"watched while the game is paused", 0.0f, -1.0f, {"displayed", "reward", "hidden"}},
      {"closed at once", 1.0f, 0.0f, {"displayed", "hidden"}},
      {"closed after 4 s", 1.0f, 4.0f, {"displayed", "hidden"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Runs the fixture's cycle by hand so that each case begins with a new engine and no overlay.
    // TearDown comes first because the framework has already called SetUp once; its own TearDown
    // then closes the last case.
    TearDown();
    calls.clear();
    SetUp();
    // At scale 0 the countdown must still run out, so it cannot depend on scaled game time.
    engine::Time::SetTimeScale(c.timeScale);
    ShowVideo();
    RewardedVideoOverlay* overlay = RewardedVideoOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"displayed"});
    if (c.waitBeforeClose < 0) {
      // Brackets the end of the countdown: 135 frames (4.5 s) bring no reward, and 18 more (5.1 s
      // in all) must bring it.
      RunSeconds(4.5f);
      EXPECT_EQ(calls, std::vector<std::string>{"displayed"}) << "rewarded before the countdown ended";
      EXPECT_NE(RewardedVideoOverlay::Current(), nullptr);
      RunSeconds(0.6f);
    } else {
      RunSeconds(c.waitBeforeClose);
      // The overlay has to be up still, as the pointer taken above is used for the tap. A wait of
      // 0 runs no frames, so that case closes at once.
      ASSERT_NE(RewardedVideoOverlay::Current(), nullptr);
      Tap(overlay->CloseButton()->gameObject().GetComponent<engine::RectTransform>()->ScreenRect().center());
    }
    engine::Engine::RunFrames(2);  // the outcome's callbacks arrive through the SDK's pump
    EXPECT_EQ(calls, c.expected);
    EXPECT_EQ(RewardedVideoOverlay::Current(), nullptr);
    engine::Time::SetTimeScale(1.0f);
  }
}

TEST_F(VideoOverlayTest, OverlayIsTopmostAndTakesTheTapsMeantForTheGame) {
  engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  engine::GameObject* gameCanvas = engine::GameObject::Create("GameCanvas");
  // A high order of its own for the game's canvas, so the overlay has to rank above 5000 to come
  // out on top.
  gameCanvas->AddComponent<engine::Canvas>()->SetSortingOrder(5000);
  engine::GameObject* buttonObject = engine::GameObject::Create("FullScreenButton", &gameCanvas->transform());
  auto* rt = buttonObject->AddComponent<engine::RectTransform>();
  // Anchors at opposite corners with no size delta stretch the button over the whole canvas, so a
  // tap at any point would reach it if the overlay let it through.
  rt->SetAnchors(engine::Vector2(0, 0), engine::Vector2(1, 1));
  rt->SetSizeDelta(engine::Vector2(0, 0));
  buttonObject->AddComponent<engine::Image>();
  int gameClicks = 0;
  buttonObject->AddComponent<engine::Button>()->onClick.Add(this, [&gameClicks] { ++gameClicks; });

  ShowVideo();
  ASSERT_NE(RewardedVideoOverlay::Current(), nullptr);
  // The last active canvas is the topmost one.
  EXPECT_EQ(engine::Canvas::ActiveCanvases().back(), RewardedVideoOverlay::Current()->GetComponent<engine::Canvas>());
  Tap(engine::Vector2(540, 960));  // the middle of the "video"
  EXPECT_EQ(gameClicks, 0);
  EXPECT_NE(RewardedVideoOverlay::Current(), nullptr);
  Tap(RewardedVideoOverlay::Current()
          ->CloseButton()
          ->gameObject()
          .GetComponent<engine::RectTransform>()
          ->ScreenRect()
          .center());
  engine::Engine::RunFrames(2);
  // The close button lies over the game's button, so this also shows that the closing tap does not
  // fall through as the overlay goes away.
  EXPECT_EQ(gameClicks, 0);
  EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "hidden"}));
  Tap(engine::Vector2(540, 960));
  EXPECT_EQ(gameClicks, 1);  // with the overlay gone the game hears taps again
}

TEST_F(VideoOverlayTest, WithoutTheSwitchScriptedOutcomesApplyAndNoOverlayShows) {
  SetDesktopOverlay(false);
  // With the overlay off the script decides the outcome: Close ends the video without a tap and
  // without a reward.
  MediationSdk::Script().shows.push_back(AdsMode::Close);
  ShowVideo();
  EXPECT_EQ(RewardedVideoOverlay::Current(), nullptr);
  engine::Engine::RunFrames(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"displayed", "hidden"}));
}

TEST_F(VideoOverlayTest, AScriptedDisplayFailureStillFailsWithTheOverlayOn) {
  // The load itself succeeds, as ShowVideo asserts. The scripted Fail then takes precedence over
  // the overlay, so displayed is missing from the events.
  MediationSdk::Script().shows.push_back(AdsMode::Fail);
  ShowVideo();
  engine::Engine::RunFrames(2);
  EXPECT_EQ(RewardedVideoOverlay::Current(), nullptr);
  EXPECT_EQ(calls, std::vector<std::string>{"failed"});
}

}  // namespace
