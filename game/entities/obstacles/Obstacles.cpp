/*
 * Turns trigger contacts into damage and moves the obstacles that move. Contacts pass through
 * ObstacleTouches, then reach the collider's IDamageable: a spike explodes it, a flame melts it.
 * The ring adds a turn each frame, while the slider and the alternating flames work out their
 * state from the game clock alone, so equal settings give equal timing. Spikes and flamethrowers
 * also listen for the runner's revival and switch themselves off when they lie at or before the
 * safe zone's z.
 */
#include "game/entities/obstacles/Obstacles.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/PhysicsLayers.h"
#include "game/core/glacette/IDamageable.h"
#include "game/core/player/Player.h"
#include "game/entities/coins/CollectableCoin.h"

namespace Main::CoreModule {

namespace {

constexpr float RingRadius = 1.95f;
constexpr float RingHeight = 0.05f;

IDamageable* DamageableOf(engine::Collider& other) { return other.GetComponent<IDamageable>(); }

// The bound is inclusive and has no lower end: a safe zone of 30 covers an obstacle at z 30 and
// those anywhere before it.
bool BehindSafeZone(const engine::Component& obstacle, float revivalSafeZone) {
  return revivalSafeZone >= obstacle.transform().position().z;
}

}  // namespace

// Without a Player instance an entering piece still counts as touched, but a staying one does not.
bool ObstacleTouches(const engine::Collider& other, bool staying) {
  if (other.gameObject().layer() != PhysicsLayers::Stack) return false;
  return !staying || (Player::Instance && Player::Instance->canFail);
}

// ---- ObstacleSpike --------------------------------------------------------------------------------

ObstacleSpike::ObstacleSpike() { ListenWhileEnabled(Player::RevivalBegin, &ObstacleSpike::OnRevivalBegin); }

void ObstacleSpike::OnTriggerEnter(engine::Collider& other) {
  if (ObstacleTouches(other, false)) Contact(other);
}

void ObstacleSpike::OnTriggerStay(engine::Collider& other) {
  if (ObstacleTouches(other, true)) Contact(other);
}

// A collider without an IDamageable leaves the spike whole, even under the shield. The shield is
// read after Explode, so a shield that changes during that call is seen in its new state.
void ObstacleSpike::Contact(engine::Collider& other) {
  IDamageable* damageable = DamageableOf(other);
  if (!damageable) return;
  damageable->Explode();
  if (Player::Instance && Player::Instance->IsShieldActive()) Break();
}

// The effect and the coin are detached before the spike is deactivated, because children of an
// inactive object are inactive too. The coin is activated before it is collected.
void ObstacleSpike::Break() {
  if (explosionVFX) {
    explosionVFX->transform().SetParent(nullptr, true);
    explosionVFX->SetActive(true);
  }
  if (coin) {
    coin->gameObject().SetActive(true);
    coin->transform().SetParent(nullptr, true);
    coin->ForceCollect();
  }
  gameObject().SetActive(false);
}

void ObstacleSpike::OnRevivalBegin(float revivalSafeZone) {
  if (BehindSafeZone(*this, revivalSafeZone)) gameObject().SetActive(false);
}

// ---- SpikesRotator --------------------------------------------------------------------------------

bool SpikesRotator::UnpackFlexData(const FlexDataList& flexData) {
  if (!HasFlexData(flexData, 2)) return false;
  direction = flexData[0];
  // Capped before use, because the angle below divides the circle by this count: 3 spikes stand
  // 120 degrees apart, the second at x -0.975, z 1.689. The loop also stops at the end of a
  // shorter spike list.
  spikesCount = std::min(flexData[1], maxSpikes);
  for (int32_t i = 0; i < spikesCount && i < static_cast<int32_t>(spikes.size()); ++i) {
    engine::Transform* spike = spikes[i];
    if (!spike) continue;
    const float angle = 360.0f / static_cast<float>(spikesCount) * static_cast<float>(i) * engine::Mathf::Deg2Rad;
    spike->SetLocalPosition({std::cos(angle) * RingRadius, RingHeight, std::sin(angle) * RingRadius});
    spike->gameObject().SetActive(true);
    // Needs the position set above, since the spike turns towards the hub from where it now
    // stands.
    if (contentTransform) spike->LookAt(*contentTransform);
  }
  return true;
}

void SpikesRotator::Update() {
  if (!contentTransform) return;
  const float turn = engine::Time::deltaTime() * 360.0f * rotationSpeed;
  contentTransform->Rotate(engine::Vector3::up, direction == 0 ? turn : -turn);
}

// ---- SpikesSlider ---------------------------------------------------------------------------------

void SpikesSlider::Awake() {
  // Both durations are worked out once, so a later change to from, to or speed would not reach
  // them. The defaults give 2 / 0.75, about 2.67 s one way and 5.33 s there and back.
  strideDuration = std::abs(to - from) / speed;
  totalDuration = 2.0f * strideDuration;
}

// With the defaults, time 4 falls in the second leg, 1.33 s into its 2.67 s, so the result is
// halfway back, at 0.
float SpikesSlider::PositionAt(float time) const {
  const float t = std::fmod(time, totalDuration);
  if (t < strideDuration) return from + (to - from) * engine::Mathf::Clamp01(t / strideDuration);
  if (t < 2.0f * strideDuration)
    return to + (from - to) * engine::Mathf::Clamp01((t - strideDuration) / strideDuration);
  // Reached when the ends coincide: fmod by a zero duration gives NaN, which fails both
  // comparisons.
  return from;
}

void SpikesSlider::Update() {
  if (spikesContainer && totalDuration > 0.0f)
    spikesContainer->SetLocalPosition({PositionAt(engine::Time::time()), 0.0f, 0.0f});
}

// ---- Flamethrower ---------------------------------------------------------------------------------

Flamethrower::Flamethrower() { ListenWhileEnabled(Player::RevivalBegin, &Flamethrower::OnRevivalBegin); }

void Flamethrower::OnTriggerEnter(engine::Collider& other) {
  if (isDisabled || !ObstacleTouches(other, false)) return;
  if (IDamageable* damageable = DamageableOf(other)) damageable->Melt();
}

void Flamethrower::OnTriggerStay(engine::Collider& other) {
  if (isDisabled || !ObstacleTouches(other, true)) return;
  if (IDamageable* damageable = DamageableOf(other)) damageable->Melt();
}

// The flag stops both trigger handlers and, in the alternating pair, the Update that would
// otherwise enable the colliders again.
void Flamethrower::OnRevivalBegin(float revivalSafeZone) {
  if (!BehindSafeZone(*this, revivalSafeZone)) return;
  isDisabled = true;
  if (flamethrowersContent) flamethrowersContent->SetActive(false);
}

// ---- AlternatingFlamethrowers ---------------------------------------------------------------------

std::pair<bool, bool> AlternatingFlamethrowers::FlamesAt(float t) {
  // Time 4.8 is 1.8 s into the second cycle, phase 0.6, so the right flame burns.
  const float phase = std::fmod(t, CycleDuration) / CycleDuration;
  return {phase < 0.25f, phase >= 0.5f && phase < 0.75f};
}

void AlternatingFlamethrowers::Update() {
  if (isDisabled) return;
  // Particles and colliders take the same pair of values, so a flame hurts just while it is
  // emitted.
  const auto [left, right] = FlamesAt(engine::Time::time());
  if (rightPSHandler) rightPSHandler->EnableEmission(right);
  if (leftPSHandler) leftPSHandler->EnableEmission(left);
  if (rightCollider) rightCollider->SetEnabled(right);
  if (leftCollider) leftCollider->SetEnabled(left);
}

}  // namespace Main::CoreModule
