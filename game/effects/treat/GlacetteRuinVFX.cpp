/*
 * Works out where a ruined treat sinks to and moves it there or back. The target functions return
 * a pair of heights, computed from the mesh for moulds and taken from a table for other kinds.
 * RuinBlendRoutine drives the two transforms and "_MeltAmount" together, and RevivalRoutine runs
 * that same blend with the saved heights as its target. The squash effect uses the targets and the
 * melt setter directly, since it flattens without a blend.
 */
#include "game/effects/treat/GlacetteRuinVFX.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/content/catalogue/ContentData.h"
#include "game/content/economy/Game.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/core/glacette/GlacetteStick.h"
#include "game/helpers/Easings.h"

namespace Main::CoreModule {

namespace {

// The content overshoots its blend so that it settles before the mesh does.
constexpr float ContentLead = 1.2f;

struct KindHeights {
  RuinHeights melt;
  RuinHeights squash;
};

// Fixed heights of the kinds that have them; a flex ice cream's mesh heights shrink by its scoop share.
KindHeights FixedHeights(GlacetteType type, float scoopShare) {
  switch (type) {
    case GlacetteType::IceCreamConeRank1: return {{0.3f, -1.4f}, {0.69f, -0.621f}};
    case GlacetteType::IceCreamConeRank2: return {{-1.1f, -1.22f}, {-0.16f, -0.42f}};
    // Only the mesh heights depend on the scoops. Five scoops give a share of 0.5, so a melt takes
    // the mesh to 0.3 - 2.59 = -2.29 and a squash to 0.69 - 1.425 = -0.735.
    case GlacetteType::FlexIceCream: return {{0.3f - 5.18f * scoopShare, -1.4f}, {0.69f - 2.85f * scoopShare, -0.621f}};
    case GlacetteType::FrozenYogurt: return {{-1.54f, -0.81f}, {-1.05f, -0.3f}};
    case GlacetteType::Sundae: return {{-4.78f, 1.32f}, {-2.53f, 1.29f}};
    default: return {};
  }
}

bool IsMould(GlacetteType type) { return type == GlacetteType::Glacette || type == GlacetteType::CustomGlacette; }

float ScoopShare(const Glacette& glacette) {
  const ColorProfile* profile = glacette.FlexIceCreamColorProfile();
  const float n = profile ? static_cast<float>(profile->Colors().size()) : 0.0f;
  // Capped at ten scoops. Without a profile the share is 0, which gives the same heights as
  // IceCreamConeRank1.
  return std::min(n / 10.0f, 1.0f);
}

float MeshTop(engine::MeshRenderer& mesh) {
  // Reads the value GlacetteInitializationVFX stored, so a mould's targets depend on that effect
  // having run first.
  auto material = mesh.material();
  return material ? material->GetFloat("_YMax") : 0.0f;
}

GlacetteStick* StickOf(const GlacetteComponents& components, GlacetteType type) {
  if (type == GlacetteType::Glacette) return components.GlacetteStick();
  if (type == GlacetteType::FrozenYogurt) return components.FrozenYogurtStick();
  // This includes CustomGlacette: it counts as a mould for the heights but has no stick, so
  // dropping and resetting do nothing for it.
  return nullptr;
}

}  // namespace

RuinHeights MeltTargets(const Glacette& glacette, engine::MeshRenderer& mesh) {
  // A mould takes its world height as the local one: it sinks by where the treat stands.
  if (IsMould(glacette.Type())) return {mesh.transform().position().y, MeshTop(mesh) - 3.0f + 0.95f};
  return FixedHeights(glacette.Type(), ScoopShare(glacette)).melt;
}

RuinHeights SquashTargets(const Glacette& glacette, engine::MeshRenderer& mesh) {
  // The mesh target is its present local height, so a squashed mould moves only its content. With
  // a mesh top of 2.5 the content goes to -0.6, where a melt would take it to 0.45.
  if (IsMould(glacette.Type())) return {mesh.transform().localPosition().y, MeshTop(mesh) - 3.0f - 0.1f};
  return FixedHeights(glacette.Type(), ScoopShare(glacette)).squash;
}

std::vector<engine::MeshRenderer*> RuinedRenderers(const GlacetteComponents& components, GlacetteType type) {
  std::vector<engine::MeshRenderer*> renderers;
  // Absent renderers are left out here, which lets SetMeltAmount use each entry without a null
  // check.
  if (auto* main = components.GetGlacetteMeshRenderer(type)) renderers.push_back(main);
  if (auto* support = components.GetGlacetteSupportMeshRenderer(type)) renderers.push_back(support);
  return renderers;
}

void SetMeltAmount(const std::vector<engine::MeshRenderer*>& renderers, float amount) {
  for (engine::MeshRenderer* renderer : renderers)
    if (auto material = renderer->material()) material->SetFloat("_MeltAmount", amount);
}

void DropStick(const GlacetteComponents& components, GlacetteType type) {
  GlacetteStick* stick = StickOf(components, type);
  if (!stick) return;
  // Detached before its physics starts, so the sinking treat no longer carries the stick along.
  stick->transform().SetParent(nullptr, true);
  stick->ActivatePhysics();
}

void ResetStick(const GlacetteComponents& components, GlacetteType type) {
  if (GlacetteStick* stick = StickOf(components, type)) stick->ResetStick();
}

engine::Routine RuinBlendRoutine(engine::Transform& mesh, engine::Transform& content,
                                 std::vector<engine::MeshRenderer*> renderers, RuinHeights to, float amountFrom,
                                 float amountTo, float duration, float (*ease)(float)) {
  // The start is read from the transforms, not passed in, so a blend picks up from wherever the
  // treat currently is. Both transforms are held by reference and must outlive the routine.
  const RuinHeights from{mesh.localPosition().y, content.localPosition().y};
  const float begin = engine::Time::time();
  for (float elapsed; (elapsed = engine::Time::time() - begin) < duration; co_await engine::NextFrame()) {
    const float e = ease(elapsed / duration);
    // With e at 0.5 the content has covered 0.6 of its way while the mesh has covered half.
    content.SetLocalPosition(
        {content.localPosition().x, engine::Mathf::Lerp(from.content, to.content, ContentLead * e), 0.0f});
    mesh.SetLocalPosition({0.0f, engine::Mathf::Lerp(from.mesh, to.mesh, e), 0.0f});
    SetMeltAmount(renderers, engine::Mathf::Lerp(amountFrom, amountTo, e));
  }
  const engine::Vector3 rest = content.localPosition();
  // The loop ends before the ease reaches its end, so the exact targets are written here. The
  // content keeps its x and z; the mesh is centred.
  content.SetLocalPosition({rest.x, to.content, rest.z});
  mesh.SetLocalPosition({0.0f, to.mesh, 0.0f});
  SetMeltAmount(renderers, amountTo);
}

engine::Routine RevivalRoutine(const GlacetteComponents& components, GlacetteType type, engine::MeshRenderer& mesh,
                               RuinHeights from, float peak) {
  // Not a coroutine itself: the renderers are collected at the call, and the blend's routine is
  // handed to the caller. The saved heights named from become the blend's destination.
  return RuinBlendRoutine(mesh.transform(), *components.GlobalContentTransform(), RuinedRenderers(components, type),
                          from, peak, 0.0f, Game::RevivalAnimationDuration, Easings::SineEaseIn);
}

}  // namespace Main::CoreModule
