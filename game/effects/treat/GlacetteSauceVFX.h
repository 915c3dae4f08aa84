#pragma once
// Pours the treat's sauce over it: the sauce's colour, then its cover running down from the top.

#include "engine/scene/Routine.h"
#include "game/effects/treat/GlacetteHook.h"

namespace engine {
class MeshRenderer;
}

namespace Main::CoreModule {

class GlacetteSauceVFX : public GlacetteHook {
 protected:
  void OnSauceAdded() override;

 private:
  engine::Routine CoverRoutine();

  /// The renderer of the treat's kind when the sauce came.
  engine::MeshRenderer* glacetteMeshRenderer = nullptr;
};

}  // namespace Main::CoreModule
