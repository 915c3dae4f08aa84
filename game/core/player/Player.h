#pragma once
// The runner of a level. So far only its state announcement, which the game controller follows.

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/player/PlayerState.h"

namespace Main::CoreModule {

class Player : public engine::Behaviour {
 public:
  /// Raised after every change of the runner's state.
  static inline engine::Event<PlayerState> StateUpdated;
};

}  // namespace Main::CoreModule
