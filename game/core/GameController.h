#pragma once
// The state of one level, announced on every change through StateUpdated: the first valid touch starts
// the run, the runner finishing wins it, the runner dying loses it, and a win is booked into the saved
// progress and the tournament score after it has been announced. One per level scene.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/core/player/PlayerState.h"

namespace Main::CoreModule {

enum class GameState : int32_t { PreGame = 0, Game = 1, Win = 2, Lose = 3 };

class GameController : public engine::Behaviour {
 public:
  static inline GameController* Instance = nullptr;
  /// Raised after every change of State; listeners run inside the change, in the order they were added.
  static inline engine::Event<GameState> StateUpdated;

  GameState State() const { return state_; }
  /// Sets State and raises StateUpdated; nothing in the game calls it.
  void SetState(GameState state);

  /// Starts the run from PreGame once the ad SDK is up and no consent prompt is open; else ignored.
  void OnTouch(engine::Vector2 screenPosition);
  /// Finished wins, Dead loses, from any state; other runner states are ignored.
  void OnPlayerStateUpdated(PlayerState playerState);

  GameController();
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  /// Books the win just announced: one tournament point, then the level counters.
  void OnWin();

  GameState state_ = GameState::PreGame;
};

}  // namespace Main::CoreModule
