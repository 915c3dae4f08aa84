#include "game/entities/collectables/LooseMotion.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/player/Player.h"

namespace Main::CoreModule::LooseMotion {

namespace {
constexpr float FallGravityScale = 1.5f;
constexpr float MaxLandingProbe = 0.02f;
constexpr float LostBelowY = -20.0f;
constexpr float LostDrop = 100.0f;
}  // namespace

using engine::Vector3;

FallResult Fall(engine::Transform& t, Vector3& velocity, std::array<engine::Collider*, 1>& buffer, int runwayLayerMask,
                float dt) {
  velocity += engine::Physics::gravity() * dt * FallGravityScale;
  Vector3 position = t.position();
  position.x += velocity.x * dt;
  position.z += velocity.z * dt;
  t.SetPosition(position);

  // A thin probe just under the item, at most one frame's fall deep, so it lands on the top face.
  const float s = std::min(std::fabs(velocity.y) * dt, MaxLandingProbe);
  const Vector3 probe(position.x, position.y - 0.5f * s, position.z);
  if (engine::Physics::OverlapBoxNonAlloc(probe, Vector3(0.05f, s, 0.05f), std::span(buffer),
                                          engine::Quaternion::identity, runwayLayerMask) > 0) {
    t.SetPosition({position.x, 0.0f, position.z});
    return FallResult::Landed;
  }

  position.y += velocity.y * dt;
  const bool lost = position.y <= LostBelowY;
  if (lost) position.y -= LostDrop;  // out of sight for the rest of the level
  t.SetPosition(position);
  return lost ? FallResult::Lost : FallResult::Falling;
}

Vector3 FlightTarget(const engine::Transform& t) {
  const Player* player = Player::Instance;
  if (!player) return t.position();
  const Vector3 p = player->transform().position();
  const Vector3 e = player->StackEndPosition();
  const Vector3 c = t.childCount() > 0 ? t.GetChild(0)->localPosition() : Vector3::zero;
  // An item beside the stack slides onto it; one ahead heads for the front treat.
  const float z = engine::Mathf::Clamp(t.position().z, p.z, e.z);
  const float along = e.z == p.z ? 0.0f : engine::Mathf::Clamp01((z - p.z) / (e.z - p.z));
  return {p.x + (e.x - p.x) * along - c.x, -c.y, z - c.z};
}

}  // namespace Main::CoreModule::LooseMotion
