#pragma once
// Channel receivers: the platforms, the bridge and the perpendicular runway.

#include <cstdint>

#include "game/entities/base/Entity.h"

namespace Main::CoreModule {

/// A platform of molds raised by its channel.
class MoldsPlatformTriggerReceiver : public Entity {
 public:
  /// Channel 0..7 shared with the emitters.
  int32_t channel = 0;

  FlexDataList PackFlexData() const override { return {channel}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, channel); }
};

/// A platform with a power-up raised by its channel.
class PowerUpPlatformTriggerReceiver : public Entity {
 public:
  /// Channel 0..7 shared with the emitters.
  int32_t channel = 0;
  /// A PowerUp value.
  int32_t powerUp = 0;

  FlexDataList PackFlexData() const override { return {channel, powerUp}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, channel, powerUp); }
};

/// A bridge lowered by its channel.
class BridgeTriggerReceiver : public Entity {
 public:
  /// Channel 0..7 shared with the emitters.
  int32_t channel = 0;
  /// 0 fills the docks with molds, any other value with cones.
  int32_t populatingIndex = 0;

  FlexDataList PackFlexData() const override { return {channel, populatingIndex}; }
  bool UnpackFlexData(const FlexDataList& flexData) override {
    return UnpackFields(flexData, channel, populatingIndex);
  }
};

}  // namespace Main::CoreModule
