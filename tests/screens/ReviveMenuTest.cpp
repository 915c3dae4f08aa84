// The lose screen through the frame loop: its timings against the moment a video is ready, the revive
// bought with a completed video, the losses that leave only the pass, and what passing books and loads.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/GameController.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/app/AppController.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/core/player/Player.h"
#include "game/prefabs/ReviveScreenPrefabs.h"
#include "game/screens/ReviveMenu.h"
#include "game/services/AdsHandler.h"
#include "game/services/PromptUI.h"
#include "platform/ads/MediationSdk.h"
#include "screens/ScreenDriving.h"
#include "services/ServicesTestFixture.h"

namespace {

using namespace Main::CoreModule;
using Main::UIModule::ReviveMenu;
using platform::ads::AdsMode;
using platform::ads::MediationSdk;

using screenstest::RunUntil;
using screenstest::Tap;

// One engine frame; moments are compared within 1.5 of them because a change is seen on a frame
// boundary.
constexpr double Frame = 1.0 / 30.0;

// Builds just enough of a level to lose in: a floor, the game state, a runner and the lose screen.
// It records what the menu announces and how often a level is loaded.
class ReviveMenuTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    engine::Screen::SetSize(1080, 1920);
    engine::SceneManager::RegisterScene(1, "Level", [this] { ++levelLoads; });
    // The three events are static, so their addresses tell them apart and one handler can write
    // all of them into a single list that keeps their order.
    for (auto* event : {&ReviveMenu::ReviveClaimed, &ReviveMenu::ReviveSkipped, &ReviveMenu::Retry})
      event->Add(this, [this, event] {
        events.push_back(event == &ReviveMenu::ReviveClaimed   ? "ReviveClaimed"
                         : event == &ReviveMenu::ReviveSkipped ? "ReviveSkipped"
                                                               : "Retry");
      });
  }
  // The handlers capture this fixture and the loaded level type is static, so both are undone
  // here; a VIP case would otherwise leak into the next test.
  void TearDown() override {
    for (auto* event : {&ReviveMenu::ReviveClaimed, &ReviveMenu::ReviveSkipped, &ReviveMenu::Retry})
      event->Remove(this);
    ServicesTest::TearDown();
    AppController::SetLoadedLevelType(LevelType::LevelStandard);
  }

  /// The services with one video loaded (after loadDelay seconds), the fade, and a level of floor, game
  /// state, runner and the lose screen on its canvas.
  void Boot(AdsMode ads = AdsMode::Complete, double loadDelay = 0.0) {
    // The ad mode and delayed loads are scripted before the services start, because booting
    // already asks for videos.
    Configure(With(ads));
    // Boot asks for a video more than once; every one of those loads takes the delay.
    if (loadDelay > 0.0)
      for (int i = 0; i < 4; ++i) MediationSdk::Script().loads.push_back({.filled = true, .delay = loadDelay});
    Main::Services::CreateBootServices();
    TransitionsHandler::Create();
    Main::Services::PromptUI::EnsureEventSystem();
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    // The box is 0.5 high and centred at -0.25, so its top lies at height 0. It reaches from -50
    // to 250 along the track, with the runner placed just above it at 20.
    floor->SetLayer(PhysicsLayers::Runway);
    floor->transform().SetPosition({0.0f, -0.25f, 100.0f});
    floor->AddComponent<engine::BoxCollider>()->SetSize({6.0f, 0.5f, 300.0f});
    engine::GameObject::Create("GameController")->AddComponent<GameController>();
    player = engine::GameObject::Create("Player")->AddComponent<Player>();
    player->gameObject().SetLayer(PhysicsLayers::Stack);
    player->transform().SetPosition({0.0f, 0.1f, 20.0f});
    engine::GameObject* screen = engine::GameObject::Create("Screen");
    Main::Services::PromptUI::MakeCanvas(*screen, 10);
    menu = Main::Prefabs::CreateReviveMenu(*screen);
    engine::Engine::RunFrames(3);
  }

  // Loses through the runner's state and not by opening the menu, so the menu's own reaction is
  // under test. No frame runs between the change and the time stamp.
  void Lose() {
    player->SetState(PlayerState::Dead);
    lostAt = engine::Time::timeAsDouble();
  }
  // Adding a half before cutting off rounds to the nearest frame: 0.7 s gives 21.5 and so 21
  // frames.
  static void RunFor(double seconds) { engine::Engine::RunFrames(static_cast<int>(seconds * 30.0 + 0.5)); }
  static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  // The content is checked first because the menu's parts do not exist before a loss; the check
  // stops there and the canvas group is not touched.
  bool OfferLit() const { return Shown(menu->content) && menu->reviveButtonCanvasGroup->alpha() == 1.0f; }
  // The caption is written twice, as text and as its outline, and both have to change together.
  bool ShowsGameOver() const {
    return menu->reviveTextMesh->text() == "GAME OVER" && menu->reviveTextMeshOutline->text() == "GAME OVER" &&
           !Shown(menu->getAllYourGlacettes);
  }

  /// Revives with a completed video, lets the runner run on, then loses again.
  void ReviveThenLoseAgain() {
    RunUntil([this] { return OfferLit(); });
    Tap(*menu->reviveButton);
    // A revived runner passes through Reviving first, so the second loss waits until it moves
    // again.
    RunUntil([this] { return player->State() == PlayerState::Moving; });
    Lose();
    RunFor(0.7);
  }

  ReviveMenu* menu = nullptr;
  Player* player = nullptr;
  double lostAt = 0.0;
  int levelLoads = 0;
  // What the menu announced, in order, so that a missing, repeated or swapped event shows in one
  // comparison.
  std::vector<std::string> events;
};

