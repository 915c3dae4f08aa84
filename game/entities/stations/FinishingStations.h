#pragma once
// Glitter, shake and freezer stations. None of them remembers a treat: each contact asks the treat
// again, and the treat's own rules refuse what it cannot take.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Routine.h"
#include "game/entities/base/Entity.h"

namespace engine {
class Behaviour;
class Collider;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

/// Sprays one of the level's glitter colours; its can swings in as the front of the stack draws near.
class GlitterSpray : public Entity {
 public:
  /// How far ahead of the stack's front the can starts to swing in.
  static constexpr float ActivationDistance = 16.0f;

  // Set by the object template.
  engine::Transform* sprayAnchor = nullptr;
  engine::MeshRenderer* sprayCanMeshRenderer = nullptr;
  /// The paint on the floor, revealed through "_FillAmount".
  engine::MeshRenderer* paintMeshRenderer = nullptr;
  engine::MeshRenderer* puddleMeshRenderer = nullptr;
  /// Inactive until the can has sprayed the floor.
  engine::ParticleSystem* floorPaintHitPS = nullptr;
  /// Index into the level's glitter colours.
  int32_t colorID = 0;
  engine::Transform* preSprayingAnchor = nullptr;
  engine::Transform* sprayingAnchor = nullptr;
  engine::Transform* sprayTransform = nullptr;
  /// The can's SprayCanAnimator (an effect, which this folder does not see); disabled until the can is
  /// in place.
  engine::Behaviour* animator = nullptr;
  engine::Color color;
  bool isActive = false;

  /// The spray-paint burst's colour: the glitter halfway to white, alpha included.
  static engine::Color SprayPaintColor(const engine::Color& glitter);

  FlexDataList PackFlexData() const override { return {colorID}; }
  /// Paints the can, the paint, the puddle and the splash in the clamped glitter colour.
  bool UnpackFlexData(const FlexDataList& flexData) override;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine SwingInRoutine();
};

/// Shakes a treat; its shaker turns and bobs from the game clock.
class ShakeStation : public Entity {
 public:
  // Set by the object template.
  engine::Transform* shaker = nullptr;
  float frequency = 2.0f;
  float amplitude = 0.15f;
  /// Turns per second.
  float rotationSpeed = 1.0f;
  /// Hidden by the first treat for good.
  engine::GameObject* arrow = nullptr;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

/// Base of the freezers; not a kind of its own.
class Freezer : public Entity {
 public:
  /// The freezer that froze a treat last.
  static Freezer* LastFreezerUsed() { return lastFreezerUsed_; }

  /// Draws target into the freezer and then down through the floor.
  void VacuumObject(engine::GameObject* target);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;

 protected:
  virtual engine::Routine VacuumObjectRoutine(engine::GameObject* target);
  /// Where the first move of the vacuum ends.
  virtual engine::Vector3 VacuumTarget(const engine::GameObject& target) const;

 private:
  static inline Freezer* lastFreezerUsed_ = nullptr;
};

/// A full-width freezer.
class FreezerWhole : public Freezer {};

/// A half-width freezer.
class FreezerHalf : public Freezer {
 public:
  // Set by the object template.
  engine::Transform* vacuumAnchor = nullptr;

 protected:
  engine::Vector3 VacuumTarget(const engine::GameObject& target) const override;
};

}  // namespace Main::CoreModule
