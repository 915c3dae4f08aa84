#pragma once
// What the melt and squash effects share: where a ruined treat's mesh and content sink to by kind, the
// renderers that deform, the stick that drops, and the revival that plays the damage backwards.

#include <vector>

#include "engine/scene/Routine.h"
#include "game/content/catalogue/GlacetteType.h"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

class Glacette;
class GlacetteComponents;

/// Local heights of the main mesh and of the content transform.
struct RuinHeights {
  float mesh = 0.0f;
  float content = 0.0f;
};

/// Where a melt takes the treat; mesh is the main mesh's transform.
RuinHeights MeltTargets(const Glacette& glacette, engine::MeshRenderer& mesh);
/// Where a squash takes the treat.
RuinHeights SquashTargets(const Glacette& glacette, engine::MeshRenderer& mesh);

/// The main renderer of type and its support renderer when it has one: the ones "_MeltAmount" bends.
std::vector<engine::MeshRenderer*> RuinedRenderers(const GlacetteComponents& components, GlacetteType type);
/// Sets "_MeltAmount" on each renderer's own material.
void SetMeltAmount(const std::vector<engine::MeshRenderer*>& renderers, float amount);

/// Frees the stick of a mould or a frozen yogurt into the world to fall; other kinds have none.
void DropStick(const GlacetteComponents& components, GlacetteType type);
/// Brings that stick back into its treat.
void ResetStick(const GlacetteComponents& components, GlacetteType type);

/// Over duration, by ease of the time share: mesh and content move from where they are to to (the content
/// leads, arriving once the ease reaches 1/1.2) and "_MeltAmount" goes from amountFrom to amountTo.
engine::Routine RuinBlendRoutine(engine::Transform& mesh, engine::Transform& content,
                                 std::vector<engine::MeshRenderer*> renderers, RuinHeights to, float amountFrom,
                                 float amountTo, float duration, float (*ease)(float));

/// The revival: over the revival time the treat's main mesh and content rise back to from, eased in, and
/// "_MeltAmount" falls from peak to 0.
engine::Routine RevivalRoutine(const GlacetteComponents& components, GlacetteType type, engine::MeshRenderer& mesh,
                               RuinHeights from, float peak);

}  // namespace Main::CoreModule
