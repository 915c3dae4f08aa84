/*
 * Moves collectables riding on three carriers: a turning hub, a straight belt and a closed loop.
 * For the hub and the loop, unpacking the parameters lays the items out and Update then moves
 * them. The belt works out its positions from the game clock alone, while the loop keeps a
 * distance per item and advances it by the frame time. Belt and loop leave a flying item alone:
 * the belt learns of it from the BeganFlying event, the loop asks the item.
 */
#include "game/entities/carriers/CollectableCarriers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/entities/collectables/StackableEntities.h"

namespace Main::CoreModule {

namespace {

using engine::Quaternion;
using engine::Vector3;

// The collectables' looks stand on their cell's centre; the carriers place the cell's corner.
const Vector3 LookOffset(-0.5f, 0.0f, -0.5f);

// The dispenser's loop: two straights across the side, quarter turns of radius 1.4 and the lane.
constexpr float InLength = 20.0f;
// A quarter circle of radius 1.4: 1.4 * pi / 2 = 2.1991. The distances below are running sums
// along the loop, so changing the radius or a straight means recomputing them and LoopLength.
constexpr float TurnLength = 2.1991148f;
constexpr float TurnRadius = 1.4f;
constexpr float LaneX = -1.6f;
constexpr float LaneStart = 22.199116f;
// The lane is 7.2 long, from z = 3.6 to z = -3.6.
constexpr float LaneEnd = 29.399117f;
constexpr float OutStart = 31.598232f;
constexpr float LoopHeight = 0.1f;

}  // namespace

// ---- CollectableMoldsRotator ----------------------------------------------------------------------

bool CollectableMoldsRotator::UnpackFlexData(const FlexDataList& flexData) {
  if (!HasFlexData(flexData, 2)) return false;
  direction = flexData[0];
  // A request for 12 with maxMolds 8 becomes 8, and PackFlexData then returns the capped count.
  moldsCount = std::min(flexData[1], maxMolds);
  for (int32_t i = 0; i < moldsCount && i < static_cast<int32_t>(molds.size()); ++i) {
    // Four molds stand at 0, 90, 180 and 270 degrees; mold 1 lands at (0, 0, 1.95).
    const float angle = static_cast<float>(i) * 360.0f / static_cast<float>(moldsCount) * engine::Mathf::Deg2Rad;
    molds[i]->SetLocalPosition({RingRadius * std::cos(angle), 0.0f, RingRadius * std::sin(angle)});
    molds[i]->gameObject().SetActive(true);
  }
  if (contentTransform) contentTransform->SetLocalPosition(contentTransform->localPosition() + LookOffset);
  return true;
}

void CollectableMoldsRotator::Update() {
  if (!contentTransform) return;
  // At the default 0.25 turns per second this is 90 degrees per second.
  const float turn = engine::Time::deltaTime() * 360.0f * rotationSpeed;
  contentTransform->Rotate(Vector3::up, direction == 0 ? turn : -turn);
  // Has to follow the hub's turn: the molds inherit that rotation as children, and setting their
  // world rotation cancels it.
  for (engine::Transform* mold : molds) mold->SetRotation(Quaternion::identity);
}

// ---- MoldsTrack -----------------------------------------------------------------------------------

MoldsTrack::MoldsTrack() { ListenWhileEnabled(StackableEntity::BeganFlying, &MoldsTrack::OnBeganFlying); }

void MoldsTrack::Awake() {
  molds.clear();
  if (!moldsContainer) return;
  for (int i = 0; i < moldsContainer->childCount(); ++i) molds.push_back(moldsContainer->GetChild(i));
}

// i must index molds, so the size divided by is not zero. With 4 molds, speed 1, direction 1, t =
// 2 and i = 1, the spacing is 4.1 and d = 2 + 4.1 = 6.1, so x = -8.2 + 6.1 - 0.5 = -2.6.
Vector3 MoldsTrack::MoldPositionAt(size_t i, float t) const {
  const float start = direction == 1 ? -BeltLength / 2.0f : BeltLength / 2.0f, end = -start;
  const float spacing = BeltLength / static_cast<float>(molds.size());
  const float d = std::fmod(t * speed + static_cast<float>(i) * spacing, BeltLength);
  const float along = engine::Mathf::Clamp01(d / BeltLength);
  return Vector3(start + (end - start) * along, 0.0f, 0.0f) + LookOffset;
}

void MoldsTrack::Update() {
  const float t = engine::Time::time();
  for (size_t i = 0; i < molds.size(); ++i)
    if (!moldsFlyingToPlayer.contains(molds[i])) molds[i]->SetLocalPosition(MoldPositionAt(i, t));
}

void MoldsTrack::OnBeganFlying(StackableEntity* entity) {
  engine::Transform* t = &entity->transform();
  // The event also reports collectables from elsewhere, so only this belt's own molds are noted.
  // The others keep their places and the gap stays open.
  if (std::find(molds.begin(), molds.end(), t) != molds.end()) moldsFlyingToPlayer.insert(t);
}

// ---- ItemsDispenser -------------------------------------------------------------------------------

void ItemsDispenser::Awake() {
  groups.clear();
  if (groupsContainer)
    for (int i = 0; i < groupsContainer->childCount(); ++i) groups.push_back(groupsContainer->GetChild(i));
  totalLength = LoopLength;
}

bool ItemsDispenser::UnpackFlexData(const FlexDataList& flexData) {
  int32_t id = 0;
  // Read into a local first, so a refused id leaves groupID as it was.
  if (!UnpackFields(flexData, id)) return false;
  if (id < 0 || id >= GroupsCount()) {
    engine::Log::Error("Items dispenser: no item group " + std::to_string(id) + " (there are " +
                       std::to_string(GroupsCount()) + ").");
    return false;
  }
  groupID = id;
  engine::Transform* group = groups[static_cast<size_t>(groupID)];
  group->gameObject().SetActive(true);
  const int n = group->childCount();
  items.clear();
  positions.clear();
  carried_.clear();
  // An empty group is valid; leaving here avoids dividing by zero below.
  if (n == 0) return true;
  // Four items are 51.598 / 4 = 12.9 apart, starting at 0, 12.9, 25.8 and 38.7.
  interDistance = totalLength / static_cast<float>(n);
  for (int i = 0; i < n; ++i) {
    engine::Transform* item = group->GetChild(i);
    items.push_back(item);
    positions.push_back(static_cast<float>(i) * interDistance);
    carried_.push_back(item->GetComponent<StackableEntity>());
  }
  return true;
}

void ItemsDispenser::Update() {
  const float step = engine::Time::deltaTime() * speed;
  for (size_t i = 0; i < items.size(); ++i) {
    // Pulled off by the magnet: its flight owns it now, or it would never reach the stack.
    if (carried_[i] && carried_[i]->IsFlying()) continue;
    float& s = positions[i];
    // Subtracting the length instead of resetting to 0 keeps the spacing, and the loop copes with
    // a frame longer than a whole round.
    s += step;
    while (s >= totalLength) s -= totalLength;
    const PathPoint p = PathSample(s, isFlipped);
    items[i]->SetLocalPositionAndRotation(p.position, p.rotation);
  }
}

// Expects s from 0 up to LoopLength. The pieces join without a jump: the first turn ends at x = -3
// + 1.4 = -1.6 unflipped and -0.2 - 1.4 = -1.6 flipped, which is LaneX both times.
ItemsDispenser::PathPoint ItemsDispenser::PathSample(float s, bool flipped) {
  const float a = flipped ? -0.20000005f : -3.0f;
  const float side = flipped ? -1.0f : 1.0f;  // the flipped loop mirrors its x offsets
  const Quaternion in = Quaternion::Euler(0.0f, flipped ? 90.0f : -90.0f, 0.0f);
  const Quaternion out = Quaternion::Euler(0.0f, flipped ? -90.0f : 90.0f, 0.0f);
  if (s < InLength) return {{a - side * (InLength - s), LoopHeight, 5.0f}, in};
  if (s <= LaneStart) {
    // c runs from 0 to 1 through the turn and drives both the angle and the blend of the rotation.
    const float c = (s - InLength) / TurnLength, theta = c * 90.0f * engine::Mathf::Deg2Rad;
    return {{a + side * TurnRadius * std::sin(theta), LoopHeight, 3.6f + TurnRadius * std::cos(theta)},
            Quaternion::Slerp(in, Quaternion::identity, c)};
  }
  if (s <= LaneEnd) return {{LaneX, LoopHeight, 3.6f - (s - LaneStart)}, Quaternion::identity};
  if (s <= OutStart) {
    const float c = (s - LaneEnd) / TurnLength, theta = c * 90.0f * engine::Mathf::Deg2Rad;
    return {{a + side * TurnRadius * std::cos(theta), LoopHeight, -3.6f - TurnRadius * std::sin(theta)},
            Quaternion::Slerp(Quaternion::identity, out, c)};
  }
  return {{a - side * (s - 31.59823f), LoopHeight, -5.0f}, out};
}

}  // namespace Main::CoreModule
