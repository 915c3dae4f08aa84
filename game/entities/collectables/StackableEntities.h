#pragma once
// Collectables that join the stack: molds, cones, flex ice creams, sundaes and frozen yogurts. Each
// announces its collection once through its static Collected event and hides; the runner adds the
// treat. All of them can fly to the stack (magnet) or fall freely onto the runway (released items).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "game/content/catalogue/ContentData.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/entities/base/Entity.h"
#include "game/entities/base/IStackable.h"
#include "game/entities/base/ItemEvents.h"

namespace engine {
class Collider;
class GameObject;
class MeshFilter;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

/// Base of the collectables that fly to the stack; not a kind of its own.
class StackableEntity : public Entity, public IStackable {
 public:
  static inline engine::Event<StackableEntity*> BeganFlying;

  bool FlyingLocked() const { return flyingLocked_; }
  bool IsFlying() const { return isFlying; }
  bool PhysicsEnabled() const { return physicsEnabled; }

  /// Starts the flight to the stack unless already flying or locked.
  void FlyToPlayer();
  /// Starts a free fall with this velocity; ignored while flying.
  void EnablePhysics(const engine::Vector3& velocity);
  void LockFlying() { flyingLocked_ = true; }
  void UnlockFlying() { flyingLocked_ = false; }

  void Update() override;
  void LateUpdate() override;

 protected:
  void DisablePhysics() { physicsEnabled = false; }
  /// A contact that collects: not yet collected, a treat of the stack, and the runner running.
  static bool IsCollectingContact(const engine::Collider& other, bool alreadyCollected);

  bool physicsEnabled = false;
  engine::Vector3 velocity;
  float flyingSpeed = 18.0f;
  std::array<engine::Collider*, 1> overlapBoxResult{};
  bool isFlying = false;
  int32_t runwayLayerMask = 0;

 private:
  bool flyingLocked_ = false;
};

/// A mold that adds a treat of the equipped model.
class CollectableMold : public StackableEntity {
 public:
  static inline engine::Event<CollectableMold*> Collected;

  engine::GameObject* arrow = nullptr;

  const CoreModule::GlacetteData* GlacetteData() const { return glacetteData_; }
  void SetForceDisableArrow(bool value);

  CollectableMold();
  void Awake() override;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  virtual void OnStart();
  /// Shows this model's mold mesh on the first child.
  void ApplyMoldLook();
  void RefreshArrow();

  engine::MeshFilter* meshFilter = nullptr;
  engine::Transform* meshTransform = nullptr;
  bool collected = false;
  bool forceDisableArrow = false;
  const CoreModule::GlacetteData* glacetteData_ = nullptr;
};

/// A mold that adds one of the custom treats; an index outside the custom list is refused (logged).
class CustomCollectableMold : public CollectableMold {
 public:
  /// Index into the custom treat list.
  int32_t customGlacetteID = 0;

  FlexDataList PackFlexData() const override { return {customGlacetteID}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;
};

/// An ice-cream cone; rank picks the cone look to show (the runner makes rank 0 a first-rank cone and
/// any other a second-rank one). A rank without a look is refused (logged).
class CollectableIceCreamCone : public StackableEntity {
 public:
  static inline engine::Event<int32_t>& Collected = ItemEvents::IceCreamConeCollected;

  std::vector<engine::GameObject*> coneObjects;
  std::vector<engine::GameObject*> arrows;
  /// Which cone look to show.
  int32_t rank = 0;

  FlexDataList PackFlexData() const override { return {rank}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;

  CollectableIceCreamCone();
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void RefreshArrow();
  bool collected = false;
};

/// A cone whose ice cream takes one of the flex colour profiles; a profile index outside the catalogue
/// is refused (logged).
class CollectableFlexIceCreamCone : public StackableEntity {
 public:
  static inline engine::Event<const ColorProfile*>& Collected = ItemEvents::FlexIceCreamConeCollected;

  engine::MeshFilter* meshFilter = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;
  /// Flex ice-cream colour profile index.
  int32_t colorProfileID = 0;

  FlexDataList PackFlexData() const override { return {colorProfileID}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool collected = false;
  const ColorProfile* colorProfile = nullptr;
};

/// A frozen yogurt cup.
class CollectableFrozenYogurt : public StackableEntity {
 public:
  static inline engine::Event<CoreModule::FrozenYogurt>& Collected = ItemEvents::FrozenYogurtCollected;

  engine::MeshRenderer* meshRenderer = nullptr;
  engine::GameObject* arrow = nullptr;
  CoreModule::FrozenYogurt frozenYogurt = CoreModule::FrozenYogurt::Strawberries;

  FlexDataList PackFlexData() const override { return {static_cast<int32_t>(frozenYogurt)}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;

  CollectableFrozenYogurt();
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void RefreshArrow();
  bool collected = false;
};

/// A sundae.
class CollectableSundae : public StackableEntity {
 public:
  static inline engine::Event<CollectableSundae*>& Collected = ItemEvents::SundaeCollected;

  engine::Transform* meshTransform = nullptr;

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  bool collected = false;
};

}  // namespace Main::CoreModule
