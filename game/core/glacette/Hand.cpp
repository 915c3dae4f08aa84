/*
 * Each frame, after the updates, derives the wanted grip from the held treat and sends the
 * animator a trigger only when that grip changes. Separately, a shake of the held treat starts a
 * coroutine that whirls the hand's first child for one second and then puts it back at its local
 * origin. The finger presets at the end are plain copies and share no state with the hand.
 */
#include "game/core/glacette/Hand.h"

#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/glacette/Glacette.h"
#include "game/core/player/Player.h"

namespace Main::CoreModule {

namespace {

constexpr float TornadoDuration = 1.0f;
constexpr float TornadoHeight = 2.079f;
constexpr float TornadoRadius = 0.35f * 0.5f;
constexpr float TornadoTurns = 6.0f;

const char* TriggerName(HandStance stance) {
  switch (stance) {
    case HandStance::GrabMold: return "grabmold";
    case HandStance::GrabFrozenYogurt: return "grabfrozenyogurt";
    case HandStance::GrabGlacette: return "grabglacette";
    case HandStance::Screenshot: return "screenshot";
  }
  return "grabmold";
}

}  // namespace

Glacette* Hand::Held() {
  if (HeldGlacette) return HeldGlacette();
  return Player::Instance ? Player::Instance->GetGlacette(0) : nullptr;
}

// A plain treat is the one case that depends on state: unfrozen it is still held by the mold,
// frozen by the treat itself. Types not listed fall back to the mold grip.
HandStance Hand::GripFor(const Glacette* held) {
  if (!held) return HandStance::GrabMold;
  switch (held->Type()) {
    case GlacetteType::FrozenYogurt: return HandStance::GrabFrozenYogurt;
    case GlacetteType::IceCreamConeRank2: return HandStance::GrabGlacette;
    case GlacetteType::Glacette: return held->IsFrozen() ? HandStance::GrabGlacette : HandStance::GrabMold;
    default: return HandStance::GrabMold;
  }
}

void Hand::Awake() {
  animator = GetComponentInChildren<engine::Animator>();
  skinnedMeshRenderer_ = GetComponentInChildren<engine::SkinnedMeshRenderer>();
}

Hand::Hand() { ListenWhileEnabled(Glacette::Shook, &Hand::OnShook); }

void Hand::LateUpdate() { SetHandStance(GripFor(Held()), false); }

void Hand::SetHandStance(HandStance stance, bool force) {
  // LateUpdate calls this every frame, so without this test the same trigger would be set again
  // each time. The stance starts at GrabMold, so an initial mold grip sends no trigger.
  if (stance == handStance && !force) return;
  handStance = stance;
  if (animator) animator->SetTrigger(TriggerName(stance));
}

void Hand::OnShook(Glacette* glacette) {
  Glacette* held = Held();
  // Every shaken treat raises the event; only a shake of the one in the hand counts.
  if (held && held == glacette) StartCoroutine(TornadoRoutine());
}

engine::Routine Hand::TornadoRoutine() {
  if (transform().childCount() == 0) co_return;
  engine::Transform* child = transform().GetChild(0);
  const float begin = engine::Time::time();
  for (;;) {
    const float t = (engine::Time::time() - begin) / TornadoDuration;
    if (t >= 1.0f) break;
    // The sine is 0 at both ends and 1 halfway, so the child leaves its origin and returns to it
    // smoothly. At t = 0.5 it is at full height 2.079 and full radius 0.175, with about 4.24 of
    // its 6 turns done, because the eased angle runs fast first and slows towards the end.
    const float s = std::sin(std::numbers::pi_v<float> * t);
    const float easeOut = std::sin(t * std::numbers::pi_v<float> * 0.5f);
    const float theta = -2.0f * std::numbers::pi_v<float> * TornadoTurns * easeOut;
    const float r = TornadoRadius * s;
    child->SetLocalPosition({r * std::cos(theta), TornadoHeight * engine::Mathf::Clamp01(s), r * std::sin(theta)});
    co_await engine::NextFrame();
  }
  // The loop ends before drawing t = 1, so the exact rest pose is set here.
  child->SetLocalPosition(engine::Vector3());
  child->SetLocalRotation(engine::Quaternion::identity);
}

// Changes only the selected rotation values; no bone transform is written here.
void HandAnimator::SetMoldStance() {
  thumbDistRotation = thumbDistMold;
  thumbInterRotation = thumbInterMold;
  indexProxRotation = indexProxMold;
  indexInterRotation = indexInterMold;
}

void HandAnimator::SetGlacetteStance() {
  thumbDistRotation = thumbDistGlacette;
  thumbInterRotation = thumbInterGlacette;
  indexProxRotation = indexProxGlacette;
  indexInterRotation = indexInterGlacette;
}

}  // namespace Main::CoreModule
