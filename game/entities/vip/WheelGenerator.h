#pragma once
// Shows one multiplier wheel, picked at random when it wakes: its colours painted around the disc and
// one "NX" label per segment. Nothing reads the multipliers but these labels.

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/entities/vip/Wheel.h"

namespace engine {
class MeshRenderer;
}

namespace Main::CoreModule {

class WheelGenerator : public engine::Behaviour {
 public:
  std::vector<std::shared_ptr<Wheel>> wheels;
  engine::Ref<engine::MeshRenderer> wheelMeshRenderer;
  std::shared_ptr<Wheel> wheel;

  /// The label template instanced once per segment under the disc.
  static constexpr const char* MultiplierPrefabPath = "Prefabs/Core/wheel-multiplier";
  /// Label 0 faces away from the disc's front, centred on the colour strip's seam.
  static constexpr float FirstLabelAngle = 180.0f;

  void Awake() override;

 private:
  void PlaceLabels();
};

}  // namespace Main::CoreModule
