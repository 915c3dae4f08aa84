/*
 * Three receivers wait for TriggerButton::Pushed with their own channel, and each then starts one
 * coroutine. Unpacking sets the channel and passes the receiver's position to the material of its
 * two halves. The platforms share LiftPlatform and differ in the callback that frees their
 * contents between the doors and the lift, while the bridge bobs in Update until Close takes over
 * its halves. isTriggered is the latch for all three: it is set before the coroutine starts, and
 * no code here clears it.
 */
#include "game/entities/channels/Receivers.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/content/registry/EntitiesInfo.h"
#include "game/entities/base/EditorScene.h"
#include "game/entities/channels/Emitters.h"
#include "game/entities/collectables/StackableEntities.h"
#include "game/entities/pickups/Pickups.h"
#include "game/helpers/Easings.h"
#include "game/helpers/Tween.h"

namespace Main::CoreModule {

namespace {

using engine::Transform;
using engine::Vector3;

constexpr float DoorsDuration = 0.1f;
const Vector3 LeftDoorOpen(-2.25f, 0.0f, 0.0f);
const Vector3 RightDoorOpen(2.25f, 0.0f, 0.0f);
constexpr float LiftDuration = 1.0f;
const Vector3 Lifted(0.0f, 1.5f, 0.0f);
constexpr float RingRadius = 1.45f;
const Vector3 RingOffset(-0.5f, -1.5f, -0.5f);
constexpr float CloseDuration = 0.8f;
const Vector3 LeftBridgeClosed(5.0f, 0.0f, 0.0f);
const Vector3 RightBridgeClosed(-5.0f, 0.0f, 0.0f);

// The halves' shader draws their seam from where the receiver stands.
void SetPlatformPosition(const Entity& receiver, std::initializer_list<Transform*> halves) {
  const Vector3 p = receiver.transform().position();
  for (Transform* half : halves)
    if (half)
      if (auto* renderer = half->GetComponent<engine::MeshRenderer>())
        renderer->material()->SetVector("_PlatformPosition", engine::Vector4(p.x + 3.0f, p.z + 3.0f, 0.0f, 0.0f));
}

// What a sunk platform carries lies within a passing treat's reach under the doors: its triggers stay
// off until the platform starts rising.
void SetReachable(const engine::Component& content, bool reachable) {
  for (engine::Collider* collider : content.GetComponentsInChildren<engine::Collider>(true))
    collider->SetEnabled(reachable);
}

// Doors open, then the platform rises with an elastic overshoot; its contents come within reach
// between the two.
engine::Routine LiftPlatform(Transform* leftDoor, Transform* rightDoor, Transform* platform,
                             std::function<void()> rising) {
  co_await Tween(DoorsDuration, [=](float t) {
    // The offsets are absolute local positions, not steps from where the door stood: at t = 0.5
    // the left door is at x = -1.125 and the right at 1.125.
    if (leftDoor) leftDoor->SetLocalPosition(LeftDoorOpen * t);
    if (rightDoor) rightDoor->SetLocalPosition(RightDoorOpen * t);
  });
  // The callback is a by-value parameter, so it lives in the coroutine's frame and is still valid
  // here, after the first wait.
  rising();
  co_await Tween(LiftDuration, [=](float p) {
    // From p = 1 on the factor is exactly 1, so the platform comes to rest at y = 1.5 whatever the
    // easing returns at its end.
    if (platform) platform->SetLocalPosition(Lifted * (p < 1.0f ? Easings::ElasticEaseOut(p) : 1.0f));
  });
}

}  // namespace

// ---- MoldsPlatformTriggerReceiver ----------------------------------------------------------------

MoldsPlatformTriggerReceiver::MoldsPlatformTriggerReceiver() {
  ListenWhileEnabled(TriggerButton::Pushed, &MoldsPlatformTriggerReceiver::OnPushed);
}

bool MoldsPlatformTriggerReceiver::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, channel)) return false;
  ShowChannelInEditor(channelTextMesh, channel);
  SetPlatformPosition(*this, {leftDoor, rightDoor});
  return true;
}

