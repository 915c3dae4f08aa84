/*
 * Drives a gate of pistons with coroutines. PatternRoutine steps through the lists from
 * PatternSteps at a fixed interval and starts one Slam for each piston named, without waiting for
 * it to end. Slam moves its piston through SetPosition, and the piston's own trigger handlers
 * squash what they touch, using the same contact test as the other obstacles. Unpacking level data
 * restarts the routine, as the steps are read once at its start.
 */
#include "game/entities/obstacles/SpikesGate.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/glacette/IDamageable.h"
#include "game/core/player/Player.h"
#include "game/entities/obstacles/Obstacles.h"

namespace Main::CoreModule {

namespace {

constexpr float WindUpLift = 0.1f;

void Squash(engine::Collider& other, bool staying) {
  if (!ObstacleTouches(other, staying)) return;
  if (auto* damageable = other.GetComponent<IDamageable>()) damageable->Squash();
}

}  // namespace

// ---- SpikesGatePiston -----------------------------------------------------------------------------

void SpikesGatePiston::SetPosition(float t) {
  // At t 0.5 the head is 0.8 down and the hit volume's centre is at y -0.3. A negative t lifts the
  // head and gives the rod a negative y scale, so it extends upwards.
  const float s = Stroke * t;
  if (poleTransform) poleTransform->SetLocalScale({1.0f, s, 1.0f});
  if (spikesTransform) spikesTransform->SetLocalPosition({0.0f, -s, 0.0f});
  if (boxCollider) boxCollider->SetCenter({0.0f, 0.5f - s, 0.0f});
}

void SpikesGatePiston::OnTriggerEnter(engine::Collider& other) { Squash(other, false); }

void SpikesGatePiston::OnTriggerStay(engine::Collider& other) { Squash(other, true); }

// ---- SpikesGate -----------------------------------------------------------------------------------

float SpikesGate::StepTime(SpikesGatePattern pattern) { return pattern == SpikesGatePattern::Wave ? 0.6f : 1.0f; }

std::vector<std::vector<int>> SpikesGate::PatternSteps(SpikesGatePattern pattern, int count) {
  std::vector<std::vector<int>> steps;
  switch (pattern) {
    case SpikesGatePattern::EdgeCenterToggle: return {{0, 1, 4, 5}, {2, 3}};
    case SpikesGatePattern::Wave: return {{0, 5}, {1, 4}, {2, 3}, {1, 4}};
    // The chains walk the list two by two, so a short gate chains what it has.
    case SpikesGatePattern::ChainLeftToRight:
      // An odd count names one piston too many: 5 pistons give {0,1}, {2,3}, {4,5} here and {4,3},
      // {2,1}, {0,-1} in the other direction. PatternRoutine skips the index outside the list.
      for (int i = 0; i < count; i += 2) steps.push_back({i, i + 1});
      return steps;
    case SpikesGatePattern::ChainRightToLeft:
      for (int i = count - 1; i >= 0; i -= 2) steps.push_back({i, i - 1});
      return steps;
  }
  return steps;
}

SpikesGate::SpikesGate() { ListenWhileEnabled(Player::RevivalBegin, &SpikesGate::OnRevivalBegin); }

void SpikesGate::Awake() { StartCoroutine(PatternRoutine()); }

bool SpikesGate::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, pattern)) return false;
  StopAllCoroutines();
  StartCoroutine(PatternRoutine());
  return true;
}

bool SpikesGate::RunnerBeforeGate() const {
  return Player::Instance && Player::Instance->transform().position().z < transform().position().z - StopDistance;
}

engine::Routine SpikesGate::PatternRoutine() {
  const std::vector<std::vector<int>> steps = PatternSteps(pattern, static_cast<int>(pistons.size()));
  // Also protects the modulo below from a zero size, as when a chain has no pistons.
  if (steps.empty()) co_return;
  const float stepTime = StepTime(pattern);
  for (size_t step = 0;; step = (step + 1) % steps.size()) {
    // The step advances even when nothing slams, so the rhythm keeps its phase. The test covers
    // new slams alone; those already started run to their end.
    if (RunnerBeforeGate())
      for (int index : steps[step])
        if (index >= 0 && index < static_cast<int>(pistons.size()) && pistons[index])
          StartCoroutine(Slam(pistons[index]));
    co_await engine::WaitForSeconds(stepTime);
  }
}

// With the default durations a slam lasts about 0.8 s. The shortest repeat for one piston in the
// longer patterns is 1.2 s, for pistons 1 and 4 of the wave, so two slams do not move it at once.
// Keep the sum below the repeat time when changing durations.
engine::Routine SpikesGate::Slam(SpikesGatePiston* piston) {
  float start = engine::Time::time();
  for (float e; (e = engine::Time::time() - start) < WindUpDuration; co_await engine::NextFrame())
    piston->SetPosition(-WindUpLift * std::sin(engine::Mathf::PI * e / WindUpDuration));
  // A frame rarely lands exactly on the end of a phase, so each phase sets its end position
  // itself. This also makes a slam or retract duration of zero jump straight there, as its loop
  // never divides.
  piston->SetPosition(0.0f);
  start = engine::Time::time();
  for (float e; (e = engine::Time::time() - start) < slamDuration; co_await engine::NextFrame())
    piston->SetPosition(e / slamDuration);
  piston->SetPosition(1.0f);
  start = engine::Time::time();
  for (float e; (e = engine::Time::time() - start) < retractDuration; co_await engine::NextFrame())
    piston->SetPosition(1.0f - e / retractDuration);
  piston->SetPosition(0.0f);
}

void SpikesGate::OnRevivalBegin(float revivalSafeZone) {
  if (revivalSafeZone >= transform().position().z && spikesContent) spikesContent->SetActive(false);
}

}  // namespace Main::CoreModule
