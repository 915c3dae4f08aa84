#pragma once
// The three upgrades the player buys levels of; the key of the levels in the upgrades record.

#include <cstdint>

namespace Main::CoreModule {

enum class UpgradeType : int32_t {
  Shield = 0,
  OfflineEarnings = 1,
  GlacetteValue = 2,
};

}  // namespace Main::CoreModule
