#pragma once
// The finish line with its steps.

#include <cstdint>

#include "game/entities/Entity.h"

namespace Main::CoreModule {

/// The finish line.
class FinishLine : public Entity {
};

}  // namespace Main::CoreModule
