/*
 * Plays the freezing of a treat. Awake prepares the frost template and a private material for the
 * plain treat's mesh. OnFreezed swaps the visible meshes, spawns the frost and starts two routines
 * that run side by side: one fades the glow over two seconds through that material, the other hops
 * the content from 0.5 s to 1.0 s. OnDestroy takes the material back off the renderer.
 */
#include "game/effects/treat/GlacetteFreezeVFX.h"

#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/glacette/GlacetteComponents.h"
#include "game/helpers/Easings.h"

namespace Main::CoreModule {

namespace {

constexpr std::string_view FreezeVFXPath = "Prefabs/Core/VFX/glacette-freeze";
constexpr float ContentRestHeight = 2.06f;
constexpr float GlowDuration = 2.0f;
constexpr float HopDelay = 0.5f;
constexpr float HopDuration = 0.5f;
constexpr float HopHeight = 1.04f;
constexpr float FrostRise = 1.5f;

}  // namespace

void GlacetteFreezeVFX::Awake() {
  // The base call comes first because it fetches components, which is used below.
  GlacetteHook::Awake();
  freezeVFX = engine::Resources::LoadPrefab(FreezeVFXPath);
  if (!freezeVFX) engine::Log::Error("Freeze effect: no frost template at " + std::string(FreezeVFXPath));
  glowRenderer_ = components ? components->GetGlacetteMeshRenderer(GlacetteType::Glacette) : nullptr;
  // With no mesh or material to copy, freezeMaterial stays null and the code that colours it skips
  // the glow.
  if (!glowRenderer_ || !glowRenderer_->sharedMaterial()) return;
  // Copying keeps this treat's glow off other renderers that share the source material.
  freezeMaterial = std::make_shared<engine::Material>(*glowRenderer_->sharedMaterial());
  // Handed over as the renderer's own instance, so later material() calls draw on it instead of copying it away.
  glowRenderer_->SetMaterial(freezeMaterial);
}

void GlacetteFreezeVFX::OnDestroy() {
  if (!freezeMaterial) return;
  // The renderer is cleared only if it still draws this copy; a material set on it since then
  // stays.
  if (glowRenderer_ && glowRenderer_->sharedMaterial() == freezeMaterial) glowRenderer_->SetSharedMaterial(nullptr);
  freezeMaterial.reset();
}

void GlacetteFreezeVFX::OnFreezed() {
  if (glowRenderer_) glowRenderer_->gameObject().SetActive(true);
  if (auto* juice = components->JuiceMeshRenderer()) juice->gameObject().SetActive(false);
  if (freezeVFX)
    engine::Instantiate(*freezeVFX, glacette->transform().position() + engine::Vector3::up * FrostRise,
                        engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
  if (auto* mold = components->MoldMeshRenderer()) mold->gameObject().SetActive(false);
  StartCoroutine(FreezeRoutine());
  StartCoroutine(DanceRoutine());
}

engine::Routine GlacetteFreezeVFX::FreezeRoutine() {
  // Only the alpha differs from freezeColor, so the tint holds while the glow fades: after 1 s of
  // the 2 the alpha is 0.5.
  engine::Color target = freezeColor;
  target.a = 0.0f;
  const float start = engine::Time::time();
  for (float elapsed; (elapsed = engine::Time::time() - start) < GlowDuration; co_await engine::NextFrame()) {
    if (freezeMaterial)
      freezeMaterial->SetColor(
          "_EmissionColor", engine::Color::Lerp(freezeColor, target, engine::Mathf::Clamp01(elapsed / GlowDuration)));
  }
  // The loop stops at or after 2 s without writing the end value, so a last step sets the alpha to
  // exactly 0.
  if (freezeMaterial) freezeMaterial->SetColor("_EmissionColor", target);
}

engine::Routine GlacetteFreezeVFX::DanceRoutine() {
  engine::Transform* content = components->GlobalContentTransform();
  if (!content) co_return;
  co_await engine::WaitForSeconds(HopDelay);
  const float start = engine::Time::time();
  for (float elapsed; (elapsed = engine::Time::time() - start) < HopDuration; co_await engine::NextFrame()) {
    const float t = elapsed / HopDuration;
    // The arc starts and ends at the rest height and peaks at 3.10 when t is 0.5.
    content->SetLocalPosition({0.0f, ContentRestHeight + HopHeight * std::sin(std::numbers::pi_v<float> * t), 0.0f});
    const float turn = engine::Mathf::Lerp(0.0f, -360.0f, engine::Mathf::Clamp01(Easings::QuadraticEaseOut(t)));
    content->SetLocalRotation(engine::Quaternion::AngleAxis(turn, engine::Vector3::up));
  }
  // The last frame of the loop falls short of t = 1, so the rest pose is set outright.
  content->SetLocalPosition({0.0f, ContentRestHeight, 0.0f});
  content->SetLocalRotation(engine::Quaternion::identity);
}

}  // namespace Main::CoreModule
