#pragma once
// What the end of a won level asks of the online side, which comes after the screens: the tournament
// the player last joined and whether it still counts, and the board that shows it. The game-server
// client publishes itself in ITournamentStatus::Current; the board is a scene object of the end screen.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Task.h"

namespace engine {
class GameObject;
}

namespace Main::UIModule {

/// A tournament as the game server lists it, as far as the end of a level reads it.
struct Tournament {
  std::string id;
  /// Unix seconds after which the tournament takes no more scores.
  int64_t endActive = 0;
};

class ITournamentStatus {
 public:
  /// The client kept across loads; null without one.
  static inline ITournamentStatus* Current = nullptr;

  /// The tournament the player last joined, or none; a failing server call fails the task.
  virtual engine::Task<std::optional<Tournament>> GetLastTournamentJoined() = 0;
  /// Its active end still lies ahead.
  virtual bool IsActive(const Tournament& tournament) const = 0;
  /// A joined tournament's results are still to be shown.
  virtual bool ResultsPending() const = 0;

 protected:
  ~ITournamentStatus() = default;
};

class IEOLLeaderboard {
 public:
  /// The board's root, shown by making it active; null until the board is first filled.
  engine::GameObject* content = nullptr;

  /// False until filling has finished.
  virtual bool IsPopulated() const = 0;
  /// Starts filling the board without waiting; on any failure it stays unfilled.
  virtual void TryPopulate() = 0;

 protected:
  ~IEOLLeaderboard() = default;
};

}  // namespace Main::UIModule
