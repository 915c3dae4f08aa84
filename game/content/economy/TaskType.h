#pragma once
// The kinds of change that add value to a treat; the key of the action-value table.

#include <cstdint>

namespace Main::CoreModule {

enum class TaskType : int32_t {
  MoldCollected = 0,
  JuiceAdded = 1,
  ToppingAdded = 2,
  SauceAdded = 3,
  FruitsAdded = 4,
  TextureAdded = 5,
  OrnamentAdded = 6,
  GlitterAdded = 7,
  Frozen = 8,
  Shook = 9,
};

}  // namespace Main::CoreModule