void MoldsPlatformTriggerReceiver::Start() {
  // Empty entries count towards n, so a missing mold leaves a gap in the ring instead of closing
  // it up. With no molds the loop does not run and nothing is divided by zero.
  const float n = static_cast<float>(molds.size());
  for (size_t i = 0; i < molds.size(); ++i) {
    Transform* mold = molds[i];
    if (!mold) continue;
    const float a = 2.0f * engine::Mathf::PI / n * static_cast<float>(i);
    // With four molds the angles are 0, 90, 180 and 270 degrees: the first lies at x = -0.5 + 1.45
    // = 0.95, z = -0.5, the second at x = -0.5, z = 0.95.
    mold->SetLocalPosition(RingOffset + Vector3(RingRadius * std::cos(a), 0.0f, RingRadius * std::sin(a)));
    mold->gameObject().SetActive(true);
    if (auto* m = mold->GetComponent<CollectableMold>()) {
      m->SetForceDisableArrow(true);
      m->LockFlying();  // out of the magnet's reach too
      SetReachable(*m, false);
    }
  }
}

void MoldsPlatformTriggerReceiver::OnPushed(int32_t pushedChannel) {
  // Works once: a second push on the channel would restart the doors and the lift from the bottom.
  if (isTriggered || pushedChannel != channel) return;
  isTriggered = true;
  for (Transform* mold : molds)
    if (mold)
      if (auto* m = mold->GetComponent<CollectableMold>()) m->SetForceDisableArrow(false);
  // The callback holds its own copy of the list, so it does not read this receiver's members when
  // it runs later. It undoes the lock and the disabled colliders that Start put on each mold.
  StartCoroutine(LiftPlatform(leftDoor, rightDoor, liftPlatform, [molds = molds] {
    for (Transform* mold : molds)
      if (mold)
        if (auto* m = mold->GetComponent<CollectableMold>()) {
          m->UnlockFlying();
          SetReachable(*m, true);
        }
  }));
}

// ---- PowerUpPlatformTriggerReceiver --------------------------------------------------------------

PowerUpPlatformTriggerReceiver::PowerUpPlatformTriggerReceiver() {
  ListenWhileEnabled(TriggerButton::Pushed, &PowerUpPlatformTriggerReceiver::OnPushed);
}

void PowerUpPlatformTriggerReceiver::Awake() {
  // Without a dispenser the receiver still works: its doors open and an empty platform rises.
  if (!powerUpDispenser) return;
  powerUpDispenser->isAnimated = false;
  SetReachable(*powerUpDispenser, false);
}

bool PowerUpPlatformTriggerReceiver::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, channel, powerUp)) return false;
  // The dispenser gets its kind through its own unpacking, as if it had been placed in the level
  // with that single value.
  if (powerUpDispenser) powerUpDispenser->UnpackFlexData({powerUp});
  ShowChannelInEditor(channelTextMesh, channel);
  SetPlatformPosition(*this, {leftDoor, rightDoor});
  // The effects stay hidden until OnPushed shows them again.
  if (powerUpDispenser) powerUpDispenser->HideVFX();
  return true;
}

void PowerUpPlatformTriggerReceiver::OnPushed(int32_t pushedChannel) {
  if (isTriggered || pushedChannel != channel) return;
  isTriggered = true;
  // The effects come on at once, while the doors are still opening. Animation and colliders wait
  // for the callback, when the platform starts to rise.
  if (powerUpDispenser) powerUpDispenser->ShowVFX();
  StartCoroutine(LiftPlatform(leftDoor, rightDoor, liftPlatform, [dispenser = powerUpDispenser] {
    if (!dispenser) return;
    dispenser->isAnimated = true;
    SetReachable(*dispenser, true);
  }));
}

// ---- BridgeTriggerReceiver -----------------------------------------------------------------------

BridgeTriggerReceiver::BridgeTriggerReceiver() {
  ListenWhileEnabled(TriggerButton::Pushed, &BridgeTriggerReceiver::OnPushed);
}

