// The pre-game offers in the real level scene, pressed through the event system: the magnet button's
// levels, its dimmed polling, its purchase and its deafness while its video runs; the VIP offer's
// levels and conditions, its take, its early close and its skip.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/GameController.h"
#include "game/core/app/AppController.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/core/player/Player.h"
#include "game/scenes/Scenes.h"
#include "game/screens/ClickableElement.h"
#include "game/screens/PowerUpRVButton.h"
#include "game/screens/VIPLevelOffer.h"
#include "platform/ads/VideoOverlay.h"
#include "screens/ScreensTestFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using Main::CoreModule::AppController;
using Main::CoreModule::GameController;
using Main::CoreModule::GameState;
using Main::CoreModule::LevelType;
using Main::CoreModule::PlayerInfo;
using Main::UIModule::PowerUpRVButton;
using Main::UIModule::VIPLevelOffer;
using screenstest::AdsHandler;
using screenstest::AdsMode;
using screenstest::MediationSdk;

// StartLevel writes these values into the save before it boots the game. The braces in the tests
// fill them in this order, so {5} means level 5 with no magnet stored and a VIP level available,
// and {5, false, false} takes that VIP level away.
struct Progress {
  int level = 1;
  bool magnetStored = false;
  bool vipAvailable = true;
};

// Both counters are fed by static events of the screen classes, so a test can count grants and
// press feedback without a pointer to the object that raised them.
class PreGameOffersTest : public screenstest::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
    PowerUpRVButton::MagnetGranted.Add(this, [this] { ++magnetsGranted; });
    Main::UIModule::ClickableElement::OnClick.Add(this, [this] { ++clicks; });
  }
  // The handlers capture this fixture and sit in static events, so they have to go before the
  // fixture does. The loaded level type is static as well; it is put back to standard so that a
  // test which entered a VIP level does not change how the next one boots.
  void TearDown() override {
    PowerUpRVButton::MagnetGranted.Remove(this);
    Main::UIModule::ClickableElement::OnClick.Remove(this);
    ScreensTest::TearDown();
    AppController::SetLoadedLevelType(LevelType::LevelStandard);
  }

  /// Boots the game with that progress saved and waits until its level scene has started.
  void StartLevel(Progress progress, AdsMode mode = AdsMode::Complete) {
    // The save is written before the engine starts, because the offers decide from it whether to
    // show when the level comes up.
    PlayerInfo::SetLevelReached(progress.level);
    PlayerInfo::SetRVMagnetActive(progress.magnetStored);
    PlayerInfo::SetGoldLevelAvailable(progress.vipAvailable);
    Configure(With(mode));
    Main::RegisterScenes();
    engine::Engine::Start(0);
    WaitForLevel();
  }

  // Press and release fall in separate frames, so the event system sees a finger go down and then
  // lift. On return the release has already been processed by a full frame.
  static void Tap(Vector2 p) {
    engine::InputFeed::TouchDown(0, p);
    engine::Engine::RunFrame();
    engine::InputFeed::TouchUp(0);
    engine::Engine::RunFrame();
  }
  // Takes fractions of the screen size set in SetUp: (0.5, 0.3) becomes pixel (540, 576). A change
  // of that size has to be made here too.
  static void TapAt(float x, float y) { Tap(Vector2(x * 1080.0f, y * 1920.0f)); }
  // The canvases are brought up to date first, so that the rectangle's centre is where the element
  // is now. A failed assertion returns from this helper alone; the calling test carries on without
  // the tap.
  static void TapOn(const std::string& name) {
    engine::Canvas::ForceUpdateCanvases();
    GameObject* go = GameObject::Find(name);
    ASSERT_NE(go, nullptr) << "nothing active named " << name;
    Tap(go->GetComponent<engine::RectTransform>()->ScreenRect().center());
  }

  static PowerUpRVButton* Magnet() { return PowerUpRVButton::Instance; }
  // A missing button counts as not showing. MagnetAlpha has no such check, so call it only where
  // the button is known to exist.
  static bool MagnetShows() { return Magnet() && Magnet()->gameObject().activeInHierarchy(); }
  static float MagnetAlpha() { return Magnet()->canvasGroup->alpha(); }
  static bool OfferShows() { return VIPLevelOffer::Instance && VIPLevelOffer::Instance->IsActive(); }

  int magnetsGranted = 0;
  int clicks = 0;
};

// ---- Magnet button

