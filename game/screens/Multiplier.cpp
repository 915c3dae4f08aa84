/*
 * Writes the multiplier of each sale into the object's own text and restarts a scale pulse on it.
 */
#include "game/screens/Multiplier.h"

#include <string>

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "game/core/player/Player.h"
#include "game/screens/SaleTexts.h"

namespace Main::UIModule {

Multiplier::Multiplier() { ListenWhileEnabled(CoreModule::Player::GlacetteSold, &Multiplier::OnGlacetteSold); }

void Multiplier::Awake() { textMesh = GetComponent<engine::TextMesh>(); }

void Multiplier::OnGlacetteSold(CoreModule::Glacette*, int32_t multiplier) {
  if (textMesh) textMesh->SetText(std::to_string(multiplier) + "X");
  // A sale during a pulse ends that pulse first, so two never drive the scale together.
  StopAllCoroutines();
  StartCoroutine(ScalePulse(&transform(), PulseDuration, PulseAmplitude));
}

}  // namespace Main::UIModule
