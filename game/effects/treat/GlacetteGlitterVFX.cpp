/*
 * Sets glitter strength and colour on the current type's material, then starts a hop with one even
 * turn unless one is running.
 */
#include "game/effects/treat/GlacetteGlitterVFX.h"

#include "engine/render/Renderer.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/effects/treat/ContentHop.h"

namespace Main::CoreModule {

void GlacetteGlitterVFX::OnGlitterAdded(engine::Color color) {
  if (engine::MeshRenderer* renderer = components->GetGlacetteMeshRenderer(glacette->Type())) {
    const auto material = renderer->material();
    // The sauce state at this moment picks the layer, so glitter added before the sauce stays
    // under it.
    if (glacette->HasSauce()) {
      material->SetFloat("_PostSauceGlitterStrength", 1.0f);
      material->SetColor("_PostSauceGlitterColor", color);
    } else {
      material->SetFloat("_PreSauceGlitterStrength", 1.0f);
      material->SetColor("_PreSauceGlitterColor", color);
    }
  }
  // Two dances at once would both write the same content's pose each frame.
  if (!isDancing) StartCoroutine(DanceRoutine());
}

engine::Routine GlacetteGlitterVFX::DanceRoutine() {
  isDancing = true;
  co_await HopContent(*components->GlobalContentTransform(), [](float t) { return 360.0f * t; });
  isDancing = false;
}

}  // namespace Main::CoreModule
