// The end of a won level through the frame loop: its waits, the meter offered only for money, the
// payout written to the saved balance before the coins fly, the progression panel while items remain,
// the tournament board's path and the next standard level.

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/economy/Game.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/app/TransitionsHandler.h"
#include "game/online/EOLLeaderboard.h"
#include "game/online/NakamaServiceProvider.h"
#include "game/online/TournamentPreferences.h"
#include "game/screens/AdsSequencer.h"
#include "game/screens/Money.h"
#include "game/screens/ProgressionReward.h"
#include "game/screens/RVMeter.h"
#include "game/services/AdsHandler.h"
#include "game/services/GDPRHelper.h"
#include "game/services/PelmarGDPR.h"
#include "game/services/ViewHandlerGDPR.h"
#include "platform/ads/MediationSdk.h"
#include "screens/LevelScreenFixture.h"
#include "screens/ScreenDriving.h"

namespace {

using Main::NakamaServiceProvider;
using Main::TournamentPreferences;
using Main::UIModule::AdsSequencer;
using Main::UIModule::EOLLeaderboard;
using Main::UIModule::ProgressionReward;
using Main::UIModule::ProgressionRewardState;
using Main::UIModule::RVMeter;
using Main::UIModule::RVMeterState;
using Main::UIModule::Tournament;
using platform::ads::AdsMode;
using screenstest::AppController;
using screenstest::GameState;
using screenstest::LevelType;
using screenstest::PlayerInfo;
using screenstest::RunUntil;
using screenstest::Tap;

// Plays out a won level frame by frame and checks what the player sees, what the saved balance
// holds and when the next level loads. A test boots the services and the screen, sets the run's
// money, declares the win, then steps frames until some condition holds. The sequencer's events
// are written as strings to one list, so comparing that list checks their order and their number
// together. The panel pointers belong to the level's screen and end with it, so panels must be
// read before the next load. Time is game time, and one frame is the tolerance for waits that can
// only end on a frame.
constexpr double Frame = 1.0 / 30.0;

// Several tests call TearDown and SetUp themselves to get a fresh level for each case, so these
// two must leave nothing behind when run repeatedly within one test.
class EndOfLevelTest : public screenstest::LevelScreenTest {
 protected:
  void SetUp() override {
    LevelScreenTest::SetUp();
    levelLoads = 0;
    events.clear();
    engine::Screen::SetSize(1080, 1920);
    // The scene builds nothing and only counts, so a finished load is visible as levelLoads going
    // above zero.
    engine::SceneManager::RegisterScene(1, "Level", [this] { ++levelLoads; });
    // The handlers capture this and are registered under it as the key, which is what lets
    // TearDown take out exactly these.
    AdsSequencer::SequenceBegin.Add(this, [this] { Note("SequenceBegin"); });
    AdsSequencer::ClickedMultiplier.Add(this, [this](int m, int coins) {
      // Multiplier first, then the coins already multiplied: a run of 250 at 3 is noted as
      // "ClickedMultiplier 3 750".
      Note("ClickedMultiplier " + std::to_string(m) + " " + std::to_string(coins));
    });
    AdsSequencer::ClickedSkip.Add(this, [this](int coins) { Note("ClickedSkip " + std::to_string(coins)); });
    AdsSequencer::CoinsMultiplierGranted.Add(this, [this](int m, int coins) {
      Note("CoinsMultiplierGranted " + std::to_string(m) + " " + std::to_string(coins));
    });
  }
  void TearDown() override {
    // Handlers left registered would keep calling into a fixture that no longer exists.
    AdsSequencer::SequenceBegin.Remove(this);
    AdsSequencer::ClickedMultiplier.Remove(this);
    AdsSequencer::ClickedSkip.Remove(this);
    AdsSequencer::CoinsMultiplierGranted.Remove(this);
    // The board cases set this flag, and a later test would otherwise start with results pending.
    TournamentPreferences::SetTournamentResultsPending(false);
    LevelScreenTest::TearDown();
  }

