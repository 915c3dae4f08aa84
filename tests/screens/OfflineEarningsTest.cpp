// Offline earnings against the real ad facade and a clock the test moves: the amount by level and time
// away, when the prompt opens and what it shows, the plain claim, the completed and the closed video, a
// focus change while it is open, and the game's start after a long absence.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/content/save/PlayerInfo.h"
#include "game/content/save/UpgradesInfo.h"
#include "game/core/GameController.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/core/camera/CameraController.h"
#include "game/prefabs/OfflineEarningsPrefabs.h"
#include "game/scenes/Scenes.h"
#include "game/screens/ClickableElement.h"
#include "game/screens/OfflineEarnings.h"
#include "game/services/PromptUI.h"
#include "screens/ScreenDriving.h"
#include "screens/ScreensTestFixture.h"

namespace {

using engine::DateTime;
using engine::TimeSpan;
using Main::CoreModule::GameController;
using Main::CoreModule::GameState;
using Main::CoreModule::OfflineEarnings;
using Main::CoreModule::PlayerInfo;
using Main::CoreModule::UpgradesInfo;
using screenstest::AdsMode;
using screenstest::MediationSdk;

const DateTime Start(2026, 3, 14, 9, 0, 0, engine::DateTimeKind::Utc);

// The amount grows in a straight line to 5000 + 250 * level at 7200 s and then stays. So 120 s at
// level 0 gives 5000 / 60 = 83.33, paid as 83, and 1800 s at level 1 gives a quarter of 5250.
// Level 40 is the last step, 5000 + 250 * 40 = 15000; time below zero gives 0.
TEST(OfflineEarningsAmountTest, GrowsWithTimeAwayUpToTwoHoursAndWithTheUpgrade) {
  struct Case {
    double seconds;
    int32_t level;
    int32_t amount;
  };
  const Case cases[] = {
      {120.0, 0, 83},        {7200.0, 0, 5000},          {7200.0 * 5, 0, 5000},
      {3 * 3600.0, 4, 6000}, {1800.0, 1, 1312},           // 1312.5: the half goes to the even neighbour
      {1800.0, 3, 1438},                                  // 1437.5
      {-60.0, 2, 0},                                      // a clock set back
      {7200.0, 40, 15000},   {7200.0, INT32_MAX, 15000},  // a saved level past the last step counts as it
  };
  for (const Case& c : cases)
    EXPECT_EQ(OfflineEarnings::EarningsFor(c.seconds, c.level), c.amount) << c.seconds << " s at level " << c.level;
}

class OfflineEarningsTest : public screenstest::ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
    now = Start;
    DateTime::SetNowProvider([this] { return now; });
    OfflineEarnings::OfflineEarningsCollected.Add(this, [this] { ++collected; });
    Main::UIModule::ClickableElement::OnClick.Add(this, [this] { ++clicks; });
  }
  void TearDown() override {
    OfflineEarnings::OfflineEarningsCollected.Remove(this);
    Main::UIModule::ClickableElement::OnClick.Remove(this);
    ScreensTest::TearDown();
    // Dropped after the base tear-down, so whatever asks for the time during it still gets the
    // test's clock, and before the fixture goes, since the provider reads its now.
    DateTime::SetNowProvider({});
  }

  /// The prompt over the boot services, for a player who has run the game before (unless firstRun)
  /// at that offline-earnings level, with a game controller in that state unless none.
  void Build(int32_t level = 0, std::optional<GameState> state = GameState::PreGame, bool firstRun = false) {
    // The saved values are written before the prompt exists, so it starts from them. Stamping the
    // present moment means no time away has built up, and the prompt stays shut until a case moves
    // the clock.
    UpgradesInfo::SetOfflineEarningsEnabled(!firstRun);
    UpgradesInfo::SetOfflineEarnings(level);
    UpgradesInfo::SetOfflineEarningsTimeStamp(now);
    BootServices();
    Main::Services::PromptUI::EnsureEventSystem();
    if (state) {
      controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
      // The controller announces PreGame on its first frame; the wanted state is set after that,
      // so that it is not overwritten.
      engine::Engine::RunFrame();
      controller->SetState(*state);
    }
    prompt = Main::Prefabs::CreateOfflineEarnings();
    engine::Engine::RunFrame();
  }

  /// Leaves the game, lets that many seconds pass and comes back, through the window's focus.
  void AwayFor(double seconds) {
    // A frame runs after each change of focus, so that the loss is handled before the clock jumps
    // and the return after it. The whole absence then lies between the two, and negative seconds
    // play a clock set back.
    engine::InputFeed::Focus(false);
    engine::Engine::RunFrame();
    now += TimeSpan::FromSeconds(seconds);
    engine::InputFeed::Focus(true);
    engine::Engine::RunFrame();
  }

  bool Showing() const { return prompt->IsShowing(); }
  // A missing label turns into a text that matches no amount, so a check on it fails with a
  // readable message instead of reading through null.
  static std::string Shown(const engine::Ref<engine::Text>& label) { return label ? label->text() : "<none>"; }
  void ExpectOffer(const std::string& amount, const std::string& plain, const std::string& video) const {
    EXPECT_TRUE(Showing());
    EXPECT_EQ(Shown(prompt->earningsTextMesh), amount);
    EXPECT_EQ(Shown(prompt->earningsOutlineTextMesh), amount);
    EXPECT_EQ(Shown(prompt->getBaseEarningsTextMesh), plain);
    EXPECT_EQ(Shown(prompt->getBaseEarningsOutlineTextMesh), plain);
    EXPECT_EQ(Shown(prompt->getMulEarningsTextMesh), video);
  }
  bool ConfirmationPlays() const {
    return prompt->coinsEarnedTextMesh && prompt->coinsEarnedTextMesh->gameObject().activeInHierarchy();
  }
  static void TapOn(const char* name) {
    // Find sees only active objects, so a tap by name also checks that the button is on screen. A
    // failed ASSERT here leaves only TapOn; the case itself goes on.
    engine::GameObject* go = engine::GameObject::Find(name);
    ASSERT_NE(go, nullptr) << "nothing active named " << name;
    screenstest::Tap(*go);
  }

  DateTime now;
  OfflineEarnings* prompt = nullptr;
  GameController* controller = nullptr;
  int collected = 0;
  int clicks = 0;
};

