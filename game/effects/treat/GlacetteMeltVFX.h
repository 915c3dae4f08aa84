#pragma once
// A flamethrower's melt: the frozen treat sags into a puddle over 0.6 s and drops its stick; a revival of
// a melted treat plays it backwards and puts the stick back.

#include "game/effects/treat/GlacetteHook.h"

namespace engine {
class MeshRenderer;
}

namespace Main::CoreModule {

class GlacetteMeltVFX : public GlacetteHook {
 protected:
  void OnMelted() override;
  void OnRevived() override;

 private:
  engine::MeshRenderer* glacetteMeshRenderer = nullptr;
  float meshPositionFrom = 0.0f;
  float contentPositionFrom = 0.0f;
};

}  // namespace Main::CoreModule