  /// The services kept across loads (videos answered by ads, the fade, the game-server client), then
  /// the level's screen for a player with that balance.
  void Boot(int32_t balance = 1000, AdsMode ads = AdsMode::Complete, LevelType type = LevelType::LevelStandard) {
    // The ads behaviour is configured before the services are created, and the services exist
    // before the level that uses them is built.
    Configure(With(ads));
    Main::Services::CreateBootServices();
    Main::CoreModule::TransitionsHandler::Create();
    client = engine::GameObject::Create("NakamaServiceProvider")->AddComponent<NakamaServiceProvider>();
    BuildLevel(balance, 1, type);
    Frames(3);
    // Looked up after three frames on the built screen. The pointers are borrowed, and the load of
    // the next level destroys what they point to.
    sequencer = Panel<AdsSequencer>();
    meter = Panel<RVMeter>();
    progression = Panel<ProgressionReward>();
    board = Panel<EOLLeaderboard>();
  }

  void Win(int32_t runMoney) {
    // The money is in place before the state changes, so whatever reacts to the win finds the
    // final amount. No frame runs in between, so wonAt is the exact game time of the win.
    tracker->SetMoneyEarnedFromCoins(runMoney);
    controller->SetState(GameState::Win);
    wonAt = engine::Time::timeAsDouble();
  }

  // The whole list is searched, so an event noted before the call counts too. Callers assert on
  // the optional to learn whether the event came.
  std::optional<double> RunUntilNoted(const std::string& event) {
    return RunUntil([this, event] { return std::find(events.begin(), events.end(), event) != events.end(); });
  }
  /// Frames until the next level loads, passing on the progression booster when it asks.
  std::optional<double> RunUntilLoaded() {
    return RunUntil([this] {
      // Checked before the booster is touched, because after the load the progression pointer no
      // longer refers to a living panel.
      if (levelLoads > 0) return true;
      PassProgressionBooster();
      return false;
    });
  }
  /// Frames until the sequence starts the next level's transition, while this level's screen still
  /// stands (the load that follows destroys it), passing on the progression booster when it asks.
  std::optional<double> RunUntilLeaving() {
    return RunUntil([this] {
      // Stopping at the fade instead of the load is what allows a test to go on reading the
      // panels.
      if (Main::CoreModule::TransitionsHandler::Instance->IsShowing()) return true;
      PassProgressionBooster();
      return false;
    });
  }
  /// Takes the bar's plain step once the panel waits for the player; the panel stays up until then.
  void PassProgressionBooster() {
    // The state check makes this harmless to call on every frame: in other states nothing is
    // passed.
    if (progression->State() == ProgressionRewardState::AwaitingPlayerInput) progression->Pass();
  }

  // A null object counts as hidden, and so does an active object under an inactive parent.
  static bool Shown(const engine::GameObject* go) { return go && go->activeInHierarchy(); }
  // Leaves the progression panel with no item to work towards, so the sequence goes on without it.
  static void UnlockEverything() { PlayerInfo::SetItemsReadyToUnlock(Main::CoreModule::Game::GetAllUnlockableItems()); }

  void Note(const std::string& event) {
    events.push_back(event);
    // Taken inside the event itself, so it is the moment of the event and not of the check that
    // later finds it.
    if (event == "SequenceBegin") begunAt = engine::Time::timeAsDouble();
  }

