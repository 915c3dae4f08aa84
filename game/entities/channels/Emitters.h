#pragma once
// Channel emitters: the button and the lever.

#include <cstdint>

#include "game/entities/base/Entity.h"

namespace Main::CoreModule {

/// A button a treat presses once.
class TriggerButton : public Entity {
 public:
  /// Channel 0..7 shared with the emitters.
  int32_t channel = 0;

  FlexDataList PackFlexData() const override { return {channel}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, channel); }
};

/// A lever the treats push along.
class LeverEmitter : public Entity {
 public:
  /// Channel 0..7 shared with the emitters.
  int32_t channel = 0;

  FlexDataList PackFlexData() const override { return {channel}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, channel); }
};

}  // namespace Main::CoreModule
