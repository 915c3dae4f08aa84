#pragma once
// The end of a won level: waits out the finish, offers the coin multiplier meter for the run's money,
// writes the payout to the saved balance before the coins fly to the counter, fills the progression
// bar while items remain unlockable, shows the tournament board when it applies, and loads the next
// standard level. One per level scene, made afresh with each level.

#include <cstdint>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class GameObject;
}

namespace Main::CoreModule {
enum class GameState : int32_t;
}

namespace Main::UIModule {

class IEOLLeaderboard;
class ProgressionReward;
class RVMeter;
enum class MoneyTransferSource : int32_t;

class AdsSequencer : public engine::Behaviour {
 public:
  static constexpr float FinishDelay = 3.1f;
  static constexpr float MultiplierVideoDelay = 0.35f;
  static constexpr float AfterVideoDelay = 0.25f;
  static constexpr float PayoutDelay = 2.1f;
  static constexpr float AfterProgressionDelay = 0.25f;
  static constexpr const char* Placement = "MultiplyCoins";

  /// Once per won level, as the end-of-level screen is about to show.
  static inline engine::Event<> SequenceBegin;
  /// A completed multiplier video was paid out: (multiplier, multiplier × run money).
  static inline engine::Event<int32_t, int32_t> CoinsMultiplierGranted;
  /// The meter was stopped: (multiplier, multiplier × run money).
  static inline engine::Event<int32_t, int32_t> ClickedMultiplier;
  /// The meter was passed: (run money).
  static inline engine::Event<int32_t> ClickedSkip;

  // Scene settings.
  engine::GameObject* content = nullptr;
  ProgressionReward* progressionReward = nullptr;
  RVMeter* rvMeter = nullptr;
  IEOLLeaderboard* eolLeaderboard = nullptr;
  /// Swallows taps while money is being paid out.
  engine::GameObject* raycastBlocker = nullptr;

  /// Lets the sequence go on past the tournament board; bound to the board's continue button.
  void OnEOLLeaderboardContinue() { awaitingEOLLeaderboardContinue = false; }

  bool AwaitingEOLLeaderboardContinue() const { return awaitingEOLLeaderboardContinue; }
  /// The tournament check found a board worth showing.
  bool TryShowTournament() const { return tryShowTournament; }

  AdsSequencer();

 private:
  void OnGameStateUpdated(CoreModule::GameState state);
  void OnRewardedAdCompleted();
  void OnRewardedAdHidden();
  engine::Routine SetTryShowTournamentAsync();
  engine::Routine EndOfLevel();
  engine::Routine Payout();
  engine::Routine ShowTournamentBoard();

  bool awaitingEOLLeaderboardContinue = false;
  bool tryShowTournament = false;
  bool rewardedAdHidden = false;
  bool rewardedAdCompleted = false;
  bool processingAdsCallbacks = false;
};

}  // namespace Main::UIModule
