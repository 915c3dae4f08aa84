/*
 * Runs a push button: its cap bobs on the game clock until a damageable object on the stack layer
 * enters the trigger, which announces the channel and sinks the cap.
 */
#include "game/entities/channels/Emitters.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/glacette/IDamageable.h"
#include "game/entities/base/EditorScene.h"
#include "game/helpers/Easings.h"
#include "game/helpers/Tween.h"

namespace Main::CoreModule {

namespace {

using engine::Vector3;

constexpr float SinkDuration = 0.1f;
const Vector3 SunkPosition(0.0f, -0.4f, 0.0f);

}  // namespace

bool TriggerButton::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, channel)) return false;
  ShowChannelInEditor(channelTextMesh, channel);
  return true;
}

void TriggerButton::Update() {
  if (isTriggered || !buttonTransform) return;
  const float t = engine::Time::time();
  // With frequency 2 and amplitude 0.1 the cap peaks at 0.1 when t = 0.125.
  buttonTransform->SetLocalPosition({0.0f, amplitude * std::sin(2.0f * engine::Mathf::PI * frequency * t), 0.0f});
}

void TriggerButton::OnTriggerEnter(engine::Collider& other) {
  if (isTriggered || other.gameObject().layer() != PhysicsLayers::Stack || !other.GetComponent<IDamageable>()) return;
  // Set before anything else, so a second treat cannot raise the event again and Update stops
  // moving the cap while Sink does.
  isTriggered = true;
  Pushed(channel);
  if (triggerVFX) triggerVFX->SetActive(true);
  StartCoroutine(Sink());
  if (sparklesPS) sparklesPS->emission().enabled = false;
}

engine::Routine TriggerButton::Sink() {
  if (!buttonTransform) co_return;
  // Starts from wherever the bob left the cap, so it does not jump.
  const Vector3 from = buttonTransform->localPosition();
  engine::Transform* cap = buttonTransform;
  co_await Tween(SinkDuration, [=](float p) {
    cap->SetLocalPosition(from + (SunkPosition - from) * Easings::SineEaseOut(std::clamp(p, 0.0f, 1.0f)));
  });
}

}  // namespace Main::CoreModule
