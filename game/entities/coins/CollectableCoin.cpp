/*
 * A coin waits, falls, flies or hops out, as told by physicsEnabled, isFlying and collected.
 * Falling runs in Update and flight in LateUpdate, and the two exclude each other: starting a
 * flight stops the fall, and a flying coin ignores EnablePhysics. A contact with the stack layer
 * or ForceCollect leads to Collect, which ends both motions and hands the coin to ExitRoutine.
 * That coroutine switches the object off at its end.
 */
#include "game/entities/coins/CollectableCoin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/player/Player.h"
#include "game/entities/collectables/LooseMotion.h"

namespace Main::CoreModule {

namespace {

using engine::Vector3;

constexpr float ExitDuration = 0.6f;
constexpr float ExitHopHeight = 2.0f;
constexpr float RestScale = 0.5f;
constexpr float CollectedSpinFactor = 4.0f;
const char* const CollectEffectPath = "Prefabs/Core/VFX/coin-collect";

}  // namespace

void CollectableCoin::Awake() {
  // References set by the template are kept; the coin's own collider and first child only fill the
  // gaps.
  if (!collider) collider = GetComponent<engine::Collider>();
  if (!meshTransform && transform().childCount() > 0) meshTransform = transform().GetChild(0);
}

void CollectableCoin::FlyToPlayer() {
  // A collected coin is hopping out; a flight would drag it back onto the stack.
  if (isFlying || flyingLocked_ || collected) return;
  isFlying = true;
  // Detached from its parent, the coin is no longer carried along by it between the steps of the
  // flight.
  transform().SetParent(nullptr, true);
  physicsEnabled = false;
}

void CollectableCoin::EnablePhysics(const Vector3& startVelocity) {
  if (isFlying || collected) return;
  physicsEnabled = true;
  runwayLayerMask = PhysicsLayers::RunwayMask;
  velocity = startVelocity;
}

void CollectableCoin::OnTriggerEnter(engine::Collider& other) {
  if (collected || other.gameObject().layer() != PhysicsLayers::Stack) return;
  Collect();
}

void CollectableCoin::ForceCollect() {
  if (collected) return;
  Collect();
}

void CollectableCoin::Collect() {
  Collected();
  // With the collider off, the hop through the stack causes no more contacts.
  if (collider) collider->SetEnabled(false);
  isFlying = false;
  collected = true;
  // ExitRoutine sets the position outright each frame, so a fall or flight left running would
  // fight with it.
  physicsEnabled = false;
  StartCoroutine(ExitRoutine());

  const Vector3 at = meshTransform ? meshTransform->position() : transform().position();
  if (const engine::Prefab* effect = engine::Resources::LoadPrefab(CollectEffectPath))
    engine::Instantiate(*effect, at, engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
}

void CollectableCoin::Update() {
  // From the clock, so every coin of one speed shows the same face.
  if (meshTransform) {
    const float k = collected ? CollectedSpinFactor : 1.0f;
    // At speed 1 the coin has turned 90 degrees after 0.25 seconds of clock time; the collected
    // factor of 4 makes that a full turn.
    const float angle = -360.0f * rotationSpeed * engine::Time::time() * k;
    meshTransform->SetRotation(engine::Quaternion::AngleAxis(angle, Vector3::up));
  }
  if (physicsEnabled) Fall(engine::Time::deltaTime());
}

void CollectableCoin::LateUpdate() {
  if (isFlying) Fly(engine::Time::deltaTime());
}

void CollectableCoin::Fall(float dt) {
  switch (LooseMotion::Fall(transform(), velocity, overlapBoxResult, runwayLayerMask, dt)) {
    case LooseMotion::FallResult::Falling: break;
    // Landing leaves the flying lock as it was, so an unlocked coin on the ground can still be
    // pulled.
    case LooseMotion::FallResult::Landed: physicsEnabled = false; break;
    case LooseMotion::FallResult::Lost:
      flyingLocked_ = true;  // out of the magnet's reach for good
      physicsEnabled = false;
      break;
  }
}

void CollectableCoin::Fly(float dt) {
  if (!Player::Instance) return;
  // Unlike the stackables the coin keeps its own turn and heads for floor height.
  Vector3 target = LooseMotion::FlightTarget(transform());
  // The target's y is the child's height negated, so a child 0.5 up would pull the coin down to
  // -0.5.
  target.y = 0.0f;
  // Arrival does not end the flight: the coin keeps following the target until Collect clears
  // isFlying.
  transform().SetPosition(Vector3::MoveTowards(transform().position(), target, flyingSpeed * dt));
}

engine::Routine CollectableCoin::ExitRoutine() {
  const Vector3 begin = transform().position();
  const float start = engine::Time::time();
  engine::Transform* child = transform().childCount() > 0 ? transform().GetChild(0) : nullptr;
  for (;;) {
    const float elapsed = engine::Time::time() - start;
    if (elapsed >= ExitDuration) break;
    const float t = elapsed / ExitDuration;
    // Full size for most of the hop, then shrinking away over its last fifth.
    const float shrink = 5.0f * engine::Mathf::Clamp(t - 0.8f, 0.0f, 1.0f);
    // At t = 0.9 shrink is 0.5, so the scale is 0.25.
    if (child) child->SetLocalScale(Vector3(RestScale * (1.0f - shrink)));
    // Measured from begin, not from the last frame, so errors do not add up: the peak of 2 units
    // comes at t = 0.5.
    transform().SetPosition(begin + Vector3::up * (ExitHopHeight * std::sin(engine::Mathf::PI * t)));
    co_await engine::NextFrame();
  }
  if (child) child->SetLocalScale(Vector3::zero);
  transform().SetPosition(begin);
  gameObject().SetActive(false);
}

}  // namespace Main::CoreModule