// ---- the countdown

struct TimingCase {
  const char* name;
  // Zero leaves the loads to the ad mode alone; a positive value scripts a delay for them.
  double loadDelay;  // seconds until the only video is ready
};

class CountdownTest : public ReviveMenuTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(CountdownTest, ShowsThenLightsOnceAVideoIsReadyAndRunsOutFiveSecondsLater) {
  Boot(AdsMode::Complete, GetParam().loadDelay);
  EXPECT_EQ(menu->content, nullptr) << "nothing of the menu is built before a loss";
  Lose();

  const auto menuAt = RunUntil([this] { return Shown(menu->content); });
  ASSERT_TRUE(menuAt);
  EXPECT_NEAR(*menuAt - lostAt, ReviveMenu::ShowDelay, 1.5 * Frame);
  EXPECT_FALSE(Shown(menu->passButton));
  // The background is still near clear when the menu appears, which shows that it fades in; at the
  // end of the countdown it must be opaque.
  EXPECT_LT(menu->backgroundCanvasGroup->alpha(), 0.2f);

  // Readiness is polled, so the offer lights at most one poll after a video is ready.
  std::optional<double> readyAt, passAt;
  // Both moments are noted before the lit check returns, so neither is missed when it falls in the
  // same frame. The checks under it hold for each frame in which the offer is still dimmed.
  const auto litAt = RunUntil([&] {
    if (!readyAt && AdsHandler::Instance->IsRewardedAdReady()) readyAt = engine::Time::timeAsDouble();
    if (!passAt && Shown(menu->passButton)) passAt = engine::Time::timeAsDouble();
    if (OfferLit()) return true;
    EXPECT_EQ(menu->reviveContentCanvasGroup->alpha(), ReviveMenu::DimmedAlpha);
    EXPECT_EQ(menu->reviveButtonCanvasGroup->alpha(), ReviveMenu::DimmedAlpha);
    EXPECT_EQ(menu->fillImage->fillAmount(), 1.0f) << "the countdown waits for a video";
    return false;
  });
  ASSERT_TRUE(litAt && readyAt);
  EXPECT_GE(*litAt, *readyAt);
  // The wait counts from whichever came later, the video or the menu, because an offer cannot
  // light before its menu is shown.
  EXPECT_LE(*litAt - std::max(*readyAt, *menuAt), ReviveMenu::ReadyPollInterval + 1.5 * Frame);
  // The load began during boot, whose last three frames took 0.1 s before the loss, so a delay of
  // 3 s ends a little under 3 s after it. The 0.2 s allows for that.
  EXPECT_GE(*readyAt - lostAt, GetParam().loadDelay - 0.2);