// The hour away before the switch is on earns nothing and is not owed later: the stamp moves to
// the return, and the second hour is the first to count.
TEST_F(OfflineEarningsTest, TheFirstLaunchSwitchesTheClockOnAndOffersNothing) {
  Build(0, GameState::PreGame, true);
  AwayFor(3600.0);
  EXPECT_TRUE(UpgradesInfo::OfflineEarningsEnabled());
  EXPECT_FALSE(Showing());
  EXPECT_EQ(UpgradesInfo::OfflineEarningsTimeStamp(), now);
  AwayFor(3600.0);
  EXPECT_TRUE(Showing()) << "from the next return on, time away earns";
}

// 120 s opens the prompt and 119 s does not. The video's offer is three times the rounded amount,
// 3 * 83 = 249, not 250 from 3 * 83.33. Having no controller counts as being outside a run.
TEST_F(OfflineEarningsTest, AReturnOffersTheCoinsOfTheTimeAwayOnlyOutsideARun) {
  struct Case {
    const char* name;
    int32_t level;
    double seconds;
    std::optional<GameState> state;
    const char* amount;  // null: no prompt
    const char* plain;
    const char* video;
  };
  const Case cases[] = {
      {"119 s", 0, 119.0, GameState::PreGame, nullptr, nullptr, nullptr},
      {"120 s", 0, 120.0, GameState::PreGame, "$83", "GET $83", "GET $249"},
      {"3 h at level 4", 4, 3 * 3600.0, GameState::PreGame, "$6000", "GET $6000", "GET $18000"},
      {"before any level", 0, 7200.0, std::nullopt, "$5000", "GET $5000", "GET $15000"},
      {"a clock set back", 0, -7200.0, GameState::PreGame, nullptr, nullptr, nullptr},
      {"during a run", 0, 7200.0, GameState::Game, nullptr, nullptr, nullptr},
      {"on the win screen", 0, 7200.0, GameState::Win, nullptr, nullptr, nullptr},
      {"on the lose screen", 0, 7200.0, GameState::Lose, nullptr, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.level, c.state);
    AwayFor(c.seconds);
    if (c.amount) {
      ExpectOffer(c.amount, c.plain, c.video);
    } else {
      EXPECT_FALSE(Showing());
    }
    EXPECT_EQ(UpgradesInfo::OfflineEarningsTimeStamp(), now) << "the time away is used up either way";
    EXPECT_EQ(collected, 0);
    // Each row gets a fresh game. SetUp comes last so that the framework's own TearDown after the
    // loop has something to take down.
    TearDown();
    SetUp();
  }
}

