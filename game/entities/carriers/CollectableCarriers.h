#pragma once
// Entities that carry collectables: the ring of molds, the molds track and the items dispenser. The
// carried items are ordinary collectables under the carrier; the track and the dispenser stop placing
// an item once the magnet has pulled it off, so that it can reach the stack.

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"
#include "game/entities/base/Entity.h"

namespace engine {
class Transform;
}

namespace Main::CoreModule {

class StackableEntity;

/// A rotating ring of molds; the molds keep upright in the world while the hub turns.
class CollectableMoldsRotator : public Entity {
 public:
  static constexpr float RingRadius = 1.95f;

  // Set by the object template.
  /// Turns per second.
  float rotationSpeed = 0.25f;
  /// The hub that turns; the molds are its children.
  engine::Transform* contentTransform = nullptr;
  /// At least maxMolds molds, all hidden; the first moldsCount are laid round the hub.
  std::vector<engine::Transform*> molds;

  /// Molds shown; unpacking caps it at maxMolds.
  int32_t moldsCount = 0;
  /// 0 turns one way, any other value the other way.
  int32_t direction = 0;
  /// Most molds the ring holds.
  int32_t maxMolds = 8;

  FlexDataList PackFlexData() const override { return {direction, moldsCount}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;
  void Update() override;
};

/// Molds sliding across the runway on an endless belt, evenly spaced, on the game clock.
class MoldsTrack : public Entity {
 public:
  static constexpr float BeltLength = 16.4f;

  // Set by the object template.
  engine::Transform* moldsContainer = nullptr;
  /// Units per second.
  float speed = 1.0f;

  /// The container's children, in order; taken on waking.
  std::vector<engine::Transform*> molds;
  /// Molds the magnet has pulled off the belt.
  std::unordered_set<engine::Transform*> moldsFlyingToPlayer;
  /// 1 moves toward +x, any other value toward -x.
  int32_t direction = 0;

  MoldsTrack();
  FlexDataList PackFlexData() const override { return {direction}; }
  bool UnpackFlexData(const FlexDataList& flexData) override { return UnpackFields(flexData, direction); }
  void Awake() override;
  void Update() override;
  /// Mold i's local position at game time t.
  engine::Vector3 MoldPositionAt(size_t i, float t) const;

 private:
  void OnBeganFlying(StackableEntity* entity);
};

/// A conveyor loop bringing one group of items in from the side, toward the runner along a lane of the
/// runway and out again.
class ItemsDispenser : public Entity {
 public:
  static constexpr float LoopLength = 51.598232f;

  /// Where an item stands on the loop, relative to its group.
  struct PathPoint {
    engine::Vector3 position;
    engine::Quaternion rotation;
  };

  // Set by the object template.
  /// Units per second.
  float speed = 6.6f;
  /// Holds the item groups, every one hidden.
  engine::Transform* groupsContainer = nullptr;

  /// The container's children, in order; taken on waking.
  std::vector<engine::Transform*> groups;
  /// Index of the group in use.
  int32_t groupID = 0;
  float interDistance = 1.0f;
  /// The items of the group in use, and each one's distance along the loop.
  std::vector<engine::Transform*> items;
  std::vector<float> positions;
  float totalLength = 0.0f;

  int32_t GroupsCount() const { return static_cast<int32_t>(groups.size()); }

  FlexDataList PackFlexData() const override { return {groupID}; }
  /// Shows the group and spaces its items evenly over the loop; a group the template lacks is refused
  /// (logged).
  bool UnpackFlexData(const FlexDataList& flexData) override;
  void Awake() override;
  void Update() override;
  /// The point at distance s along the loop, for an unflipped or a flipped dispenser.
  static PathPoint PathSample(float s, bool flipped);

 private:
  /// Parallel to items: its collectable, which stops being placed once it flies.
  std::vector<StackableEntity*> carried_;
};

}  // namespace Main::CoreModule
