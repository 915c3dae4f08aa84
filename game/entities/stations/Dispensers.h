#pragma once
// Stations that fill treats: juice, ice cream (plain and chocolate) and frozen yogurt. They serve every
// contact: each entry of a treat into the volume asks it again to take the fill.

#include <array>
#include <cstdint>

#include "engine/core/Math.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/content/catalogue/StationColors.h"
#include "game/entities/base/Entity.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

/// Fills a treat with a juice of the level palette, and shows the juice-fill burst on every contact.
class JuiceDispenser : public Entity {
 public:
  // Set by the object template.
  /// The juice in the tank, painted with the juice's colour ("_Color") on unpacking.
  engine::MeshRenderer* juiceMeshRenderer = nullptr;
  engine::Transform* valveTransform = nullptr;
  /// Index into the level palette.
  int32_t colorID = 0;
  /// The pouring streams, started in the juice's colour.
  std::array<engine::ParticleSystem*, 2> particles{};

  FlexDataList PackFlexData() const override { return {colorID}; }
  /// Refuses (logged) an id outside the level palette.
  bool UnpackFlexData(const FlexDataList& flexData) override;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

/// Tops a cone with vanilla ice cream.
class IceCreamDispenser : public Entity, public IceCreamColors {
 public:
  // Set by the object template.
  /// Turns per second of the valve around its circle.
  float valveSpeed = 1.0f;
  float valveRadius = 0.1f;
  float coneAnimationSpeed = 0.8f;
  engine::Transform* valveTransform = nullptr;
  engine::Transform* coneTransform = nullptr;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  /// The palette id poured.
  virtual int32_t ColorID() const { return 11; }
};

/// Tops a cone with chocolate ice cream.
class ChocolateIceCreamDispenser : public IceCreamDispenser {
 protected:
  int32_t ColorID() const override { return 21; }
};

/// Fills a cup with frozen yogurt.
class FrozenYogurtDispenser : public Entity, public FrozenYogurtColors {
 public:
  /// The flavour's colour; values other than Berries and Mangoes give the strawberry colour.
  static engine::Color GetFrozenYogurtColor(CoreModule::FrozenYogurt frozenYogurt);
  /// The flavour's level-palette index (22 to 24); values other than Berries and Mangoes give 22.
  static int32_t GetColorID(CoreModule::FrozenYogurt frozenYogurt);

  // Set by the object template.
  /// The yogurt in the machine, painted with the flavour's colour ("_BaseColor") on unpacking.
  engine::MeshRenderer* frozenYogurtMeshRenderer = nullptr;
  /// Jitters about its rest position as the machine shakes.
  engine::Transform* bucket = nullptr;
  std::array<engine::Transform*, 2> grinders{};
  /// Turns per second.
  float grindersSpeed = 1.0f;
  float valveCircleRadius = 0.1f;
  /// Turns per second.
  float valveSpeed = 1.0f;
  float rotatorAnimationSpeed = 1.0f;
  engine::ParticleSystem* flowPS = nullptr;
  engine::ParticleSystem* collisionPS = nullptr;
  /// Decoration of each flavour, inactive in the template.
  engine::GameObject* strawberries = nullptr;
  engine::GameObject* berries = nullptr;
  engine::GameObject* mangoes = nullptr;
  engine::Transform* valveTransform = nullptr;
  engine::Transform* rotatorTransform = nullptr;

  /// A FrozenYogurt value.
  int32_t frozenYogurt = 0;

  FlexDataList PackFlexData() const override { return {frozenYogurt}; }
  /// Paints the machine and shows the flavour's decoration (none for an unknown flavour).
  bool UnpackFlexData(const FlexDataList& flexData) override;

  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  float shiftTimeStamp = 0.0f;
  engine::Vector3 targetBucketPosition;
};

}  // namespace Main::CoreModule
