// The level's state: the gate on the first touch, win and loss from the runner's state, and the
// booking of a win after its announcement.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/game/RecordWriteLog.h"
#include "engine/core/Engine.h"
#include "engine/input/InputFeed.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/content/save/BinarySerializer.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/GameController.h"
#include "game/core/app/AppController.h"
#include "game/core/input/MobileInputProcessor.h"
#include "game/core/player/Player.h"
#include "game/online/NakamaServiceProvider.h"
#include "game/services/BootServices.h"
#include "game/services/GDPRHelper.h"
#include "game/services/PelmarGDPR.h"
#include "game/services/ViewHandlerGDPR.h"
#include "platform/ads/Options.h"
#include "services/ServicesTestFixture.h"

namespace {

using Main::NakamaServiceProvider;
using Main::CoreModule::AppController;
using Main::CoreModule::GameController;
using Main::CoreModule::GameState;
using Main::CoreModule::LevelType;
using Main::CoreModule::Player;
using Main::CoreModule::PlayerInfo;
using Main::CoreModule::PlayerState;
using Main::InputModule::InputProcessor;
using PelmarStudios::Suite::PelmarGDPR;
using States = std::vector<GameState>;

// Drives the controller through the static events it listens to and records the states it raises.
// Those events and the loaded level type outlive a single test, so TearDown takes the listener off
// and puts the standard type back.
class GameControllerTest : public servicestest::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    AppController::SetLoadedLevelType(LevelType::LevelStandard);
    PelmarGDPR::Settings = std::make_shared<PelmarGDPR::GDPRSettings>();
    PelmarGDPR::Settings->viewTemplate = "Test/GDPRView";
    PelmarStudios::Suite::ViewHandlerGDPR::RegisterTemplate("Test/GDPRView");
    GameController::StateUpdated.Add(this, [this](GameState s) { raised.push_back(s); });
  }
  void TearDown() override {
    GameController::StateUpdated.Remove(this);
    ServicesTest::TearDown();
    AppController::SetLoadedLevelType(LevelType::LevelStandard);
  }

  /// The level scene's parts: the game-server client (kept across loads) and the controller, started.
  void StartLevel(bool withClient = true) {
    if (withClient) engine::GameObject::Create("NakamaServiceProvider")->AddComponent<NakamaServiceProvider>();
    controller = engine::GameObject::Create("GameController")->AddComponent<GameController>();
    // The controller raises PreGame as it starts in this frame. That is checked and cleared here,
    // so the cases list only what their own steps cause; raised must therefore be empty before the
    // call.
    engine::Engine::RunFrame();
    ASSERT_EQ(raised, States{GameState::PreGame});
    raised.clear();
  }

  /// One step per letter: T touch, S ad SDK ready, P consent prompt opens, A prompt accepted,
  /// F runner finished, D runner dead, R runner reviving then moving again.
  void Act(const std::string& steps) {
    for (char step : steps) {
      switch (step) {
        // Raises the touch event directly, so no input processor decides here whether the touch
        // hit the interface.
        case 'T': InputProcessor::ScreenTouch.Invoke({540.0f, 960.0f}); break;
        case 'S': InitSdkNow(); break;
        case 'P': PelmarGDPR::Initialize(PelmarGDPR::UserStatus::Applies); break;
        // Needs an earlier P, since it acts on the view that the prompt opened.
        case 'A': PelmarGDPR::View()->Accept(true, true); break;
        case 'F': Player::StateUpdated.Invoke(PlayerState::Finished); break;
        case 'D': Player::StateUpdated.Invoke(PlayerState::Dead); break;
        case 'R':
          // Neither of these two states raises a game state of its own: the revive cases list
          // nothing between Lose and what follows it.
          Player::StateUpdated.Invoke(PlayerState::Reviving);
          Player::StateUpdated.Invoke(PlayerState::Moving);
          break;
        default: FAIL() << "unknown step " << step;
      }
    }
  }

  void WriteCounters(int level, int attempts, int golden, bool goldAvailable) {
    PlayerInfo::SetLevelReached(level);
    PlayerInfo::SetCurrentLevelAttempts(attempts);
    PlayerInfo::SetGoldenLevelReached(golden);
    PlayerInfo::SetGoldLevelAvailable(goldAvailable);
  }

  GameController* controller = nullptr;
  States raised;
};

