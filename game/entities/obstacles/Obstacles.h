#pragma once
// Obstacles: single spikes, the ring and the slider of spikes, and flamethrowers.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/entities/base/Entity.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

class CollectableCoin;

/// Switches one flame's particles on and off; the effects' particle handler answers it.
class IEmissionSwitch {
 public:
  virtual ~IEmissionSwitch() = default;
  virtual void EnableEmission(bool isEnabled) = 0;
};

/// Obstacles hit what enters them, and what stays in them only while the runner may fail.
bool ObstacleTouches(const engine::Collider& other, bool staying);

/// A single spike: explodes what it touches; under the runner's shield it breaks into its coin.
class ObstacleSpike : public Entity {
 public:
  // Set by the object template.
  /// Shown where the spike stood once it breaks.
  engine::GameObject* explosionVFX = nullptr;
  /// Collected at once when the spike breaks.
  CollectableCoin* coin = nullptr;

  ObstacleSpike();
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void Contact(engine::Collider& other);
  void Break();
  void OnRevivalBegin(float revivalSafeZone);
};

/// A rotating ring of spikes.
class SpikesRotator : public Entity {
 public:
  // Set by the object template.
  /// Turns per second.
  float rotationSpeed = 0.25f;
  /// The hub that turns; the spikes are its children.
  engine::Transform* contentTransform = nullptr;
  /// At least maxSpikes spikes; the first spikesCount are laid round the hub.
  std::vector<engine::Transform*> spikes;

  /// 0 turns one way, any other value the other way.
  int32_t direction = 0;
  /// Spikes shown; unpacking caps it at maxSpikes.
  int32_t spikesCount = 0;
  /// Most spikes the ring holds.
  int32_t maxSpikes = 4;

  FlexDataList PackFlexData() const override { return {direction, spikesCount}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;
  void Update() override;
};

/// Spikes sliding across the runway and back on the game clock.
class SpikesSlider : public Entity {
 public:
  // Set by the object template.
  /// Local x of the two ends of the travel.
  float from = -1.0f;
  float to = 1.0f;
  /// The part that slides.
  engine::Transform* spikesContainer = nullptr;
  /// Units per second.
  float speed = 0.75f;

  /// One way, and there and back; set on waking.
  float strideDuration = 0.0f;
  float totalDuration = 0.0f;

  void Awake() override;
  void Update() override;
  /// The container's local x at game time t.
  float PositionAt(float t) const;
};

/// A flamethrower: melts what its flames touch until a revive switches it off.
class Flamethrower : public Entity {
 public:
  // Set by the object template.
  /// The flames and their trigger volumes.
  engine::GameObject* flamethrowersContent = nullptr;

  bool isDisabled = false;

  Flamethrower();
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  void OnRevivalBegin(float revivalSafeZone);
};

/// A pair of flamethrowers firing in turn, every pair of a level in step.
class AlternatingFlamethrowers : public Flamethrower {
 public:
  /// One cycle: left on, both off, right on, both off, a quarter each.
  static constexpr float CycleDuration = 3.0f;

  // Set by the object template.
  IEmissionSwitch* leftPSHandler = nullptr;
  IEmissionSwitch* rightPSHandler = nullptr;
  engine::Collider* leftCollider = nullptr;
  engine::Collider* rightCollider = nullptr;

  /// Which flames burn at game time t: {left, right}.
  static std::pair<bool, bool> FlamesAt(float t);

  void Update() override;
};

}  // namespace Main::CoreModule
