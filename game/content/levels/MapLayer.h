#pragma once
// The two grids of a level: the floor and what is built into it, and what stands on the floor.

#include <cstdint>

namespace Main::CoreModule {

enum class MapLayer : int32_t { RunwayLayer = 0, SurfaceLayer = 1 };

}  // namespace Main::CoreModule
