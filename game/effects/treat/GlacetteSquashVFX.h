#pragma once
// A piston's squash: the frozen treat flattens at once and drops its stick; a revival of a squashed
// treat lifts it back over the revival time and puts the stick back.

#include "game/effects/treat/GlacetteHook.h"

namespace engine {
class MeshRenderer;
}

namespace Main::CoreModule {

class GlacetteSquashVFX : public GlacetteHook {
 protected:
  void OnSquashed() override;
  void OnRevived() override;

 private:
  engine::MeshRenderer* glacetteMeshRenderer = nullptr;
  float contentPositionFrom = 0.0f;
  float meshPositionFrom = 0.0f;
};

}  // namespace Main::CoreModule
