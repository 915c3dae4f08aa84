#pragma once
// Swaps a piece's materials for gold ones on VIP levels; standard levels keep the template's.

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace Main::CoreModule {

class GoldMaterialRemapper : public engine::Behaviour {
 public:
  // Template settings.
  engine::Ref<engine::MeshRenderer> meshRenderer;
  /// Every slot of the renderer, in order.
  std::vector<std::shared_ptr<engine::Material>> materials;

  void Awake() override;
};

}  // namespace Main::CoreModule
