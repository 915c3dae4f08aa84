#pragma once
// Pickups: the texture-bomb spawner and the power-up dispenser. Each floats, turns and bobs in step
// with its kind (from the game clock) until a stack treat first takes it while the runner is Moving;
// after that it ignores every contact for the rest of the level.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/content/catalogue/ContentKeys.h"
#include "game/content/catalogue/PowerUp.h"
#include "game/entities/base/Entity.h"
#include "game/entities/base/ItemEvents.h"

namespace engine {
class Collider;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

/// Hands out a texture stamp: the runner spreads it over the stack from the treat that touched it.
class TextureBombSpawner : public Entity {
 public:
  /// Raised when a treat takes the bomb.
  static inline engine::Event<> Collected;

  // Set by the object template.
  /// Holder of the tutorial arrow, hidden when taken.
  engine::GameObject* arrowContainer = nullptr;
  engine::GameObject* arrow = nullptr;
  /// The floating, turning part.
  engine::Transform* rotatorTransform = nullptr;
  engine::Transform* bombTransform = nullptr;
  /// Shows the bomb's texture ("_BaseMap", "_BaseColor", "_Scale" on its own material).
  engine::MeshRenderer* bombMeshRenderer = nullptr;
  /// Turns per second.
  float rotationSpeed = 2.0f;
  /// Bobs per second.
  float movementSpeed = 1.0f;

  CoreModule::TextureBomb textureBomb = CoreModule::TextureBomb::Smiley;

  bool IsCollected() const { return isCollected; }

  FlexDataList PackFlexData() const override { return {static_cast<int32_t>(textureBomb)}; }
  /// Refuses (and keeps its bomb) a value the catalogue has no entry for.
  bool UnpackFlexData(const FlexDataList& flexData) override;

  TextureBombSpawner();
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void RefreshArrow();

  bool isCollected = false;
};

/// Hands out a power-up (magnet, grow or shield) through PowerUpCollected.
class PowerUpDispenser : public Entity {
 public:
  /// Raised when a treat of the stack takes the pickup.
  static inline engine::Event<PowerUp>& PowerUpCollected = ItemEvents::PowerUpCollected;
  /// Raised when a dispenser is set up with the magnet.
  static inline engine::Event<> MagnetBirth;

  // Set by the object template.
  /// Turns per second of the floating pickup.
  float rotationSpeed = 2.0f;
  /// Bobs per second.
  float movementSpeed = 1.0f;
  /// Arrow bobs per second.
  float arrowSpeed = 1.5f;
  /// The floating, turning part.
  engine::Transform* rotatorTransform = nullptr;
  /// The three looks, inactive in the template; unpacking shows the held one.
  engine::GameObject* magnetPowerUp = nullptr;
  engine::GameObject* growPowerUp = nullptr;
  engine::GameObject* shieldPowerUp = nullptr;
  /// Effect shown when taken, inactive in the template; left behind in the world on collection.
  engine::GameObject* collectVFX = nullptr;
  engine::Transform* arrowTransform = nullptr;
  /// Idle effects.
  std::vector<engine::GameObject*> vfxObjects;
  /// Turning and bobbing run; a platform receiver clears it for the dispenser it carries.
  bool isAnimated = true;

  PowerUp powerUp = PowerUp::Magnet;

  /// "Magnet", "Grow", and "Shield" for any other value.
  static std::string GetPowerUpName(PowerUp powerUp);
  /// The level on which this power-up shows its tutorial arrow; 0 (never) for unknown values.
  static int32_t TutorialLevel(PowerUp powerUp);

  bool IsCollected() const { return collected; }
  void HideVFX();
  void ShowVFX();
  void Animate(bool animated) { isAnimated = animated; }

  FlexDataList PackFlexData() const override { return {static_cast<int32_t>(powerUp)}; }
  /// Shows the held look; on levels 3 and 4 stands half a unit toward -x.
  bool UnpackFlexData(const FlexDataList& flexData) override;

  PowerUpDispenser();
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void RefreshArrow();
  void SetVFXActive(bool active);

  bool collected = false;
};

}  // namespace Main::CoreModule
