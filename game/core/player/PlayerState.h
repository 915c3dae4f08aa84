#pragma once
// Where the runner is in its level: waiting, running, dead, crossing the finish line, done, reviving.

#include <cstdint>

namespace Main::CoreModule {

enum class PlayerState : int32_t { Idle = 0, Moving = 1, Dead = 2, CrossingFinishLine = 3, Finished = 4, Reviving = 5 };

}  // namespace Main::CoreModule
