#pragma once
// The player's tournament preferences kept on the device. Until the preference file is read, results
// are never pending; tests set the answer.

namespace Main {

class TournamentPreferences {
 public:
  TournamentPreferences() = delete;

  /// A tournament was joined and its results have not been shown yet.
  static bool TournamentResultsPending() { return tournamentResultsPending_; }
  static void SetTournamentResultsPending(bool pending) { tournamentResultsPending_ = pending; }

 private:
  static inline bool tournamentResultsPending_ = false;
};

}  // namespace Main
