#pragma once
// Obstacles: single spikes, the ring and the slider of spikes, and flamethrowers.

#include <algorithm>
#include <cstdint>

#include "game/entities/base/Entity.h"

namespace Main::CoreModule {

/// A single spike.
class ObstacleSpike : public Entity {};

/// A rotating ring of spikes.
class SpikesRotator : public Entity {
 public:
  /// 0 turns one way, any other value the other way.
  int32_t direction = 0;
  /// Spikes shown; unpacking caps it at maxSpikes.
  int32_t spikesCount = 0;
  /// Most spikes the ring holds.
  int32_t maxSpikes = 4;

  FlexDataList PackFlexData() const override { return {direction, spikesCount}; }
  bool UnpackFlexData(const FlexDataList& flexData) override {
    if (!HasFlexData(flexData, 2)) return false;
    direction = flexData[0];
    spikesCount = std::min(flexData[1], maxSpikes);
    return true;
  }
};

/// Spikes sliding across the runway.
class SpikesSlider : public Entity {};

/// A flamethrower.
class Flamethrower : public Entity {};

/// A pair of flamethrowers firing in turn.
class AlternatingFlamethrowers : public Flamethrower {};

}  // namespace Main::CoreModule
