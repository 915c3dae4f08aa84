#pragma once
// A coin on the runway.

#include <array>
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "game/entities/base/Entity.h"
#include "game/entities/base/ItemEvents.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

/// A coin worth money for the run: any stack treat that touches it collects it, whatever the runner's
/// state, and Collected is raised exactly once per coin. It can fly to the stack (magnet), fall freely
/// (released by a piñata) and be locked against the magnet.
class CollectableCoin : public Entity {
 public:
  /// Raised once per collected coin.
  static inline engine::Event<>& Collected = ItemEvents::CoinCollected;

  // Set by the object template.
  /// The spinning coin mesh.
  engine::Transform* meshTransform = nullptr;
  /// Turns per second.
  float rotationSpeed = 1.0f;
  /// The coin's trigger volume; switched off on collection.
  engine::Collider* collider = nullptr;

  bool FlyingLocked() const { return flyingLocked_; }
  bool IsFlying() const { return isFlying; }
  bool PhysicsEnabled() const { return physicsEnabled; }
  bool IsCollected() const { return collected; }

  /// Starts the flight to the stack unless already flying, locked or collected; raises nothing.
  void FlyToPlayer();
  /// Starts a free fall with this velocity; ignored while flying or once collected.
  void EnablePhysics(const engine::Vector3& velocity);
  void LockFlying() { flyingLocked_ = true; }
  void UnlockFlying() { flyingLocked_ = false; }
  /// Collects the coin now without a contact; nothing once it is collected.
  void ForceCollect();

  void Awake() override;
  /// Spin (from the game clock) and free fall.
  void Update() override;
  /// Flight to the stack.
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void DisablePhysics() { physicsEnabled = false; }

  bool physicsEnabled = false;
  engine::Vector3 velocity;
  std::array<engine::Collider*, 1> overlapBoxResult{};
  bool isFlying = false;
  int32_t runwayLayerMask = 0;
  float flyingSpeed = 18.0f;
  bool collected = false;

 private:
  void Collect();
  void Fall(float dt);
  void Fly(float dt);
  /// Local position of the first child, which carries the coin's offset into its cell.
  engine::Routine ExitRoutine();

  bool flyingLocked_ = false;
};

}  // namespace Main::CoreModule