TEST_F(PreGameOffersTest, MagnetButtonShowsFromLevelFourWhileNoMagnetIsStored) {
  struct Case {
    const char* name;
    Progress progress;
    bool shows;
  };
  // Levels 3 and 4 pin both sides of the threshold, and the last row differs from the level 4 row
  // only in the stored magnet.
  const std::vector<Case> cases = {
      {"level 3", {3, false}, false},
      {"level 4", {4, false}, true},
      {"level 12", {12, false}, true},
      {"a bought magnet still stored", {4, true}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(c.progress);
    EXPECT_EQ(MagnetShows(), c.shows);
    // SetUp runs once for the whole table, so each case tears the game down and leaves a freshly
    // initialised engine for the next StartLevel, and after the last case for TearDown.
    engine::Engine::Shutdown();
    Main::Services::ResetServices();
    engine::Engine::Init();
  }
}

TEST_F(PreGameOffersTest, MagnetButtonStaysDimmedUntilAVideoIsReadyThenLightsWithinHalfASecond) {
  // Two failed loads hold the first video back for six seconds, well after the level has started.
  MediationSdk::Script().loads.push_back({.filled = false});
  MediationSdk::Script().loads.push_back({.filled = false});
  StartLevel({4});
  // If a video were ready already, the dimmed checks below would prove nothing, so the test stops
  // here.
  ASSERT_FALSE(AdsHandler::Instance->IsRewardedAdReady());
  EXPECT_FLOAT_EQ(MagnetAlpha(), PowerUpRVButton::DimmedAlpha);
  TapOn("PowerUpRVButton");  // a press while dimmed does nothing
  EXPECT_TRUE(MediationSdk::ShownPlacements().empty());

  float readyAt = -1.0f;
  // Runs at most 300 frames, ten seconds at 30 frames a second, and stops as soon as the button is
  // fully lit.
  for (int frame = 0; frame < 30 * 10 && MagnetAlpha() < 1.0f; ++frame) {
    engine::Engine::RunFrame();
    // A negative readyAt means no video has been seen yet. It is set before the alpha check, so in
    // the very frame the video arrives the button may be dimmed or lit; in the frames before that
    // it must be dimmed.
    if (readyAt < 0.0f && AdsHandler::Instance->IsRewardedAdReady()) readyAt = engine::Time::time();
    if (readyAt < 0.0f) {
      EXPECT_FLOAT_EQ(MagnetAlpha(), PowerUpRVButton::DimmedAlpha);
    }
  }
  ASSERT_GE(readyAt, 0.0f);
  ASSERT_FLOAT_EQ(MagnetAlpha(), 1.0f);
  EXPECT_TRUE(Magnet()->IsReady());
  // In the worst case the video arrives just after a poll and waits one whole interval, and the
  // next poll can land up to one frame late.
  EXPECT_LE(engine::Time::time() - readyAt, PowerUpRVButton::PollInterval + 1.0f / 30.0f);
  EXPECT_EQ(GameController::Instance->State(), GameState::PreGame) << "a tap on the button starts no run";
}

TEST_F(PreGameOffersTest, ACompletedMagnetVideoStoresTheMagnetOnceAndTheButtonGoes) {
  StartLevel({4});
  // Twenty frames, two thirds of a second, give the poll time to notice the loaded video and light
  // the button.
  engine::Engine::RunFrames(20);
  ASSERT_FLOAT_EQ(MagnetAlpha(), 1.0f);
  // Counted before the tap, so the check below measures the increase and does not depend on how
  // many such objects the scene holds already.
  const int effectsBefore = CountNamed("power-up-collect");
  TapOn("PowerUpRVButton");
  engine::Engine::RunFrames(2);
  EXPECT_EQ(MediationSdk::ShownPlacements(), std::vector<std::string>{"MagnetPowerUp"});
  EXPECT_TRUE(PlayerInfo::RVMagnetActive());
  EXPECT_EQ(magnetsGranted, 1);
  EXPECT_FALSE(MagnetShows());
  EXPECT_EQ(CountNamed("power-up-collect"), effectsBefore + 1);
  EXPECT_EQ(clicks, 0) << "the magnet button gives no press feedback";
  EXPECT_EQ(GameController::Instance->State(), GameState::PreGame);
}

TEST_F(PreGameOffersTest, AMagnetVideoClosedEarlyGrantsNothingAndThePollResumes) {
  StartLevel({4});
  engine::Engine::RunFrames(20);
  // Scripts the outcome of the next video, in place of the completed one that StartLevel asks for
  // by default.
  MediationSdk::Script().shows.push_back(AdsMode::Close);
  TapOn("PowerUpRVButton");
  // Steps one frame at a time, so that hiddenAt is taken in the frame the callbacks finish. A
  // fixed wait would blur the interval measured from it.
  for (int frame = 0; frame < 5 && Magnet()->ProcessingAdsCallbacks(); ++frame) engine::Engine::RunFrame();
  const float hiddenAt = engine::Time::time();  // the frame the hidden event came in
  EXPECT_FALSE(PlayerInfo::RVMagnetActive());
  EXPECT_EQ(magnetsGranted, 0);
  ASSERT_TRUE(MagnetShows());
  EXPECT_FALSE(Magnet()->ProcessingAdsCallbacks());
  EXPECT_FALSE(Magnet()->IsReady());
  EXPECT_FLOAT_EQ(MagnetAlpha(), PowerUpRVButton::DimmedAlpha);
  while (MagnetAlpha() < 1.0f && engine::Time::time() < hiddenAt + 2.0f) engine::Engine::RunFrame();
  EXPECT_FLOAT_EQ(MagnetAlpha(), 1.0f);
  // The lower bound shows that the poll waits a full interval again and does not relight the
  // button at once; the upper bound allows one more frame. The 1e-4 absorbs rounding in the float
  // times.
  EXPECT_GE(engine::Time::time() - hiddenAt, PowerUpRVButton::PollInterval - 1e-4f);
  EXPECT_LE(engine::Time::time() - hiddenAt, PowerUpRVButton::PollInterval + 1.0f / 30.0f + 1e-4f);
}

TEST_F(PreGameOffersTest, ASecondMagnetPressWhileItsVideoRunsAsksForNoOtherVideo) {
  StartLevel({4});
  engine::Engine::RunFrames(20);
  platform::ads::SetDesktopOverlay(true);  // the video stays on screen until it runs out
  TapOn("PowerUpRVButton");
  ASSERT_TRUE(Magnet()->ProcessingAdsCallbacks());
  // With another video loaded, a missing second placement can only be the button's own refusal,
  // not a lack of videos.
  LoadNextVideo();
  ASSERT_TRUE(AdsHandler::Instance->IsRewardedAdReady()) << "a second video is there to be asked for";
  Magnet()->OnClick();  // the second tap of a double tap, landing before the video covers the screen
  EXPECT_EQ(MediationSdk::ShownPlacements(), std::vector<std::string>{"MagnetPowerUp"});

  // Waits up to eight seconds for the video to run out; the button going away marks the grant.
  for (int frame = 0; frame < 30 * 8 && MagnetShows(); ++frame) engine::Engine::RunFrame();
  EXPECT_EQ(magnetsGranted, 1);
  EXPECT_TRUE(PlayerInfo::RVMagnetActive());
  EXPECT_EQ(MediationSdk::ShownPlacements().size(), 1u);
}

TEST_F(PreGameOffersTest, TheRunsStartHidesTheMagnetButtonForGood) {
  StartLevel({4});
  ASSERT_TRUE(MagnetShows());
  // Pixel (540, 576) is clear of the button, so this tap starts the run.
  TapAt(0.5f, 0.3f);
  ASSERT_EQ(GameController::Instance->State(), GameState::Game);
  EXPECT_FALSE(MagnetShows());
}

// ---- VIP level offer

TEST(VIPLevelOfferRule, EverySixthStandardLevelFromLevelFive) {
  struct Case {
    int level;
    LevelType type;
    bool qualifies;
  };
  // A standard level qualifies when it leaves 5 after division by 6: 5, 11, 17 and 23 do, while 10
  // leaves 4. INT_MIN leaves -2, since the remainder takes the sign of the level, and INT_MAX
  // leaves 1, so both are refused.
  const std::vector<Case> cases = {
      {1, LevelType::LevelStandard, false},
      {4, LevelType::LevelStandard, false},
      {5, LevelType::LevelStandard, true},
      {6, LevelType::LevelStandard, false},
      {10, LevelType::LevelStandard, false},
      {11, LevelType::LevelStandard, true},
      {17, LevelType::LevelStandard, true},
      {23, LevelType::LevelStandard, true},
      {0, LevelType::LevelStandard, false},
      {INT_MIN, LevelType::LevelStandard, false},
      {INT_MAX, LevelType::LevelStandard, INT_MAX % 6 == 5},
      {5, LevelType::LevelVIP, false},
      {11, LevelType::LevelVIP, false},
  };
  for (const Case& c : cases) EXPECT_EQ(VIPLevelOffer::Qualifies(c.level, c.type), c.qualifies) << "level " << c.level;
}

TEST_F(PreGameOffersTest, TheOfferShowsOnQualifyingStandardLevelsWhileAVipLevelIsAvailable) {
  struct Case {
    const char* name;
    Progress progress;
    LevelType type;
    bool shows;
  };
  const std::vector<Case> cases = {
      {"level 5", {5}, LevelType::LevelStandard, true},
      {"level 5, VIP level used up", {5, false, false}, LevelType::LevelStandard, false},
      {"level 6", {6}, LevelType::LevelStandard, false},
      {"level 11", {11}, LevelType::LevelStandard, true},
      {"a VIP level on counter 5", {5}, LevelType::LevelVIP, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartLevel(c.progress);
    // StartLevel boots a standard level, so the VIP case loads a second level on top of it. The
    // save still says level 5, which leaves the type as the only reason to hide the offer.
    if (c.type == LevelType::LevelVIP) {
      AppController::LoadLevelByType(LevelType::LevelVIP);
      WaitForLevel();
      ASSERT_EQ(AppController::LoadedLevelType(), LevelType::LevelVIP);
    }
    EXPECT_EQ(OfferShows(), c.shows);
    engine::Engine::Shutdown();
    Main::Services::ResetServices();
    engine::Engine::Init();
    // The loaded type is kept outside the engine and the services, so it is reset by hand before
    // the next case boots.
    AppController::SetLoadedLevelType(LevelType::LevelStandard);
  }
}

TEST_F(PreGameOffersTest, TakingTheOfferWithACompletedVideoLoadsTheVipLevel) {
  StartLevel({5});
  ASSERT_TRUE(OfferShows());
  TapAt(0.5f, 0.15f);  // the dimmed screen around the window is interface, not the runway
  EXPECT_EQ(GameController::Instance->State(), GameState::PreGame);
  EXPECT_EQ(clicks, 0);

  TapOn("Claim");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(MediationSdk::ShownPlacements(), std::vector<std::string>{"VIPLevelOffer"});
  // The VIP level is marked as used once the video completes, before the new level has loaded.
  EXPECT_FALSE(PlayerInfo::GoldLevelAvailable());
  EXPECT_TRUE(OfferShows()) << "the taken offer stays up while the level fades out";
  WaitForLevel();
  EXPECT_EQ(AppController::LoadedLevelType(), LevelType::LevelVIP);
  EXPECT_FALSE(OfferShows());
}

TEST_F(PreGameOffersTest, AnOfferVideoClosedEarlyLeavesTheOfferOpen) {
  StartLevel({5});
  MediationSdk::Script().shows.push_back(AdsMode::Close);
  TapOn("Claim");
  engine::Engine::RunFrames(20);
  EXPECT_TRUE(OfferShows());
  EXPECT_TRUE(PlayerInfo::GoldLevelAvailable());
  EXPECT_EQ(AppController::LoadedLevelType(), LevelType::LevelStandard);
  // Tracking has ended and the raycast blocker is off again, so the open offer can be pressed once
  // more.
  EXPECT_FALSE(VIPLevelOffer::Instance->TrackingRewardedAd());
  EXPECT_FALSE(VIPLevelOffer::Instance->raycastBlocker->activeSelf());
}

TEST_F(PreGameOffersTest, ASkippedOfferStaysUsedUpUntilTheNextStandardWin) {
  StartLevel({5});
  TapOn("Skip");
  EXPECT_FALSE(OfferShows());
  EXPECT_FALSE(PlayerInfo::GoldLevelAvailable());
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(MediationSdk::ShownPlacements().empty());

  // Level 5 still qualifies and is still standard, so only the used-up flag keeps the offer away
  // after this reload.
  AppController::LoadLevel();  // the same level again, as after a loss
  WaitForLevel();
  EXPECT_EQ(PlayerInfo::LevelReached(), 5);
  EXPECT_FALSE(OfferShows());

  // Raising the player's finished state stands for a win without playing the run. It makes a VIP
  // level available again and moves the save from level 5 to 6.
  Main::CoreModule::Player::StateUpdated.Invoke(Main::CoreModule::PlayerState::Finished);
  EXPECT_TRUE(PlayerInfo::GoldLevelAvailable());
  EXPECT_EQ(PlayerInfo::LevelReached(), 6);
}

}  // namespace
