#pragma once
// The marker on a railing piece that the VIP railing generator places, so it can find and remove it.

#include "engine/scene/Component.h"

namespace Main::CoreModule {

class Railing : public engine::Behaviour {
 public:
  /// Railings look the same on either side.
  void SetSide(int direction) { (void)direction; }
};

}  // namespace Main::CoreModule
