#pragma once
// The device class, told from the screen's aspect ratio, that the screens lay themselves out for.

#include "engine/scene/Component.h"

namespace Main {

enum class DeviceType {
  IPhone_9x16 = 0,
  IPhone_9x20 = 1,
  IPad = 2,
};

/// Holds no state; DeviceType() reads the current screen size on every call.
class DeviceInfo : public engine::Component {
 public:
  /// width / height <= 0.53: IPhone_9x20; >= 0.62: IPad; otherwise IPhone_9x16 (also the fallback,
  /// with an error logged, for a screen without height).
  static Main::DeviceType DeviceType();
};

}  // namespace Main