  AdsSequencer* sequencer = nullptr;
  RVMeter* meter = nullptr;
  ProgressionReward* progression = nullptr;
  EOLLeaderboard* board = nullptr;
  NakamaServiceProvider* client = nullptr;
  double wonAt = 0.0;
  double begunAt = 0.0;
  int levelLoads = 0;
  std::vector<std::string> events;
};

// ---- the waits before the screen

TEST_F(EndOfLevelTest, TheScreenShowsThreePointOneSecondsAfterTheWin) {
  Boot();
  ASSERT_NE(sequencer, nullptr);
  ASSERT_FALSE(Shown(sequencer->content));
  Win(250);
  ASSERT_TRUE(RunUntilNoted("SequenceBegin"));
  // The wait may end only on a frame, so the start falls between 3.1 s and one frame later, about
  // 3.133 s. The 1e-6 absorbs rounding in the summed time.
  EXPECT_GE(begunAt - wonAt, AdsSequencer::FinishDelay - 1e-6);
  EXPECT_LT(begunAt - wonAt, AdsSequencer::FinishDelay + Frame + 1e-6);
  EXPECT_TRUE(Shown(sequencer->content));
  EXPECT_EQ(meter->State(), RVMeterState::Moving) << "the run earned coins";
  ASSERT_NE(board->content, nullptr) << "the board starts filling as the screen shows";
  EXPECT_FALSE(Shown(board->content));
  EXPECT_EQ(events, std::vector<std::string>{"SequenceBegin"});
}

TEST_F(EndOfLevelTest, AnOpenConsentPromptHoldsTheScreenUntilItCloses) {
  Boot();
  Win(250);
  // One second into the wait, so the prompt opens while the delay is already running.
  Frames(30);
  auto* helper = engine::GameObject::Create("GDPRHelper")->AddComponent<GDPRHelper>();
  helper->Show();
  ASSERT_TRUE(GDPRHelper::GDPRPromptActive());
  // Another five seconds, six in all since the win, so the delay alone would have let the screen
  // through.
  Frames(150);
  EXPECT_TRUE(events.empty()) << "held past the 3.1 s";
  EXPECT_FALSE(Shown(sequencer->content));
  PelmarStudios::Suite::PelmarGDPR::View()->Accept(true, true);
  const double closedAt = engine::Time::timeAsDouble();
  ASSERT_TRUE(RunUntilNoted("SequenceBegin"));
  // At most one frame after closing: the delay is not counted again from the start.
  EXPECT_LE(begunAt - closedAt, Frame + 1e-6);
  EXPECT_TRUE(Shown(sequencer->content));
}

// ---- money

TEST_F(EndOfLevelTest, ARunWithoutMoneySkipsTheMeterAndLeavesTheBalance) {
  Boot(1000);
  Win(0);
  // The meter is read at the fade, while it still exists; the balance is saved data and can be
  // read after the load.
  ASSERT_TRUE(RunUntilLeaving());
  EXPECT_EQ(meter->State(), RVMeterState::Idle);
  ASSERT_TRUE(RunUntilLoaded());
  EXPECT_EQ(PlayerInfo::Money(), 1000);
  EXPECT_EQ(events, std::vector<std::string>{"SequenceBegin"});
}

TEST_F(EndOfLevelTest, PassingPaysTheRunMoneyOnceBeforeTheCoinsFly) {
  Boot(1000);
  Win(250);
  ASSERT_TRUE(RunUntil([this] { return meter->State() == RVMeterState::Moving; }));
  meter->Pass();
  // One frame lets the sequencer act on the pass, and the payout is expected within it.
  Frames(1);
  const double passedAt = engine::Time::timeAsDouble();
  EXPECT_EQ(events, (std::vector<std::string>{"SequenceBegin", "ClickedSkip 250"}));
  // The saved balance is already 1000 + 250 while the counter still shows 1000, so leaving during
  // the flight cannot cost the player the coins.
  EXPECT_EQ(PlayerInfo::Money(), 1250);
  EXPECT_EQ(Main::UIModule::Money::Instance->MoneyCountDisplayed(), 1000) << "the counter waits for the coins";
  EXPECT_TRUE(Shown(sequencer->raycastBlocker));

  // The progression panel follows the 2.1 s of the flight.
  const auto shownAt = RunUntil([this] { return !Shown(sequencer->raycastBlocker); });
  ASSERT_TRUE(shownAt);
  EXPECT_NEAR(*shownAt - passedAt, AdsSequencer::PayoutDelay, Frame + 1e-6);
  EXPECT_NE(progression->State(), ProgressionRewardState::Idle) << "the progression panel shows";
  EXPECT_FALSE(Shown(Main::UIModule::Money::Instance->content));
  EXPECT_EQ(Main::UIModule::Money::Instance->MoneyCountDisplayed(), 1250) << "the landed coins caught up";
  ASSERT_TRUE(RunUntilLoaded());
  // Read again after the load because a second payment at any later step would show here as 1500.
  EXPECT_EQ(PlayerInfo::Money(), 1250) << "paid once";
}

// One answer of the ads service and whether the multiplied amount is due for it.
struct MultiplierCase {
  const char* name;
  AdsMode video;
  bool granted;
};

TEST_F(EndOfLevelTest, StoppingTheMeterPaysTheMultiplierOnlyForACompletedVideo) {
  const MultiplierCase cases[] = {
      {"completed", AdsMode::Complete, true},
      {"closed early", AdsMode::Close, false},
      {"failed to show", AdsMode::Fail, false},
  };
  for (const MultiplierCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp for the first case and will run TearDown after the last,
    // so this order keeps the calls paired.
    TearDown();
    SetUp();
    Boot(1000, c.video);
    Win(250);
    ASSERT_TRUE(RunUntil([this] { return meter->State() == RVMeterState::Moving; }));
    // The case is about how a video ends, so one has to be loaded before the meter is stopped.
    ASSERT_TRUE(RunUntil([] { return Main::CoreModule::AdsHandler::Instance->IsRewardedAdReady(); }));
    meter->SelectMultiplier();
    ASSERT_EQ(meter->State(), RVMeterState::Selected);
    // The value depends on where the meter stood, so it is read back instead of assumed. At 1 the
    // multiplied and the plain payout would be equal and the cases could not be told apart.
    const int m = meter->MultiplierValue();
    ASSERT_GT(m, 1);
    Frames(1);
    const std::string clicked = "ClickedMultiplier " + std::to_string(m) + " " + std::to_string(m * 250);
    EXPECT_EQ(events, (std::vector<std::string>{"SequenceBegin", clicked}));
    EXPECT_TRUE(Shown(sequencer->raycastBlocker));

    // The first change of the balance is the moment of payment.
    const auto paidAt = RunUntil([] { return PlayerInfo::Money() != 1000; });
    ASSERT_TRUE(paidAt);
    // Only a lower bound, since the video takes time of its own between the two delays.
    EXPECT_GE(*paidAt - begunAt, AdsSequencer::MultiplierVideoDelay + AdsSequencer::AfterVideoDelay);
    // With a multiplier of 3 the balance ends at 1750 when granted and at 1250 otherwise: a failed
    // video still pays the plain run.
    const int coins = c.granted ? m * 250 : 250;
    EXPECT_EQ(PlayerInfo::Money(), 1000 + coins);
    EXPECT_EQ(Main::UIModule::Money::Instance->MoneyCountDisplayed(), 1000) << "the counter waits for the coins";
    std::vector<std::string> expected{"SequenceBegin", clicked};
    if (c.granted) expected.push_back("CoinsMultiplierGranted " + std::to_string(m) + " " + std::to_string(coins));
    EXPECT_EQ(events, expected);
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(PlayerInfo::Money(), 1000 + coins) << "paid once";
  }
}

// ---- what comes after

TEST_F(EndOfLevelTest, WithEveryItemUnlockedTheBlockerAndCounterStayIntoTheFade) {
  Boot(1000);
  UnlockEverything();
  Win(250);
  ASSERT_TRUE(RunUntil([this] { return meter->State() == RVMeterState::Moving; }));
  meter->Pass();
  ASSERT_TRUE(RunUntil([] { return Main::CoreModule::TransitionsHandler::Instance->IsShowing(); }));
  // The fade is up but the load has not happened, so the panels checked below still exist.
  EXPECT_EQ(levelLoads, 0);
  EXPECT_EQ(progression->State(), ProgressionRewardState::Idle);
  EXPECT_TRUE(Shown(Main::UIModule::Money::Instance->content));
  EXPECT_TRUE(Shown(sequencer->raycastBlocker));
  ASSERT_TRUE(RunUntilLoaded());
}

TEST_F(EndOfLevelTest, AnyWonLevelLoadsTheNextStandardLevel) {
  for (LevelType type : {LevelType::LevelStandard, LevelType::LevelVIP}) {
    SCOPED_TRACE(type == LevelType::LevelVIP ? "VIP" : "standard");
    TearDown();
    SetUp();
    Boot(0, AdsMode::Complete, type);
    // Without money the meter is skipped, so the sequence needs no press on it to reach the load.
    Win(0);
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(levelLoads, 1);
    EXPECT_EQ(AppController::LoadedLevelType(), LevelType::LevelStandard);
  }
}

// ---- the tournament board

struct BoardCase {
  const char* name;
  std::optional<int64_t> endsIn;  // seconds from now of the joined tournament's active end; none: no tournament
  bool resultsPending;
  bool populated;
  bool shown;
};

TEST_F(EndOfLevelTest, TheBoardShowsOnlyForACountingTournamentOnceFilled) {
  const BoardCase cases[] = {
      {"no tournament", std::nullopt, false, true, false},
      {"no tournament, results pending", std::nullopt, true, true, false},
      {"active and filled", 3600, false, true, true},
      {"active, not filled yet", 3600, false, false, false},
      {"ended", -60, false, true, false},
      {"ended with results pending", -60, true, true, true},
  };
  for (const BoardCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    Boot();
    if (c.endsIn) {
      const int64_t now = engine::DateTime::UtcNow().ToUnixTimeSeconds();
      // An answer that is already complete, given before the win. An offset of -60 makes a
      // tournament that ended a minute ago.
      client->lastTournamentJoined =
          engine::Task<std::optional<Tournament>>::FromResult(Tournament{"weekly", now + *c.endsIn});
    }
    TournamentPreferences::SetTournamentResultsPending(c.resultsPending);
    Win(0);
    ASSERT_TRUE(RunUntilNoted("SequenceBegin"));
    // Set between the start of the sequence and the board's turn, which is when the choice to show
    // it is made.
    board->SetIsPopulated(c.populated);
    // Ends at the fade when no board comes, or at the board's wait when it does, so one loop
    // serves both kinds of row.
    ASSERT_TRUE(RunUntil([this] {
      if (Main::CoreModule::TransitionsHandler::Instance->IsShowing()) return true;
      PassProgressionBooster();
      return sequencer->AwaitingEOLLeaderboardContinue();
    }));
    EXPECT_EQ(Shown(board->content), c.shown);
    EXPECT_EQ(sequencer->AwaitingEOLLeaderboardContinue(), c.shown);
    if (c.shown) {
      // Ten seconds of frames, to show that the wait has no timeout of its own within that time.
      Frames(300);
      EXPECT_EQ(levelLoads, 0) << "the board waits for its continue button";
      sequencer->OnEOLLeaderboardContinue();
    }
    ASSERT_TRUE(RunUntilLoaded());
  }
}

TEST_F(EndOfLevelTest, AFailedOrLateTournamentAnswerShowsNoBoard) {
  for (bool fails : {true, false}) {
    SCOPED_TRACE(fails ? "fails" : "late");
    TearDown();
    SetUp();
    Boot();
    // Left open, this answer keeps the task unfinished for as long as the sequence runs.
    engine::TaskCompletionSource<std::optional<Tournament>> answer;
    client->lastTournamentJoined = answer.task();
    Win(0);
    ASSERT_TRUE(RunUntilNoted("SequenceBegin"));
    // The board is filled, so the tournament's answer is the only thing that can keep it hidden.
    board->SetIsPopulated(true);
    if (fails) answer.SetException(std::make_exception_ptr(std::runtime_error("server down")));
    Frames(3);
    ASSERT_TRUE(RunUntilLeaving());
    // Asked before the load, which destroys the sequencer.
    EXPECT_FALSE(sequencer->TryShowTournament());
    ASSERT_TRUE(RunUntilLoaded());
    if (!fails) {
      const int64_t now = engine::DateTime::UtcNow().ToUnixTimeSeconds();
      // The answer arrives after its screen is gone, and the two frames give anything still
      // waiting on it a chance to run.
      answer.SetResult(Tournament{"weekly", now + 3600});
      Frames(2);
    }
  }
}

TEST_F(EndOfLevelTest, WithNothingToUnlockTheBlockerAndMeterLeaveTheBoardsContinueButtonFree) {
  Boot(1000);
  UnlockEverything();
  const int64_t now = engine::DateTime::UtcNow().ToUnixTimeSeconds();
  client->lastTournamentJoined = engine::Task<std::optional<Tournament>>::FromResult(Tournament{"weekly", now + 3600});
  Win(250);
  ASSERT_TRUE(RunUntil([this] { return meter->State() == RVMeterState::Moving; }));
  board->SetIsPopulated(true);
  meter->Pass();
  ASSERT_TRUE(RunUntil([this] { return sequencer->AwaitingEOLLeaderboardContinue(); }));
  EXPECT_TRUE(Shown(board->content));
  // With no board the blocker stays up into the fade; here it has to go, or it would take the tap
  // meant for the button.
  EXPECT_FALSE(Shown(sequencer->raycastBlocker));
  EXPECT_FALSE(Shown(Main::UIModule::Money::Instance->content));

  EXPECT_FALSE(Shown(meter->content));

  engine::Transform* proceed = board->content->transform().Find("ContinueButton");
  ASSERT_NE(proceed, nullptr);
  // A real tap instead of a direct call to the handler, so anything left lying over the button
  // would make the next check fail.
  Tap(proceed->gameObject());
  EXPECT_FALSE(sequencer->AwaitingEOLLeaderboardContinue()) << "the tap reached the continue button";
  ASSERT_TRUE(RunUntilLoaded());
}

}  // namespace