TEST_F(GameControllerTest, StateFollowsTouchesAndTheRunner) {
  struct Case {
    const char* name;
    std::string steps;
    States raised;
  };
  // A touch that comes too early is dropped, not kept for later. In "TST" the first T finds the
  // SDK not yet up, S starts it, and the second T raises the single Game. After a loss a touch
  // does nothing, but the runner can still finish or die again once revived.
  const Case cases[] = {
      {"touch while the ad SDK is still starting", "T", {}},
      {"touch while the ad SDK is still starting, then again once it is up", "TST", {GameState::Game}},
      {"touch while the consent prompt is open", "SPT", {}},
      {"touch while the consent prompt is open, then after accepting", "SPTAT", {GameState::Game}},
      {"a second touch during the run", "STT", {GameState::Game}},
      {"touches after the end", "STDT", {GameState::Game, GameState::Lose}},
      {"the runner finishes", "STF", {GameState::Game, GameState::Win}},
      {"revive, then finish", "STDRF", {GameState::Game, GameState::Lose, GameState::Win}},
      {"revive, then die again", "STDRD", {GameState::Game, GameState::Lose, GameState::Lose}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a new engine, so the controller of the case before can't react to the same
    // events. The listener added in SetUp is not added again, which is why raised has to be
    // cleared by hand.
    engine::Engine::Shutdown();
    Main::Services::ResetServices();
    PelmarGDPR::Settings = std::make_shared<PelmarGDPR::GDPRSettings>();
    PelmarGDPR::Settings->viewTemplate = "Test/GDPRView";
    engine::Engine::Init();
    raised.clear();
    StartLevel();
    Act(c.steps);
    EXPECT_EQ(raised, c.raised);
    // Without any raised state the controller must still be in PreGame; the check for empty also
    // keeps back() off an empty vector.
    EXPECT_EQ(controller->State(), c.raised.empty() ? GameState::PreGame : c.raised.back());
  }
}

TEST_F(GameControllerTest, ConsentPromptOpenIgnoresTheTouch) {
  StartLevel();
  Act("SP");
  // The SDK is up after S, so with the prompt confirmed open it is the one thing left that can
  // hold the touches back.
  ASSERT_TRUE(GDPRHelper::GDPRPromptActive());
  Act("TT");
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(controller->State(), GameState::PreGame);
}

TEST_F(GameControllerTest, WinIsAnnouncedWithTheOldCountersThenBooked) {
  // A snapshot of what a win may change: four saved player counters, and the score increment still
  // pending on the game-server client, taken as 0 where there is no client.
  struct Counters {
    int level, attempts, golden;
    bool goldAvailable;
    int pendingScore;
  };
  struct Case {
    const char* name;
    LevelType type;
    std::string steps;
    bool client;
    Counters after;
  };
  // From these values a standard win moves level 7 to 8, puts attempts 3 back to 1 and offers the
  // gold level, while golden stays 2. A VIP win only moves golden 2 to 3. Both add 1 to the
  // pending score if a client exists; a loss changes nothing.
  const Counters before{7, 3, 2, false, 0};
  const Case cases[] = {
      {"standard level", LevelType::LevelStandard, "STF", true, {8, 1, 2, true, 1}},
      {"VIP level", LevelType::LevelVIP, "STF", true, {7, 3, 3, false, 1}},
      {"standard level won after a revive", LevelType::LevelStandard, "STDRF", true, {8, 1, 2, true, 1}},
      {"standard level lost", LevelType::LevelStandard, "STD", true, {7, 3, 2, false, 0}},
      {"no game-server client", LevelType::LevelStandard, "STF", false, {8, 1, 2, true, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Engine::Shutdown();
    Main::Services::ResetServices();
    engine::Engine::Init();
    raised.clear();
    // Counters and level type are in place before the controller starts, so the level begins from
    // the same record in each case.
    WriteCounters(before.level, before.attempts, before.golden, before.goldAvailable);
    AppController::SetLoadedLevelType(c.type);
    StartLevel(c.client);

    std::vector<Counters> seenOnWin;
    // Reads the counters at the moment Win is announced, which shows whether they were booked
    // before or after. The vector's address serves as the listener's key; the listener has to go
    // before the vector leaves scope at the end of this round.
    GameController::StateUpdated.Add(&seenOnWin, [&seenOnWin](GameState s) {
      if (s != GameState::Win) return;
      auto* client = NakamaServiceProvider::Instance;
      seenOnWin.push_back({PlayerInfo::LevelReached(), PlayerInfo::CurrentLevelAttempts(),
                           PlayerInfo::GoldenLevelReached(), PlayerInfo::GoldLevelAvailable(),
                           client ? client->PendingTournamentScoreIncrement() : 0});
    });
    Act(c.steps);
    GameController::StateUpdated.Remove(&seenOnWin);

    // The lost case announces no win, so this list is empty there and only the counters below are
    // checked.
    for (const Counters& seen : seenOnWin) {
      EXPECT_EQ(seen.level, before.level);
      EXPECT_EQ(seen.attempts, before.attempts);
      EXPECT_EQ(seen.golden, before.golden);
      EXPECT_EQ(seen.goldAvailable, before.goldAvailable);
      EXPECT_EQ(seen.pendingScore, 0);
    }
    EXPECT_EQ(PlayerInfo::LevelReached(), c.after.level);
    EXPECT_EQ(PlayerInfo::CurrentLevelAttempts(), c.after.attempts);
    EXPECT_EQ(PlayerInfo::GoldenLevelReached(), c.after.golden);
    EXPECT_EQ(PlayerInfo::GoldLevelAvailable(), c.after.goldAvailable);
    // Without a client there is no instance to ask, so its pending score is read only in cases
    // that made one.
    if (c.client) {
      EXPECT_EQ(NakamaServiceProvider::Instance->PendingTournamentScoreIncrement(), c.after.pendingScore);
    }
  }
}

TEST_F(GameControllerTest, ACounterAtTheIntegerMaximumStaysThereOnAWin) {
  // One more than this does not fit in an int, so a win must leave the counter where it is instead
  // of wrapping to a negative level. The standard type puts the level counter to the test and the
  // VIP type the golden one.
  constexpr int kMax = std::numeric_limits<int32_t>::max();
  for (LevelType type : {LevelType::LevelStandard, LevelType::LevelVIP}) {
    SCOPED_TRACE(static_cast<int>(type));
    engine::Engine::Shutdown();
    Main::Services::ResetServices();
    engine::Engine::Init();
    raised.clear();
    WriteCounters(kMax, 3, kMax, false);
    AppController::SetLoadedLevelType(type);
    StartLevel();
    Act("STF");
    EXPECT_EQ(PlayerInfo::LevelReached(), kMax);
    EXPECT_EQ(PlayerInfo::GoldenLevelReached(), kMax);
  }
}

// The win's writes can be cut short by a kill after any one of them: whatever they leave must be the
// level just won, or the next level on its first attempt with the VIP level offered.
TEST_F(GameControllerTest, AKillDuringTheWinsWritesLeavesAConsistentRecord) {
  using Serializer = Main::CoreModule::BinarySerializer<PlayerInfo::PlayerData>;
  WriteCounters(7, 3, 2, false);
  StartLevel();
  // Opened after the counters are written and the level has started, so it holds only the versions
  // written while the steps below run.
  coretest::RecordWriteLog writes("player.dat");
  Act("STF");
  ASSERT_FALSE(writes.versions().empty());
  // A side file next to the record: each version can be read back through the real serializer
  // without touching the live record.
  const std::string snapshot = Serializer::FilePath() + ".version";
  PlayerInfo::PlayerData left;
  for (size_t i = 0; i < writes.versions().size(); ++i) {
    SCOPED_TRACE("killed after write " + std::to_string(i + 1));
    // The stream is a temporary that closes at the end of this statement, so the bytes are on disk
    // before Read opens the file.
    std::ofstream(snapshot, std::ios::binary) << writes.versions()[i];
    left = Serializer::Read(snapshot);
    EXPECT_EQ(left.GoldenLevelReached, 2);
    // Level 7 means the win is not booked yet, and that is an acceptable record. Once a version
    // says 8, it must also hold attempt 1 and the gold offer: a version with level 8 and attempts
    // still 3 would fail, so the level can't be written ahead of the others.
    if (left.LevelReached == 7) continue;
    EXPECT_EQ(left.LevelReached, 8);
    EXPECT_EQ(left.CurrentLevelAttempts, 1);
    EXPECT_TRUE(left.GoldLevelAvailable);
  }
  EXPECT_EQ(left.LevelReached, 8) << "the last write books the win";
}

TEST_F(GameControllerTest, AFailedAdSdkStartStillLetsTheRunStart) {
  // No network on a phone: the SDK never comes up, but the ad module has its answer.
  platform::ads::ConfigureAds(std::nullopt, platform::ads::ParseInitMode("fail"), std::nullopt);
  // The failing start mode is configured above first, so the services created here start the SDK
  // with it.
  Main::Services::CreateBootServices();
  StartLevel();
  engine::Engine::RunFrames(3);
  // Confirms that the SDK is really down, so the run below starts because a failed start counts as
  // an answer. A start still under way blocks the touch, as the "T" case of
  // StateFollowsTouchesAndTheRunner shows.
  ASSERT_FALSE(platform::ads::MediationSdk::IsInitialized());
  InputProcessor::ScreenTouch.Invoke({540.0f, 960.0f});
  EXPECT_EQ(controller->State(), GameState::Game);
}

TEST_F(GameControllerTest, OnlyATouchOutsideTheInterfaceStartsTheRun) {
  InitSdkNow();
  auto* canvas = engine::GameObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  auto* button = engine::GameObject::Create("StoreButton", &canvas->transform());
  button->AddComponent<engine::RectTransform>()->SetSizeDelta({200.0f, 200.0f});
  button->AddComponent<engine::Image>();
  // Touches go through the real input processor in this test, since it is what must tell a touch
  // on the button from one beside it.
  engine::GameObject::Create("Input")->AddComponent<Main::InputModule::MobileInputProcessor>();
  StartLevel();
  engine::Engine::RunFrames(2);

  engine::InputFeed::TouchDown(0, {540.0f, 960.0f});  // on the button
  engine::Engine::RunFrame();
  // The finger is lifted before the next press, so the second touch down is a new touch and not
  // the first one held.
  engine::InputFeed::TouchUp(0);
  engine::Engine::RunFrame();
  EXPECT_EQ(controller->State(), GameState::PreGame);

  // 660 lower than the first touch, while the button is 200 high, so this one lands outside it.
  engine::InputFeed::TouchDown(0, {540.0f, 300.0f});
  engine::Engine::RunFrame();
  EXPECT_EQ(raised, States{GameState::Game});
}

TEST_F(GameControllerTest, PendingScoreLivesOnOneClientKeptAcrossLoads) {
  auto* first = engine::GameObject::Create("NakamaServiceProvider")->AddComponent<NakamaServiceProvider>();
  // A Ref reads as null once its component is destroyed, where a raw pointer would be left
  // dangling after the frame below.
  engine::Ref<NakamaServiceProvider> second =
      engine::GameObject::Create("NakamaServiceProvider")->AddComponent<NakamaServiceProvider>();
  engine::Engine::RunFrame();
  EXPECT_EQ(NakamaServiceProvider::Instance, first);
  EXPECT_EQ(second.get(), nullptr) << "a second copy destroys itself";
  first->IncrementTournamentScore(1);
  first->IncrementTournamentScore(2);
  // Increments add up while they wait: 1 and then 2 leave 3 pending.
  EXPECT_EQ(first->PendingTournamentScoreIncrement(), 3);
}

}  // namespace
