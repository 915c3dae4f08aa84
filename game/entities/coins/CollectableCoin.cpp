#include "game/entities/coins/CollectableCoin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Transform.h"
#include "game/core/player/Player.h"

namespace Main::CoreModule {

namespace {

using engine::Vector3;

constexpr int StackLayer = 6;
constexpr int RunwayLayerMask = 1 << 7;
constexpr float FallGravityFactor = 1.5f;
constexpr float MaxLandingProbe = 0.02f;
constexpr float LostBelowY = -20.0f;
constexpr float LostDrop = 100.0f;
constexpr float ExitDuration = 0.6f;
constexpr float ExitHopHeight = 2.0f;
constexpr float RestScale = 0.5f;
constexpr float CollectedSpinFactor = 4.0f;
const char* const CollectEffectPath = "Prefabs/Core/VFX/coin-collect";

}  // namespace

void CollectableCoin::Awake() {
  if (!collider) collider = GetComponent<engine::Collider>();
  if (!meshTransform && transform().childCount() > 0) meshTransform = transform().GetChild(0);
}

void CollectableCoin::FlyToPlayer() {
  // A collected coin is hopping out; a flight would drag it back onto the stack.
  if (isFlying || flyingLocked_ || collected) return;
  isFlying = true;
  transform().SetParent(nullptr, true);
  physicsEnabled = false;
}

void CollectableCoin::EnablePhysics(const Vector3& startVelocity) {
  if (isFlying || collected) return;
  physicsEnabled = true;
  runwayLayerMask = RunwayLayerMask;
  velocity = startVelocity;
}

void CollectableCoin::OnTriggerEnter(engine::Collider& other) {
  if (collected || other.gameObject().layer() != StackLayer) return;
  Collect();
}

void CollectableCoin::ForceCollect() {
  if (collected) return;
  Collect();
}

void CollectableCoin::Collect() {
  Collected();
  if (collider) collider->SetEnabled(false);
  isFlying = false;
  collected = true;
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
    const float angle = -360.0f * rotationSpeed * engine::Time::time() * k;
    meshTransform->SetRotation(engine::Quaternion::AngleAxis(angle, Vector3::up));
  }
  if (physicsEnabled) Fall(engine::Time::deltaTime());
}

void CollectableCoin::LateUpdate() {
  if (isFlying) Fly(engine::Time::deltaTime());
}

void CollectableCoin::Fall(float dt) {
  velocity += engine::Physics::gravity() * dt * FallGravityFactor;
  Vector3 p = transform().position();
  p.x += velocity.x * dt;
  p.z += velocity.z * dt;
  transform().SetPosition(p);

  const float s = std::min(std::abs(velocity.y) * dt, MaxLandingProbe);
  const int hits = engine::Physics::OverlapBoxNonAlloc({p.x, p.y - 0.5f * s, p.z}, {0.05f, s, 0.05f}, overlapBoxResult,
                                                       engine::Quaternion::identity, runwayLayerMask);
  if (hits > 0) {
    transform().SetPosition({p.x, 0.0f, p.z});
    physicsEnabled = false;
    return;
  }

  p.y += velocity.y * dt;
  if (p.y <= LostBelowY) {
    // Out of the magnet's reach and out of sight for the rest of the level.
    flyingLocked_ = true;
    physicsEnabled = false;
    p.y -= LostDrop;
  }
  transform().SetPosition(p);
}

Vector3 CollectableCoin::FirstChildOffset() const {
  return transform().childCount() > 0 ? transform().GetChild(0)->localPosition() : Vector3();
}

void CollectableCoin::Fly(float dt) {
  const Player* player = Player::Instance;
  if (!player) return;
  const Vector3 runner = player->transform().position();
  const Vector3 end = player->StackEndPosition();
  const Vector3 c = FirstChildOffset();
  const Vector3 own = transform().position();

  // Onto the line from the runner to the front treat at the coin's depth; unlike the stackables the
  // coin keeps its own turn and heads for floor height.
  const float z = engine::Mathf::Clamp(own.z, runner.z, end.z);
  const float t = end.z == runner.z ? 0.0f : engine::Mathf::Clamp01((z - runner.z) / (end.z - runner.z));
  const Vector3 target{runner.x + (end.x - runner.x) * t - c.x, 0.0f, z - c.z};
  transform().SetPosition(Vector3::MoveTowards(own, target, flyingSpeed * dt));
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
    if (child) child->SetLocalScale(Vector3(RestScale * (1.0f - shrink)));
    transform().SetPosition(begin + Vector3::up * (ExitHopHeight * std::sin(engine::Mathf::PI * t)));
    co_await engine::NextFrame();
  }
  if (child) child->SetLocalScale(Vector3::zero);
  transform().SetPosition(begin);
  gameObject().SetActive(false);
}

}  // namespace Main::CoreModule
