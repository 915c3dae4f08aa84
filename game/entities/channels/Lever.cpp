/*
 * Each late update tests a box around the handle for colliders on the stack layer and, while one
 * is there, moves the handle towards TravelEnd and raises Pushed with the distance covered.
 * Receivers on the same channel add that distance to their own position. LateUpdate calls Push
 * first and tilts the handle from its result.
 */
#include "game/entities/channels/Lever.h"

#include <array>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Transform.h"
#include "game/entities/base/EditorScene.h"

namespace Main::CoreModule {

using engine::Vector3;

void LeverEmitter::Awake() { playerLayerMask = PhysicsLayers::Mask(PhysicsLayers::Stack); }

bool LeverEmitter::UnpackFlexData(const FlexDataList& flexData) {
  if (!UnpackFields(flexData, channel)) return false;
  ShowChannelInEditor(channelTextMesh, channel);
  return true;
}

Vector3 LeverEmitter::ProbeCentre() const {
  const float h = leverTransform ? leverTransform->localPosition().z : 0.0f;
  return transform().position() + Vector3(0.5f, probeCentreHeight, h);
}

Vector3 LeverEmitter::ProbeHalfExtents() const {
  return {0.5f, probeHalfHeight, isConnected ? ConnectedProbeHalfDepth : FreeProbeHalfDepth};
}

void LeverEmitter::LateUpdate() {
  if (!leverTransform) return;
  // Testing reachedEnd first means that no probe runs and no event is raised after arrival, and
  // the handle swings back upright.
  const bool pushed = !reachedEnd && Push();
  const engine::Quaternion aim =
      pushed ? engine::Quaternion::Euler(PushedTilt, 0.0f, 0.0f) : engine::Quaternion::identity;
  leverTransform->SetRotation(
      engine::Quaternion::RotateTowards(leverTransform->rotation(), aim, TiltSpeed * engine::Time::deltaTime()));
}

bool LeverEmitter::Push() {
  // Only whether anything is there matters, so one slot is enough.
  std::array<engine::Collider*, 1> found{};
  // The box is sized from the previous probe's isConnected, read before this assignment: after a
  // hit the half depth is 0.6 instead of 0.3, so a small gap does not break contact.
  isConnected = engine::Physics::OverlapBoxNonAlloc(ProbeCentre(), ProbeHalfExtents(), found,
                                                    engine::Quaternion::identity, playerLayerMask) > 0;
  if (!isConnected) return false;
  const float from = leverTransform->localPosition().z;
  const Vector3 end(0.0f, 0.0f, TravelEnd);
  const Vector3 to = Vector3::MoveTowards(leverTransform->localPosition(), end, PushSpeed * engine::Time::deltaTime());
  leverTransform->SetLocalPosition(to);
  if (leverCollider) leverCollider->SetCenter({0.5f, 0.5f, to.z});
  if (Vector3(to - end).sqrMagnitude() < 1e-10f) {
    reachedEnd = true;
    ReachedEnd.Invoke();
  }
  // MoveTowards clips the last step, so this is the distance really covered: 0.11 in a full frame
  // at 60 frames per second, less on arrival.
  Pushed.Invoke(channel, to.z - from);
  return true;
}

}  // namespace Main::CoreModule
