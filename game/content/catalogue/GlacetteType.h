#pragma once
// Kind of a treat; stored as its integer value in level assets and save records.

#include <cstdint>

namespace Main::CoreModule {

enum class GlacetteType : int32_t {
  Glacette = 0,
  IceCreamConeRank1 = 1,
  IceCreamConeRank2 = 2,
  FlexIceCream = 3,
  FrozenYogurt = 4,
  CustomGlacette = 5,
  Sundae = 6,
};

}  // namespace Main::CoreModule
