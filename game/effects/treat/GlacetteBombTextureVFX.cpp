/*
 * Reacts to a texture bomb by setting the stamp on the mesh of the treat's current type, then
 * starting the shared hop with its own spin.
 */
#include "game/effects/treat/GlacetteBombTextureVFX.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/effects/treat/ContentHop.h"
#include "game/helpers/Easings.h"

namespace Main::CoreModule {

void GlacetteBombTextureVFX::OnBombTextureAdded(const std::shared_ptr<engine::Texture2D>& texture) {
  // A liquid treat takes no stamp, but still hops.
  if (glacette->IsFrozen()) {
    // A type without a renderer loses only the stamp; the hop below still runs.
    if (engine::MeshRenderer* renderer = components->GetGlacetteMeshRenderer(glacette->Type()))
      renderer->material()->SetTexture("_TextureBombMap", texture);
  }
  StartCoroutine(AnimateRoutine());
}

// The ease-out turns fast first: at t = 0.5 it is 0.75, so -270 degrees are done.
engine::Routine GlacetteBombTextureVFX::AnimateRoutine() {
  // Spins against the glitter's dance.
  return HopContent(*components->GlobalContentTransform(),
                    [](float t) { return -360.0f * Easings::QuadraticEaseOut(t); });
}

}  // namespace Main::CoreModule
