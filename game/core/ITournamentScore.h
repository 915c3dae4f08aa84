#pragma once
// Where a won level's tournament point goes: the game-server client, which comes after the run core and
// publishes itself here when it claims its instance.

#include <cstdint>

namespace Main::CoreModule {

class ITournamentScore {
 public:
  /// The client kept across loads; null without one.
  static inline ITournamentScore* Current = nullptr;

  /// Adds to the pending tournament score; nothing is sent at once.
  virtual void IncrementTournamentScore(int32_t increment) = 0;

 protected:
  ~ITournamentScore() = default;
};

}  // namespace Main::CoreModule
