#pragma once
// The three helpers a run can pick up: the magnet, growth and the shield.

#include <cstdint>

namespace Main::CoreModule {

enum class PowerUp : int32_t { Magnet = 0, Grow = 1, Shield = 2 };

}  // namespace Main::CoreModule
