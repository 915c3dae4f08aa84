#pragma once
// Moves that run over a fixed span of game time and must land exactly where they aim.

#include <functional>

#include "engine/scene/Routine.h"

namespace Main {

/// Calls apply with elapsed / duration every frame while it is below 1, then once with exactly 1.
engine::Routine Tween(float duration, std::function<void(float)> apply);

}  // namespace Main
