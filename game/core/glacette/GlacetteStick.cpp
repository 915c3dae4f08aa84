/*
 * Switches loose parts between resting in the treat and flying free under physics. Both classes
 * record the rest pose in Awake, and both release the bodies first and throw them one physics step
 * later. On reset they stop the pending throw, make the bodies kinematic and restore parent and
 * pose. The stick then glides back into place, while the fruit pieces are put back at once.
 */
#include "game/core/glacette/GlacetteStick.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/helpers/Easings.h"

namespace Main::CoreModule {

namespace {

constexpr float ResetDuration = 1.5f;

// Both pushes are impulses, applied once and not over time. The spin is about the x axis and its
// sign is random, so a part may tumble forward or backward.
void Throw(engine::Rigidbody& body) {
  body.AddForce(engine::Vector3::up * engine::Random::Range(1.5f, 2.0f), engine::ForceMode::Impulse);
  body.AddTorque(engine::Vector3::right * engine::Random::Range(-10000.0f, 10000.0f), engine::ForceMode::Impulse);
}

}  // namespace

// The pose found here is what ResetStick returns to, so the stick must still sit in its treat at
// this point.
void GlacetteStick::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  collider = GetComponent<engine::Collider>();
  baseParent = transform().parent();
  baseLocalPosition = transform().localPosition();
  baseLocalRotation = transform().localRotation();
}

void GlacetteStick::ActivatePhysics() {
  if (rb) rb->SetIsKinematic(false);
  if (collider) collider->SetEnabled(true);
  // Stops a glide still running from an earlier reset, which would otherwise keep overwriting the
  // position that physics now controls.
  StopAllCoroutines();
  StartCoroutine(ActivatePhysicsRoutine());
}

engine::Routine GlacetteStick::ActivatePhysicsRoutine() {
  // Waits for a physics step, so the throw acts on a body that is no longer kinematic.
  co_await engine::WaitForFixedUpdate();
  if (rb) Throw(*rb);
}

void GlacetteStick::ResetStick() {
  // Cancels a throw still waiting for its physics step.
  StopAllCoroutines();
  if (rb) {
    rb->SetIsKinematic(true);
    rb->SetVelocity(engine::Vector3());
    rb->SetAngularVelocity(engine::Vector3());
  }
  if (collider) collider->SetEnabled(false);
  // The parent comes first because the rest pose is local to it.
  transform().SetParent(baseParent, false);
  transform().SetLocalPositionAndRotation(baseLocalPosition, baseLocalRotation);
  StartCoroutine(ResetStickRoutine());
}

engine::Routine GlacetteStick::ResetStickRoutine() {
  engine::Vector3 position = transform().position();
  // Brings the start of the glide to ground level or below: a rest pose at world height 0.8 starts
  // at 0 and rises the 0.8 from there, while one at -3 keeps its height.
  position.y = engine::Mathf::Clamp(position.y, -10.0f, 0.0f);
  transform().SetPosition(position);
  const engine::Vector3 fromPosition = transform().localPosition();
  const engine::Quaternion fromRotation = transform().localRotation();
  const float begin = engine::Time::time();
  for (;;) {
    const float elapsed = engine::Time::time() - begin;
    if (elapsed >= ResetDuration) break;
    const float e = Easings::SineEaseOut(elapsed / ResetDuration);
    transform().SetLocalPosition(fromPosition + (baseLocalPosition - fromPosition) * engine::Mathf::Clamp01(e));
    transform().SetLocalRotation(engine::Quaternion::Slerp(fromRotation, baseLocalRotation, e));
    co_await engine::NextFrame();
  }
  transform().SetLocalPositionAndRotation(baseLocalPosition, baseLocalRotation);
}

void FruitPhysics::Awake() {
  // This object and its active children, as the template left them.
  auto collect = [this](engine::GameObject& go) {
    for (engine::Rigidbody* body : go.GetComponents<engine::Rigidbody>()) rbs.push_back(body);
    for (engine::Collider* c : go.GetComponents<engine::Collider>()) colliders.push_back(c);
  };
  collect(gameObject());
  for (engine::Transform* child : transform().children())
    if (child->gameObject().activeSelf()) collect(child->gameObject());
  // Entry i of the three base lists belongs to body i; ResetFruit relies on this match.
  for (engine::Rigidbody* body : rbs) {
    engine::Transform& t = body->transform();
    baseParents.push_back(t.parent());
    baseLocalPositions.push_back(t.localPosition());
    baseLocalRotations.push_back(t.localRotation());
  }
}

void FruitPhysics::ActivatePhysics() {
  for (engine::Rigidbody* body : rbs) body->SetIsKinematic(false);
  for (engine::Collider* c : colliders) c->SetEnabled(true);
  // The list is copied because detaching a child changes the parent's own list during the walk.
  // Passing true keeps each piece where it is in the world.
  std::vector<engine::Transform*> children = transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) (*it)->SetParent(nullptr, true);
  StartCoroutine(ActivatePhysicsRoutine());
}

engine::Routine FruitPhysics::ActivatePhysicsRoutine() {
  co_await engine::WaitForFixedUpdate();
  for (engine::Rigidbody* body : rbs) Throw(*body);
}

void FruitPhysics::ResetFruit() {
  StopAllCoroutines();
  for (size_t i = 0; i < rbs.size(); ++i) {
    engine::Rigidbody* body = rbs[i];
    body->SetIsKinematic(true);
    body->SetVelocity(engine::Vector3());
    body->SetAngularVelocity(engine::Vector3());
    engine::Transform& t = body->transform();
    // Parent before pose, as with the stick, since the stored pose is relative to that parent.
    t.SetParent(baseParents[i], false);
    t.SetLocalPositionAndRotation(baseLocalPositions[i], baseLocalRotations[i]);
  }
  // Done in a loop of its own because a piece may have several colliders, so their indices need
  // not match those of the bodies.
  for (engine::Collider* c : colliders) c->SetEnabled(false);
}

}  // namespace Main::CoreModule
