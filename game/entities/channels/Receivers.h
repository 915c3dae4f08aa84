#pragma once
// Channel receivers set off by buttons: the platforms and the bridge.

#include <cstdint>
#include <vector>

#include "engine/scene/Routine.h"
#include "game/entities/base/Entity.h"

namespace engine {
class BoxCollider;
class TextMesh;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

class PowerUpDispenser;

/// A platform of molds sunk under doors; its channel's button opens the doors and lifts it.
class MoldsPlatformTriggerReceiver : public Entity {
 public:
  // Set by the object template.
  engine::Transform* liftPlatform = nullptr;
  /// Each carries a CollectableMold; starting lays them on a ring.
  std::vector<engine::Transform*> molds;
  engine::TextMesh* channelTextMesh = nullptr;
  engine::Transform* leftDoor = nullptr;
  engine::Transform* rightDoor = nullptr;

  /// Channel 0..7 shared with the emitters.
  int32_t channel = 0;
  bool isTriggered = false;

  MoldsPlatformTriggerReceiver();
  FlexDataList PackFlexData() const override { return {channel}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;
  void Start() override;

 private:
  void OnPushed(int32_t pushedChannel);
};

/// A platform carrying a power-up dispenser, sunk and still until its channel's button lifts it.
class PowerUpPlatformTriggerReceiver : public Entity {
 public:
  // Set by the object template.
  engine::Transform* liftPlatform = nullptr;
  engine::TextMesh* channelTextMesh = nullptr;
  /// A child of the platform.
  PowerUpDispenser* powerUpDispenser = nullptr;
  engine::Transform* leftDoor = nullptr;
  engine::Transform* rightDoor = nullptr;

  /// Channel 0..7 shared with the emitters.
  int32_t channel = 0;
  /// A PowerUp value.
  int32_t powerUp = 0;
  bool isTriggered = false;

  PowerUpPlatformTriggerReceiver();
  FlexDataList PackFlexData() const override { return {channel, powerUp}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;
  void Awake() override;

 private:
  void OnPushed(int32_t pushedChannel);
};

/// Two half-bridges bobbing beside a gap; its channel's button slides them together and widens the
/// walkable volume across the track.
class BridgeTriggerReceiver : public Entity {
 public:
  /// Walkable width of the closed bridge.
  static constexpr float ClosedWidth = 6.4f;

  // Set by the object template.
  engine::TextMesh* channelTextMesh = nullptr;
  engine::Transform* leftBridge = nullptr;
  engine::Transform* rightBridge = nullptr;
  /// On the runway layer, narrow until the bridge closes.
  engine::BoxCollider* boxCollider = nullptr;
  float bridgeAnimationAmplitude = 0.3f;
  float bridgeAnimationFrequency = 2.0f;
  /// Each receives one collectable on unpacking.
  std::vector<engine::Transform*> dockTransforms;

  /// 0 fills the docks with molds, any other value with cones.
  int32_t populatingIndex = 0;
  /// Channel 0..7 shared with the emitters.
  int32_t channel = 0;
  bool isTriggered = false;

  BridgeTriggerReceiver();
  FlexDataList PackFlexData() const override { return {channel, populatingIndex}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;
  void Update() override;

 private:
  void OnPushed(int32_t pushedChannel);
  void PopulateDocks();
  engine::Routine Close();
};

}  // namespace Main::CoreModule