  const auto endAt = RunUntil([&] {
    // The pass may appear before or after the offer lights, so this loop goes on looking for it.
    if (!passAt && Shown(menu->passButton)) passAt = engine::Time::timeAsDouble();
    const double t = engine::Time::timeAsDouble();
    // The fill is sampled in the middle of the countdown: 2.5 s after lighting it should stand at
    // 0.5. A shift of 1.5 frames changes it by 0.01, which is the tolerance.
    if (t > *litAt + 2.0 && t < *litAt + 3.0) {
      EXPECT_NEAR(menu->fillImage->fillAmount(), 1.0 - (t - *litAt) / 5.0, 1.5 * Frame / 5.0);
    }
    return menu->ReviveExpired();
  });
  ASSERT_TRUE(endAt && passAt);
  // The pass is timed from the menu and the countdown from the lit offer, so a late video moves
  // the end but not the pass button.
  EXPECT_NEAR(*passAt - *menuAt, ReviveMenu::PassButtonDelay, 1.5 * Frame);
  EXPECT_NEAR(*endAt - *litAt, ReviveMenu::CountdownDuration, 1.5 * Frame);
  EXPECT_EQ(menu->fillImage->fillAmount(), 0.0f);
  EXPECT_EQ(menu->backgroundCanvasGroup->alpha(), 1.0f);
  EXPECT_EQ(menu->passButtonCanvasGroup->alpha(), 1.0f);
  EXPECT_FALSE(Shown(menu->reviveButton));
  EXPECT_TRUE(Shown(menu->passButton));
  EXPECT_TRUE(ShowsGameOver());
  EXPECT_TRUE(menu->LossIsFinal());

  menu->Revive();  // too late: the offer has run out
  // Gives a video that had been started by mistake time to show up in the list of placements.
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(MediationSdk::ShownPlacements().empty());
  EXPECT_EQ(player->State(), PlayerState::Dead);
}

