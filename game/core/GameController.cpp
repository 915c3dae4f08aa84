#include "game/core/GameController.h"

#include <limits>

#include "engine/core/Log.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/ITournamentScore.h"
#include "game/core/app/AppController.h"
#include "game/core/input/InputProcessor.h"
#include "game/core/player/Player.h"
#include "game/helpers/PublishedInstance.h"
#include "game/services/GDPRHelper.h"
#include "game/services/MAXHandler.h"
#include "platform/ads/MediationSdk.h"

namespace Main::CoreModule {

using InputModule::InputProcessor;

namespace {
// A level counter at the integer maximum stays there rather than wrapping to the minimum.
int32_t Next(int32_t counter) {
  if (counter < std::numeric_limits<int32_t>::max()) return counter + 1;
  engine::Log::Warning("GameController: the level counter is at its maximum and stays there.");
  return counter;
}
}  // namespace

void GameController::Awake() { Instance = this; }

void GameController::Start() { SetState(GameState::PreGame); }

GameController::GameController() {
  ListenWhileEnabled(InputProcessor::ScreenTouch, &GameController::OnTouch);
  ListenWhileEnabled(Player::StateUpdated, &GameController::OnPlayerStateUpdated);
}

void GameController::OnDestroy() { ReleaseInstance(this, Instance); }

void GameController::SetState(GameState state) {
  state_ = state;
  StateUpdated.Invoke(state);
}

void GameController::OnTouch(engine::Vector2) {
  if (state_ != GameState::PreGame) return;
  // The player simply touches again once the ad module has had its answer and the prompt is closed.
  // A failed initialisation counts as an answer too, so a phone without network can still play.
  bool answered = MAXHandler::InitializationReported() || platform::ads::MediationSdk::IsInitialized();
  if (!answered || GDPRHelper::GDPRPromptActive()) return;
  SetState(GameState::Game);
}

void GameController::OnPlayerStateUpdated(PlayerState playerState) {
  if (playerState == PlayerState::Finished) {
    // Announced first, so every listener still reads the counters of the level just won.
    SetState(GameState::Win);
    OnWin();
  } else if (playerState == PlayerState::Dead) {
    SetState(GameState::Lose);
  }
}

void GameController::OnWin() {
  if (ITournamentScore::Current) {
    ITournamentScore::Current->IncrementTournamentScore(1);
  } else {
    engine::Log::Info("GameController: no game-server client, the tournament point is dropped");
  }
  switch (AppController::LoadedLevelType()) {
    case LevelType::LevelVIP: PlayerInfo::SetGoldenLevelReached(Next(PlayerInfo::GoldenLevelReached())); break;
    case LevelType::LevelStandard:
      // Separate writes, the level counter last: a kill between them leaves the won level to play
      // again, on its first attempt with the VIP level offered, never a new level with the old count.
      PlayerInfo::SetCurrentLevelAttempts(1);
      PlayerInfo::SetGoldLevelAvailable(true);
      PlayerInfo::SetLevelReached(Next(PlayerInfo::LevelReached()));
      break;
  }
}

}  // namespace Main::CoreModule