bool BridgeTriggerReceiver::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, channel, populatingIndex)) return false;
  SetPlatformPosition(*this, {leftBridge, rightBridge});
  ShowChannelInEditor(channelTextMesh, channel);
  PopulateDocks();
  return true;
}

void BridgeTriggerReceiver::PopulateDocks() {
  // Index 0 gives molds with their prefab's settings, 1 gives cones that alternate between two
  // settings, and any other value gives cones with their prefab's settings.
  const bool cones = populatingIndex != 0;
  const auto id = cones ? EntitiesInfo::GetID<CollectableIceCreamCone>() : EntitiesInfo::GetID<CollectableMold>();
  const std::string* path = id ? EntitiesInfo::GetPrefabPath(*id) : nullptr;
  // An unregistered collectable or one without a prefab path leaves the docks empty, and unpacking
  // still succeeds.
  if (!path) return;
  for (size_t i = 0; i < dockTransforms.size(); ++i) {
    Transform* dock = dockTransforms[i];
    if (!dock) continue;
    engine::GameObject* go = engine::Instantiate(*path, dock);
    if (!go || populatingIndex != 1) continue;
    // Even docks get 1 and odd docks 0. The parity is that of the dock's index, so an empty dock
    // entry does not shift the pattern for those after it.
    if (auto* e = go->GetComponent<Entity>()) e->UnpackFlexData({i % 2 == 0 ? 1 : 0});
  }
}

void BridgeTriggerReceiver::Update() {
  // Once triggered, Close owns both positions; bobbing on would overwrite its slide every frame.
  if (isTriggered) return;
  // At the default frequency of 2 a full bob takes half a second. At time 0.125 the phase is a
  // quarter turn, so the left half is at 0.3 and the right, half a turn apart, at -0.3.
  const float phase = 2.0f * engine::Mathf::PI * bridgeAnimationFrequency * engine::Time::time();
  if (leftBridge) leftBridge->SetLocalPosition({0.0f, bridgeAnimationAmplitude * std::sin(phase), 0.0f});
  if (rightBridge)
    rightBridge->SetLocalPosition({0.0f, bridgeAnimationAmplitude * std::sin(engine::Mathf::PI + phase), 0.0f});
}

void BridgeTriggerReceiver::OnPushed(int32_t pushedChannel) {
  if (isTriggered || pushedChannel != channel) return;
  isTriggered = true;
  // The box widens at the push, not when the halves meet, so the gap can be walked on during the
  // 0.8 seconds of the slide. Height and depth stay as they were.
  if (boxCollider) {
    const Vector3 size = boxCollider->size();
    boxCollider->SetSize({ClosedWidth, size.y, size.z});
  }
  StartCoroutine(Close());
}

engine::Routine BridgeTriggerReceiver::Close() {
  // The slide starts from wherever the bob left each half, so there is no jump at the push.
  const Vector3 leftFrom = leftBridge ? leftBridge->localPosition() : Vector3();
  const Vector3 rightFrom = rightBridge ? rightBridge->localPosition() : Vector3();
  Transform* left = leftBridge;
  Transform* right = rightBridge;
  co_await Tween(CloseDuration, [=](float p) {
    // Progress is clamped before easing because the interpolation below is not, and would carry a
    // value past 1 beyond the closed position.
    const float e = Easings::BounceEaseOut(std::clamp(p, 0.0f, 1.0f));
    if (left) left->SetLocalPosition(Vector3::LerpUnclamped(leftFrom, LeftBridgeClosed, e));
    if (right) right->SetLocalPosition(Vector3::LerpUnclamped(rightFrom, RightBridgeClosed, e));
  });
  // Sets the exact closed position, so that the result does not depend on the last value the tween
  // or the easing gave.
  if (left) left->SetLocalPosition(LeftBridgeClosed);
  if (right) right->SetLocalPosition(RightBridgeClosed);
}

}  // namespace Main::CoreModule
