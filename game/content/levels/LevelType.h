#pragma once
// Which list a level comes from: the standard order or the VIP (gold) levels.

#include <cstdint>

namespace Main::CoreModule {

enum class LevelType : int32_t { LevelStandard = 0, LevelVIP = 1 };

}  // namespace Main::CoreModule
