/*
 * Sags a treat into a puddle and raises it again on revival, leaving targets, blending and the
 * stick to the shared ruin helpers. OnMelted stores the renderer and the two starting heights, and
 * OnRevived uses them as its destination, so a revival does nothing unless an earlier melt found a
 * renderer.
 */
#include "game/effects/treat/GlacetteMeltVFX.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/effects/treat/GlacetteRuinVFX.h"
#include "game/helpers/Easings.h"

namespace Main::CoreModule {

namespace {

constexpr float MeltDuration = 0.6f;
constexpr float PeakMelt = 0.93f;

}  // namespace

void GlacetteMeltVFX::OnMelted() {
  const GlacetteType type = glacette->Type();
  glacetteMeshRenderer = components->GetGlacetteMeshRenderer(type);
  if (!glacetteMeshRenderer) return;
  engine::Transform& mesh = glacetteMeshRenderer->transform();
  engine::Transform& content = *components->GlobalContentTransform();
  // Taken before the stick or anything else moves.
  meshPositionFrom = mesh.localPosition().y;
  contentPositionFrom = content.localPosition().y;
  StartCoroutine(RuinBlendRoutine(mesh, content, RuinedRenderers(*components, type),
                                  MeltTargets(*glacette, *glacetteMeshRenderer), 0.0f, PeakMelt, MeltDuration,
                                  Easings::SineEaseOut));
  DropStick(*components, type);
}

void GlacetteMeltVFX::OnRevived() {
  // The treat must still report itself melted when this hook runs; that is what tells this revival
  // from one after a squash, which GlacetteSquashVFX handles.
  if (!glacette->IsMelted() || !glacetteMeshRenderer) return;
  const GlacetteType type = glacette->Type();
  StartCoroutine(
      RevivalRoutine(*components, type, *glacetteMeshRenderer, {meshPositionFrom, contentPositionFrom}, PeakMelt));
  ResetStick(*components, type);
}

}  // namespace Main::CoreModule
