#pragma once
// Gives the main text its outline colour for the level type: gold-level colour on VIP levels.

#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
}

namespace Main::CoreModule {

class FogSetup : public engine::Behaviour {
 public:
  // Scene settings.
  engine::Color mainTextOutlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  engine::Color mainTextOutlineGoldLevelColor{0.0f, 0.0f, 0.0f, 1.0f};
  /// Shared by the main texts, so one change colours them all.
  std::shared_ptr<engine::Material> mainTextMaterial;

  /// Sets "_OutlineColor" of the main text material.
  void Awake() override;
};

}  // namespace Main::CoreModule
