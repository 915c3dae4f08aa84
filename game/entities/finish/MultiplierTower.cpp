/*
 * Builds and animates the multiplier tower on the last step, and also holds separate reward blocks
 * and sticks. The final step's Start creates the blocks below their parent, sets each up with its
 * multiplier and keeps them in order. Each Trigger then flashes the next block and slides the
 * parent up by one unit, with multipliersOffset counting the blocks used. Flashes return to a
 * colour stored when the block was set up, so the set-up has to come before the first flash.
 */
#include "game/entities/finish/MultiplierTower.h"

#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/entities/finish/ColorFlash.h"

namespace Main::CoreModule {

namespace {
constexpr float BlockFlashDuration = 0.5f;
constexpr float BodyFlashDuration = 0.16f;
constexpr float SlideDuration = 0.06f;
constexpr float PulseDuration = 0.3f;
}  // namespace

// ---- tower blocks -------------------------------------------------------------------------------

engine::Color TowerMultiplier::ColorOf(int32_t multiplier) {
  // The hue goes round once per 15 multipliers: 10 gives h = 0.333 and hue 0.667, 15 gives h =
  // 0.667 and hue 0.333, and 25 comes back to the hue of 10.
  const float h = static_cast<float>(multiplier - 10) / 15.0f + 0.33333334f;
  const float f = engine::Mathf::Clamp01(h - std::floor(h));
  return engine::Color::HSVToRGB(1.0f - f, 0.75f, 0.9f, true);
}

void TowerMultiplier::Setup(int32_t multiplier) {
  if (textMesh) textMesh->SetText(MultiplierText(multiplier));
  if (!meshRenderer) {
    engine::Log::Error("TowerMultiplier: no block renderer to colour");
    return;
  }
  auto material = meshRenderer->material();
  material->SetColor("_BaseColor", ColorOf(multiplier));
  baseColor = material->GetColor("_BaseColor");
}

void TowerMultiplier::Flash() {
  StopAllCoroutines();
  if (meshRenderer) StartCoroutine(FlashToBase({meshRenderer}, {baseColor}, BlockFlashDuration));
}

// ---- final step ---------------------------------------------------------------------------------

void FinishLineFinalStep::Start() {
  // A null renderer still takes an entry, so baseColors keeps the same indices as meshRenderers,
  // which FlashToBase pairs by position.
  for (engine::MeshRenderer* r : meshRenderers)
    baseColors.push_back(r ? r->material()->GetColor("_BaseColor") : engine::Color::white);
  if (!multipliersTower || !towerMultiplierPrefab) {
    engine::Log::Error("FinishLineFinalStep: no tower parent or block template; the step has no tower");
    return;
  }
  for (int32_t i = 0; i < TowerHeight; ++i) {
    engine::GameObject* go = engine::Instantiate(*towerMultiplierPrefab, multipliersTower);
    auto* block = go->GetComponent<TowerMultiplier>();
    if (!block) {
      engine::Log::Error("FinishLineFinalStep: the block template has no TowerMultiplier; the tower stays empty");
      engine::Object::Destroy(go);
      return;
    }
    block->Setup(i + FirstMultiplier);
    // Blocks hang below the parent at -1, -2, -3 and so on; with the parent unscaled and slid to
    // local y = n, the n-th block is level with y = 0.
    go->transform().SetLocalPosition({0.0f, -static_cast<float>(i + 1), 0.0f});
    multipliers.push_back(block);
  }
}

void FinishLineFinalStep::Trigger() {
  // With a tower, the body flashes at the first delivery only; without blocks the offset stays 0
  // and it flashes at each one. Stopping coroutines is confined to this branch, so later
  // deliveries do not cut off slides under way.
  if (multipliersOffset == 0) {
    StopAllCoroutines();
    std::vector<engine::Renderer*> body(meshRenderers.begin(), meshRenderers.end());
    StartCoroutine(FlashToBase(std::move(body), baseColors, BodyFlashDuration));
  }
  // With every block used, or none built, a delivery moves nothing more.
  if (multipliersOffset >= static_cast<int32_t>(multipliers.size())) return;
  multipliers[static_cast<size_t>(multipliersOffset)]->Flash();
  ++multipliersOffset;
  // The target is absolute, not a step from the current height, so after the third delivery the
  // tower heads for y = 3 even if the second slide is unfinished.
  StartCoroutine(Slide({0.0f, static_cast<float>(multipliersOffset), 0.0f}));
}

// Slides started by quick deliveries overlap; the last to finish leaves the tower on its target.
engine::Routine FinishLineFinalStep::Slide(engine::Vector3 to) {
  const engine::Vector3 from = multipliersTower->localPosition();
  const float start = engine::Time::time();
  while (engine::Time::time() < start + SlideDuration) {
    const float t = (engine::Time::time() - start) / SlideDuration;
    multipliersTower->SetLocalPosition(from + (to - from) * t);
    co_await engine::NextFrame();
  }
  multipliersTower->SetLocalPosition(to);
}

// ---- reward blocks ------------------------------------------------------------------------------

void FinishLineTowerBlock::SetReward(BlockReward value) {
  reward = value;
  struct Look {
    const engine::Color* color;
    const char* label;
    float height;
  };
  // Rewards without a look of their own, Glacette and Hand, keep their colour and text and take
  // this height.
  Look look{nullptr, nullptr, 1.5f};
  switch (value) {
    case BlockReward::CoinsX2: look = {&coins2X, "2X", 2.0f}; break;
    case BlockReward::CoinsX3: look = {&coins3X, "3X", 2.0f}; break;
    case BlockReward::CoinsX4: look = {&coins4X, "4X", 1.75f}; break;
    case BlockReward::CoinsX5: look = {&coins5X, "5X", 1.75f}; break;
    case BlockReward::CoinsX10: look = {&coins10X, "10X", 1.5f}; break;
    case BlockReward::CoinsX25: look = {&coins25X, "25X", 1.25f}; break;
    case BlockReward::CoinsX50: look = {&coins50X, "50X", 1.0f}; break;
    case BlockReward::Death: look = {&death, nullptr, 1.0f}; break;
    case BlockReward::Glacette:
    case BlockReward::Hand: break;
    default: engine::Log::Error("FinishLineTowerBlock: unknown reward; the block keeps its look"); break;
  }
  height = look.height;
  if (textMesh) {
    if (value == BlockReward::Death) textMesh->SetEnabled(false);
    else if (look.label) textMesh->SetText(look.label);
    textMesh->transform().SetLocalPosition({0.0f, height * 0.5f, 0.0f});
  }
  if (!blockMeshRenderer) {
    engine::Log::Error("FinishLineTowerBlock: no block renderer to colour");
    return;
  }
  auto material = blockMeshRenderer->material();
  if (look.color) material->SetColor("_BaseColor", *look.color);
  blockMeshRenderer->transform().SetLocalScale({1.0f, height, 1.0f});
  // Read back after the write, so it also holds for rewards that keep their colour; Pulses and
  // StopFlashing return to it.
  baseColor = material->GetColor("_BaseColor");
  flashColor = engine::Color::white;
}

void FinishLineTowerBlock::Flash(int32_t count) {
  flashBeginTimeStamp = engine::Time::time();
  if (blockMeshRenderer) StartCoroutine(Pulses(count));
}

engine::Routine FinishLineTowerBlock::Pulses(int32_t count) {
  engine::Transform& block = blockMeshRenderer->transform();
  auto material = blockMeshRenderer->material();
  for (int32_t pulse = 0; pulse < count; ++pulse) {
    const float start = engine::Time::time();
    while (engine::Time::time() < start + PulseDuration) {
      const float elapsed = engine::Time::time() - start;
      // Half a sine per 0.3 s pulse: at 0.15 s t is 1, the colour is flashColor and the x scale is
      // 1.2.
      const float t = engine::Mathf::Clamp01(std::sin(std::numbers::pi_v<float> * elapsed / PulseDuration));
      material->SetColor("_BaseColor", engine::Color(baseColor + (flashColor - baseColor) * t));
      // The y scale is read back rather than computed, so the height given by SetReward survives
      // the pulse.
      block.SetLocalScale({1.0f + 0.2f * t, block.localScale().y, 1.0f});
      co_await engine::NextFrame();
    }
    material->SetColor("_BaseColor", baseColor);
    block.SetLocalScale({1.0f, block.localScale().y, 1.0f});
  }
}

void FinishLineTowerBlock::StopFlashing() {
  isFlashing = false;
  if (blockMeshRenderer) blockMeshRenderer->material()->SetColor("_BaseColor", baseColor);
}

// ---- sticks -------------------------------------------------------------------------------------

void FinishLineTowerStick::Nail() {
  if (nailObject) nailObject->SetActive(true);
  if (meshRenderer) meshRenderer->SetSharedMaterial(stickMaterial);
}

void FinishLineTowerStick::Pop() {
  if (!rb) {
    engine::Log::Error("FinishLineTowerStick: no rigid body to throw");
    return;
  }
  // A kinematic body is not moved by forces, so this comes before AddForce.
  rb->SetIsKinematic(false);
  if (collider) collider->SetEnabled(true);
  // Thrown up and towards negative z, with strengths drawn anew at each call.
  rb->AddForce({0.0f, engine::Random::Range(2.0f, 3.0f), engine::Random::Range(-1.5f, -1.0f)});
}

}  // namespace Main::CoreModule
