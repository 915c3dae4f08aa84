#pragma once
// A coin on the runway.

#include <cstdint>

#include "game/entities/Entity.h"

namespace Main::CoreModule {

/// A coin worth money for the run.
class CollectableCoin : public Entity {
};

}  // namespace Main::CoreModule
