#pragma once
// The game's access to the game server, one per run and kept across scene loads (a second copy
// destroys itself). Won points wait in a pending score until they are written to the tournament record.

#include <cstdint>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Task.h"
#include "game/core/ITournamentScore.h"
#include "game/screens/EndOfLevelTournament.h"

namespace Main {

using UIModule::Tournament;

class NakamaServiceProvider : public engine::Behaviour,
                              public CoreModule::ITournamentScore,
                              public UIModule::ITournamentStatus {
 public:
  static inline NakamaServiceProvider* Instance = nullptr;

  /// Until the client reads the player's storage: what GetLastTournamentJoined answers, none at first.
  /// Tests set a tournament, a task that finishes later or one that fails.
  engine::Task<std::optional<Tournament>> lastTournamentJoined =
      engine::Task<std::optional<Tournament>>::FromResult(std::nullopt);

  /// Adds to the pending tournament score; nothing is sent at once, and it cannot fail.
  void IncrementTournamentScore(int32_t increment) override { pendingTournamentScoreIncrement += increment; }
  /// Points won and not yet written; starts at 0 with each run of the app.
  int32_t PendingTournamentScoreIncrement() const { return pendingTournamentScoreIncrement; }

  /// The tournament the player last joined, or none when there is no record or it is no longer listed.
  engine::Task<std::optional<Tournament>> GetLastTournamentJoined() override { return lastTournamentJoined; }
  /// The current UTC time in whole Unix seconds is below the tournament's active end.
  static bool IsTournamentActive(const Tournament& tournament);

  void Awake() override;
  void OnDestroy() override;

 private:
  bool IsActive(const Tournament& tournament) const override { return IsTournamentActive(tournament); }
  bool ResultsPending() const override;

  int32_t pendingTournamentScoreIncrement = 0;
};

}  // namespace Main
