#pragma once
// Channel emitters: the button and the lever.

#include <cstdint>

#include "engine/core/Event.h"
#include "game/entities/base/Entity.h"

namespace Main::CoreModule {

/// A button a treat presses once.
class TriggerButton : public Entity {
 public:
  /// Raised once per button with its channel; receivers of every channel hear it.
  static inline engine::Event<int32_t> Pushed;

  /// Channel 0..7 shared with the receivers.
  int32_t channel = 0;

  FlexDataList PackFlexData() const override { return {channel}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, channel); }
};

}  // namespace Main::CoreModule
