/*
 * Gives the delivery steps their look and their reactions. Awake stores the block's base colour,
 * Trigger flashes and fades back to that stored colour, and steps with a character add an
 * animation trigger for success or failure. The stair block is only placed, scaled, coloured and
 * labelled.
 */
#include "game/entities/finish/FinishLineSteps.h"

#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "game/entities/finish/ColorFlash.h"

namespace Main::CoreModule {

namespace {
constexpr float StepFlashDuration = 0.5f;
}

std::string MultiplierText(int32_t multiplier) { return std::to_string(multiplier) + "X"; }

void FinishLineStep::Setup(std::shared_ptr<engine::Material> material, int32_t multiplier) {
  if (meshRenderer) meshRenderer->SetSharedMaterial(std::move(material));
  if (textMesh) textMesh->SetText(MultiplierText(multiplier));
}

void FinishLineStep::Awake() {
  if (!meshRenderer) {
    engine::Log::Error("FinishLineStep '" + name() + "': no block renderer; the step cannot flash");
    return;
  }
  // Stored here because the material's colour during a flash is not the base. A Setup after this
  // would change the material but not the stored colour.
  baseColor = meshRenderer->material()->GetColor("_BaseColor");
}

void FinishLineStep::Trigger() {
  // An unfinished fade is dropped first; otherwise two fades would write the same colour each
  // frame.
  StopAllCoroutines();
  if (meshRenderer) StartCoroutine(FlashToBase({meshRenderer}, {baseColor}, StepFlashDuration));
}

void FinishLineStepWithCharacter::Trigger() {
  FinishLineStep::Trigger();
  if (characterAnimator) characterAnimator->SetTrigger("jump");
}

void FinishLineStepWithCharacter::TriggerFailed() {
  if (characterAnimator) characterAnimator->SetTrigger("sad");
}

void FinishLineStair::Setup(float z, float height, const engine::Color& color, int32_t multiplier) {
  transform().SetPosition({0.0f, 0.0f, z});
  if (scalableTransform) scalableTransform->SetLocalScale({1.0f, height, 2.0f});
  if (meshRenderer) meshRenderer->material()->SetColor("_BaseColor", color);
  if (textMesh) textMesh->SetText(MultiplierText(multiplier));
}

}  // namespace Main::CoreModule