TEST_F(OfflineEarningsTest, TheAmountAndItsCoinAreCentredAsOneGroup) {
  Build();
  for (double seconds : {120.0, 7200.0}) {
    AwayFor(seconds);
    ASSERT_TRUE(Showing());
    const float w = prompt->earningsTextMesh->GetRenderedValues().x;
    ASSERT_GT(w, 0.0f);
    // The text's left edge and the coin's right edge must lie equally far from the middle, with
    // the gap between text and coin. The second absence widens the text from $83 to $5000 with the
    // prompt still open, so the group has to be centred anew.
    const float left = prompt->earningsTextMesh->rectTransform().anchoredPosition().x - w * 0.5f;
    const float right = prompt->coinTransform->anchoredPosition().x + OfflineEarnings::CoinWidth * 0.5f;
    EXPECT_NEAR(left, -right, 1e-3f);
    EXPECT_NEAR(right - left, w + OfflineEarnings::CoinGap + OfflineEarnings::CoinWidth, 1e-3f);
    EXPECT_EQ(prompt->earningsOutlineTextMesh->rectTransform().anchoredPosition(),
              prompt->earningsTextMesh->rectTransform().anchoredPosition());
  }
}

TEST_F(OfflineEarningsTest, ThePlainClaimPaysTheAmountOnceAndConfirmsIt) {
  Build();
  PlayerInfo::SetMoney(1000);
  AwayFor(120.0);
  TapOn("ClaimBaseEarnings");
  EXPECT_FALSE(Showing());
  EXPECT_EQ(PlayerInfo::Money(), 1083);
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(ConfirmationPlays());
  EXPECT_EQ(Shown(prompt->coinsEarnedTextMesh), "+$83");
  EXPECT_TRUE(MediationSdk::ShownPlacements().empty());

  // The next claim starts the confirmation over, even while the last one still fades.
  engine::Engine::RunFrames(33);
  auto* fade = prompt->coinsEarnedTextMesh->GetComponent<engine::CanvasGroup>();
  ASSERT_LT(fade->alpha(), 0.5f);
  AwayFor(7200.0);
  TapOn("ClaimBaseEarnings");
  EXPECT_EQ(PlayerInfo::Money(), 6083);
  EXPECT_EQ(Shown(prompt->coinsEarnedTextMesh), "+$5000");
  EXPECT_EQ(fade->alpha(), 1.0f);
}

TEST_F(OfflineEarningsTest, ACompletedVideoPaysThreeTimesTheAmount) {
  Build();
  AwayFor(120.0);
  TapOn("MultiplyEarnings");
  // These frames let the video run and report back; the payout comes from its result, not from the
  // press.
  engine::Engine::RunFrames(3);
  EXPECT_EQ(MediationSdk::ShownPlacements(), std::vector<std::string>{"mul_offline_earnings"});
  EXPECT_FALSE(Showing());
  EXPECT_EQ(PlayerInfo::Money(), 249);
  EXPECT_EQ(Shown(prompt->coinsEarnedTextMesh), "+$249");
  EXPECT_TRUE(ConfirmationPlays());
  EXPECT_EQ(collected, 1);
  EXPECT_EQ(clicks, 1) << "the press, and nothing when the video pays";
}

TEST_F(OfflineEarningsTest, AVideoClosedEarlyPaysNothingAndLeavesBothButtons) {
  Build();
  AwayFor(120.0);
  // The ending has to be queued before the tap that asks for the video.
  MediationSdk::Script().shows.push_back(AdsMode::Close);
  TapOn("MultiplyEarnings");
  engine::Engine::RunFrames(3);
  ExpectOffer("$83", "GET $83", "GET $249");
  EXPECT_EQ(PlayerInfo::Money(), 0);
  EXPECT_EQ(collected, 0);
  EXPECT_FALSE(ConfirmationPlays());
  EXPECT_FALSE(prompt->TrackingRewardedAd());

  TapOn("ClaimBaseEarnings");
  EXPECT_EQ(PlayerInfo::Money(), 83);
  EXPECT_EQ(collected, 1);
}

