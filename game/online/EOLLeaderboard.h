#pragma once
// The tournament board of the end-of-level screen: the top records of the last joined tournament and
// those around the player, with a continue button that lets the end of the level go on. Until the
// client fetches records the board is never filled; tests mark it filled.

#include <functional>

#include "engine/scene/Component.h"
#include "game/screens/EndOfLevelTournament.h"

namespace Main::UIModule {

class EOLLeaderboard : public engine::Behaviour, public IEOLLeaderboard {
 public:
  /// Makes the board's frame under its own object (content and the continue button), the first time it
  /// is filled.
  std::function<void(EOLLeaderboard&)> buildContent;

  bool IsPopulated() const override { return isPopulated_; }
  /// The filling sets it; until the client fetches records, only tests do.
  void SetIsPopulated(bool populated) { isPopulated_ = populated; }
  /// Builds the board's frame; the rows wait for the client's records.
  void TryPopulate() override;

 private:
  bool isPopulated_ = false;
};

}  // namespace Main::UIModule
