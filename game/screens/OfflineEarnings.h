#pragma once
// Home of the event of the coins earned while the game was closed, raised once they are paid into
// the saved balance.

#include "engine/core/Event.h"

namespace Main::CoreModule {

class OfflineEarnings {
 public:
  static inline engine::Event<> OfflineEarningsCollected;
};

}  // namespace Main::CoreModule