TEST_F(OfflineEarningsTest, AReturnWhileThePromptIsOpenNeverShrinksTheOffer) {
  Build();
  AwayFor(7200.0);
  AwayFor(200.0);  // would be 139 on its own
  ExpectOffer("$5000", "GET $5000", "GET $15000");

  AwayFor(60.0);  // too short to count: the open offer stays as it is
  ExpectOffer("$5000", "GET $5000", "GET $15000");
  TapOn("ClaimBaseEarnings");
  EXPECT_EQ(PlayerInfo::Money(), 5000);

  // The claim closed the old offer, so this one starts from its own absence: 5000 * 200 / 7200 =
  // 138.9, shown as 139.
  AwayFor(200.0);
  ExpectOffer("$139", "GET $139", "GET $417");
  AwayFor(7200.0);  // a longer absence raises the open offer
  ExpectOffer("$5000", "GET $5000", "GET $15000");
}

TEST_F(OfflineEarningsTest, AVideoWatchedAcrossAReturnPaysThreeTimesTheLargerOffer) {
  Build(4);
  AwayFor(3600.0);
  ExpectOffer("$3000", "GET $3000", "GET $9000");
  // Called directly, as are the focus handlers below, so that no frame runs and the video is still
  // pending when the return is handled.
  prompt->MultiplyEarnings();
  ASSERT_TRUE(prompt->TrackingRewardedAd());
  // The phone leaves the game for the video and comes back to it, all before the video is hidden.
  prompt->OnApplicationFocus(false);
  now += TimeSpan::FromSeconds(7200.0);
  prompt->OnApplicationFocus(true);
  // The longer absence replaces the offer instead of adding to it: 6000 at the level 4 limit, not
  // 3000 + 6000. The video then pays 3 * 6000, so the payout is worked out when it ends, not at
  // the press.
  ExpectOffer("$6000", "GET $6000", "GET $18000");
  engine::Engine::RunFrames(3);
  EXPECT_EQ(PlayerInfo::Money(), 18000);
  EXPECT_EQ(collected, 1);
}

TEST_F(OfflineEarningsTest, QuittingStampsTheTime) {
  Build();
  now += TimeSpan::FromSeconds(500.0);
  engine::Engine::Shutdown();
  EXPECT_EQ(UpgradesInfo::OfflineEarningsTimeStamp(), now);
  // The engine is brought up again for the tear-down that follows the case.
  engine::Engine::Init();
}

TEST_F(OfflineEarningsTest, TheGameStartedAfterALongAbsenceOffersTheCoinsOverTheFirstLevel) {
  UpgradesInfo::SetOfflineEarningsEnabled(true);
  // Three hours are past the two-hour limit, so the offer is the full 5000. This case goes through
  // the game's own start and not through Build, so the record is written by hand first.
  UpgradesInfo::SetOfflineEarningsTimeStamp(now - TimeSpan::FromSeconds(3 * 3600.0));
  Configure(With(AdsMode::Complete));
  Main::RegisterScenes();
  engine::Engine::Start(0);
  engine::Engine::RunFrame();
  prompt = OfflineEarnings::Instance;
  ASSERT_NE(prompt, nullptr);
  ExpectOffer("$5000", "GET $5000", "GET $15000");
  EXPECT_EQ(UpgradesInfo::OfflineEarningsTimeStamp(), now);

  // Waits for the scene, its controller and the end of the transition, so that the checks below
  // meet a finished level.
  ASSERT_TRUE(screenstest::RunUntil([] {
    return engine::SceneManager::GetActiveScene().buildIndex == 1 && GameController::Instance &&
           !Main::CoreModule::TransitionsHandler::Instance->IsShowing();
  }));
  engine::Engine::RunFrames(2);  // the level's objects start and unpack it
  EXPECT_EQ(OfflineEarnings::Instance, prompt) << "the prompt is kept across the load";
  EXPECT_TRUE(Showing());
  ASSERT_NE(Main::CoreModule::CameraController::Instance, nullptr);
  // The prompt was made before this level was loaded but must draw through the camera of the
  // level's own controller.
  EXPECT_EQ(prompt->canvas->worldCamera(), Main::CoreModule::CameraController::Instance->UICamera());
  EXPECT_EQ(prompt->canvas->planeDistance(), 12.0f) << "it draws in the new level's interface";
  TapOn("ClaimBaseEarnings");
  EXPECT_EQ(PlayerInfo::Money(), 5000);
  EXPECT_EQ(GameController::Instance->State(), GameState::PreGame) << "the tap on the prompt starts no run";
}

}  // namespace
