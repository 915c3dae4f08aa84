#pragma once
// The game's access to the game server, one per run and kept across scene loads (a second copy
// destroys itself). Won points wait in a pending score until they are written to the tournament record.

#include <cstdint>

#include "engine/scene/Component.h"
#include "game/core/ITournamentScore.h"

namespace Main {

class NakamaServiceProvider : public engine::Behaviour, public CoreModule::ITournamentScore {
 public:
  static inline NakamaServiceProvider* Instance = nullptr;

  /// Adds to the pending tournament score; nothing is sent at once, and it cannot fail.
  void IncrementTournamentScore(int32_t increment) override { pendingTournamentScoreIncrement += increment; }
  /// Points won and not yet written; starts at 0 with each run of the app.
  int32_t PendingTournamentScoreIncrement() const { return pendingTournamentScoreIncrement; }

  void Awake() override;
  void OnDestroy() override;

 private:
  int32_t pendingTournamentScoreIncrement = 0;
};

}  // namespace Main
