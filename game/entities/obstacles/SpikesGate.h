#pragma once
// A gate of spiked pistons slamming in one of four patterns.

#include <cstdint>

#include "game/entities/base/Entity.h"

namespace Main::CoreModule {

/// The order in which the gate's pistons slam; stored as its integer value.
enum class SpikesGatePattern : int32_t { EdgeCenterToggle = 0, Wave = 1, ChainLeftToRight = 2, ChainRightToLeft = 3 };

/// A gate of spiked pistons.
class SpikesGate : public Entity {
 public:
  /// Slam order.
  SpikesGatePattern pattern = SpikesGatePattern::EdgeCenterToggle;

  FlexDataList PackFlexData() const override { return {static_cast<int32_t>(pattern)}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, pattern); }
};

}  // namespace Main::CoreModule