INSTANTIATE_TEST_SUITE_P(ReviveMenu, CountdownTest,
                         ::testing::Values(TimingCase{"ReadyAtOnce", 0.0}, TimingCase{"ReadyThreeSecondsLate", 3.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviveMenuTest, NoVideoEverReadyKeepsTheOfferDimmedAndStillShowsThePass) {
  Boot(AdsMode::None);
  Lose();
  // Waits 3 s past the pass button's moment, long enough to see that neither the offer nor the
  // countdown moves on its own.
  RunFor(ReviveMenu::ShowDelay + ReviveMenu::PassButtonDelay + 3.0);
  EXPECT_EQ(menu->reviveButtonCanvasGroup->alpha(), ReviveMenu::DimmedAlpha);
  EXPECT_EQ(menu->fillImage->fillAmount(), 1.0f);
  EXPECT_TRUE(Shown(menu->passButton));
  // Called directly, so the refusal is tested in the menu itself and not in the dimmed button.
  menu->Revive();
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(MediationSdk::ShownPlacements().empty());
  EXPECT_FALSE(menu->LossIsFinal()) << "a video may still come";
}

// ---- the revive video

TEST_F(ReviveMenuTest, ACompletedVideoRevivesAndASecondLossOffersOnlyThePass) {
  Boot();
  Lose();
  RunUntil([this] { return OfferLit(); });
  int clicks = 0;
  // Added after the offer lights, so the count covers just the two taps below.
  Main::UIModule::ClickableElement::OnClick.Add(this, [&clicks] { ++clicks; });
  Tap(*menu->reviveButton);
  Tap(*menu->reviveButton);  // the video is under way: no second one
  engine::Engine::RunFrames(3);
  // The handler refers to a local counter, so it has to be removed before the test ends.
  Main::UIModule::ClickableElement::OnClick.Remove(this);

  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(MediationSdk::ShownPlacements(), std::vector<std::string>{"Revive"});
  EXPECT_EQ(events, std::vector<std::string>{"ReviveClaimed"});
  EXPECT_TRUE(player->HasRevived());
  // The runner is still reviving after these frames; the video's completion starts the revive and
  // does not put it straight back to running.
  EXPECT_EQ(player->State(), PlayerState::Reviving);
  EXPECT_FALSE(Shown(menu->content));
  EXPECT_EQ(GameController::Instance->State(), GameState::Lose) << "a revive leaves the game state as it is";
  EXPECT_FALSE(menu->LossIsFinal());

  // The runner has to be moving again before it can lose a second time.
  RunUntil([this] { return player->State() == PlayerState::Moving; });
  Lose();
  EXPECT_TRUE(menu->LossIsFinal()) << "this level's revive is used";
  // Two frames past the show delay the pass is already opaque. On a second loss it has no delay or
  // fade of its own, since there is no offer to wait for.
  RunFor(ReviveMenu::ShowDelay + 2 * Frame);
  EXPECT_TRUE(Shown(menu->content));
  EXPECT_FALSE(Shown(menu->reviveContent));
  EXPECT_FALSE(Shown(menu->reviveButton));
  EXPECT_TRUE(Shown(menu->passButton));
  EXPECT_EQ(menu->passButtonCanvasGroup->alpha(), 1.0f);
  EXPECT_TRUE(ShowsGameOver());
  EXPECT_EQ(MediationSdk::ShownPlacements().size(), 1u);
}

class UnpaidVideoTest : public ReviveMenuTest, public ::testing::WithParamInterface<AdsMode> {};

TEST_P(UnpaidVideoTest, AVideoClosedEarlyOrFailingLeavesOnlyThePass) {
  Boot();
  // Scripts how the next shown video ends. It is queued before the revive because the show reads
  // it.
  MediationSdk::Script().shows.push_back(GetParam());
  Lose();
  RunUntil([this] { return OfferLit(); });
  menu->Revive();
  // No frame has run since the video was asked for, so its outcome is still open and the loss may
  // yet be undone.
  EXPECT_FALSE(menu->LossIsFinal()) << "the video is under way";
  engine::Engine::RunFrames(3);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(player->State(), PlayerState::Dead);
  // The offer ends with the failed video, long before the countdown would have run out.
  EXPECT_TRUE(menu->ReviveExpired());
  EXPECT_FALSE(Shown(menu->reviveButton));
  EXPECT_TRUE(ShowsGameOver());
  EXPECT_TRUE(menu->LossIsFinal());
}

INSTANTIATE_TEST_SUITE_P(ReviveMenu, UnpaidVideoTest, ::testing::Values(AdsMode::Close, AdsMode::Fail),
                         [](const auto& info) {
                           return info.param == AdsMode::Close ? "ClosedEarly" : "FailedToShow";
                         });

// ---- passing

struct PassCase {
  const char* name;
  LevelType levelType;
  // When set, the test first uses up the revive and passes on the second loss.
  bool revivedFirst;
  // The events expected from the pass alone; those of an earlier revive are cleared before it.
  std::vector<std::string> events;
  int addedAttempts;
};

class PassTest : public ReviveMenuTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassTest, BooksTheRetryAndLoadsTheStandardLevel) {
  const PassCase& c = GetParam();
  // Set before the level is built, so the whole run counts as that type.
  AppController::SetLoadedLevelType(c.levelType);
  Boot();
  // The count lives in the saved player data, so the test compares against its starting value and
  // not against zero.
  const int attempts = PlayerInfo::CurrentLevelAttempts();
  Lose();
  if (c.revivedFirst) {
    ReviveThenLoseAgain();
    // Drops the ReviveClaimed of the first loss, which is not part of what the pass announces.
    events.clear();
  }
  ASSERT_TRUE(RunUntil([this] { return menu->passButtonCanvasGroup->alpha() == 1.0f && Shown(menu->passButton); }));
  Tap(*menu->passButton);
  EXPECT_TRUE(menu->LossIsFinal());
  EXPECT_FALSE(Shown(menu->reviveContent));
  EXPECT_FALSE(Shown(menu->reviveButton));
  EXPECT_EQ(events, c.events);
  EXPECT_EQ(PlayerInfo::CurrentLevelAttempts(), attempts + c.addedAttempts);
  // The level loads when the screen's fade is over, so the test runs the fade's length and three
  // frames more.
  RunFor(TransitionsHandler::FadeDuration + 3 * Frame);
  EXPECT_EQ(levelLoads, 1);
  EXPECT_EQ(AppController::LoadedLevelType(), LevelType::LevelStandard) << "a lost VIP level is not replayed";
}

// ReviveSkipped belongs to passing up an offer, so it is missing once the revive was used. Retry
// and the added attempt belong to the standard level, so a VIP loss has neither, and after a
// revive its pass announces nothing.
INSTANTIATE_TEST_SUITE_P(
    ReviveMenu, PassTest,
    ::testing::Values(PassCase{"Standard", LevelType::LevelStandard, false, {"ReviveSkipped", "Retry"}, 1},
                      PassCase{"StandardAfterARevive", LevelType::LevelStandard, true, {"Retry"}, 1},
                      PassCase{"VIP", LevelType::LevelVIP, false, {"ReviveSkipped"}, 0},
                      PassCase{"VIPAfterARevive", LevelType::LevelVIP, true, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReviveMenuTest, PassPressedTwiceDuringItsFadeCountsOneAttemptAndStartsOneTransition) {
  Boot();
  const int attempts = PlayerInfo::CurrentLevelAttempts();
  Lose();
  // Taps as soon as the button appears, without waiting for it to turn opaque, so that the second
  // press can still fall inside the button's own fade.
  ASSERT_TRUE(RunUntil([this] { return Shown(menu->passButton); }));
  Tap(*menu->passButton);
  const double firstPress = engine::Time::timeAsDouble();
  engine::Engine::RunFrame();
  float lastAlpha = TransitionsHandler::Instance->Overlay()->color().a;
  // The overlay has begun to darken, which proves that the first press started the transition and
  // gives the level the later alphas are compared with.
  ASSERT_GT(lastAlpha, 0.0f);
  // The fade's overlay already takes the touches, so the second press comes straight from the button.
  menu->passButton->GetComponent<engine::Button>()->onClick();
  EXPECT_LT(menu->passButtonCanvasGroup->alpha(), 1.0f) << "both presses land inside the fade";

  // One entry of each kind means that the second press was dropped whole, before it announced or
  // booked anything.
  EXPECT_EQ(events, (std::vector<std::string>{"ReviveSkipped", "Retry"}));
  EXPECT_EQ(PlayerInfo::CurrentLevelAttempts(), attempts + 1);
  // A restarted fade would go back to clear and load the level late.
  const auto loadedAt = RunUntil([&] {
    const float alpha = TransitionsHandler::Instance->Overlay()->color().a;
    // The overlay may only get darker until the level loads; a second transition would show as a
    // drop.
    EXPECT_GE(alpha, lastAlpha);
    lastAlpha = alpha;
    return levelLoads > 0;
  });
  ASSERT_TRUE(loadedAt);
  EXPECT_LE(*loadedAt - firstPress, TransitionsHandler::FadeDuration + 1.5 * Frame);
  // Runs on for a second after the load, so that a late second load would be counted.
  RunFor(1.0);
  EXPECT_EQ(levelLoads, 1);
}

TEST_F(ReviveMenuTest, PassingWhileTheVideoPlaysDoesNothing) {
  Boot();
  Lose();
  RunUntil([this] { return OfferLit(); });
  menu->Revive();
  menu->Pass();  // inside the call that started the video, before any of its callbacks
  EXPECT_TRUE(events.empty());
  engine::Engine::RunFrames(3);
  // The ignored pass must not disturb the video either: it completes and is paid out as usual.
  EXPECT_EQ(events, std::vector<std::string>{"ReviveClaimed"});
  EXPECT_EQ(levelLoads, 0);
}

}  // namespace
