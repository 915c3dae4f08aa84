#pragma once
// Shows the moon (this object's first child) in the one level that has it.

#include <string_view>

#include "engine/scene/Component.h"

namespace Main::CoreModule {

class Moon : public engine::Behaviour {
 public:
  /// The level asset in which the moon shows.
  static constexpr std::string_view MoonLevel = "level-089";

  void Start() override;
};

}  // namespace Main::CoreModule
