/*
 * Flattens a treat within a single call and uses a timed blend only for the way back. OnSquashed
 * stores the renderer and the heights that OnRevived later returns to.
 */
#include "game/effects/treat/GlacetteSquashVFX.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/effects/treat/GlacetteRuinVFX.h"

namespace Main::CoreModule {

namespace {

constexpr float SquashMelt = 0.5f;

}  // namespace

void GlacetteSquashVFX::OnSquashed() {
  // A revival still in progress would otherwise keep overwriting the heights and melt amount set
  // below.
  StopAllCoroutines();
  const GlacetteType type = glacette->Type();
  glacetteMeshRenderer = components->GetGlacetteMeshRenderer(type);
  if (!glacetteMeshRenderer) return;
  SetMeltAmount(RuinedRenderers(*components, type), SquashMelt);
  engine::Transform& content = *components->GlobalContentTransform();
  engine::Transform& mesh = glacetteMeshRenderer->transform();
  const RuinHeights target = SquashTargets(*glacette, *glacetteMeshRenderer);
  // Both heights are saved before either transform moves, because the revival takes them as its
  // destination.
  contentPositionFrom = content.localPosition().y;
  meshPositionFrom = mesh.localPosition().y;
  mesh.SetLocalPosition({0.0f, target.mesh, 0.0f});
  DropStick(*components, type);
  content.SetLocalPosition({0.0f, target.content, 0.0f});
}

void GlacetteSquashVFX::OnRevived() {
  if (!glacette->IsSquashed() || !glacetteMeshRenderer) return;
  StopAllCoroutines();
  const GlacetteType type = glacette->Type();
  // Starts from the same 0.5 that the squash set, so "_MeltAmount" falls to 0 without a jump.
  StartCoroutine(
      RevivalRoutine(*components, type, *glacetteMeshRenderer, {meshPositionFrom, contentPositionFrom}, SquashMelt));
  ResetStick(*components, type);
}

}  // namespace Main::CoreModule
