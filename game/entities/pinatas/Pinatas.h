#pragma once
// Pinatas broken by their channel: one releasing treats, a golden one releasing coins.

#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "game/entities/base/Entity.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Prefab;
class TextMesh;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

class CollectableCoin;
class StackableEntity;

/// What both pinatas share: the idle swing, the bat's swing on their channel's button and the burst.
/// Not a kind of its own. It has no colliders: hanging over the track, it never touches the treats.
class PinataBase : public Entity {
 public:
  static constexpr float SwingDuration = 0.48f;
  /// How far along its eased swing the bat is when it breaks the pinata.
  static constexpr float BurstEase = 0.7f;
  /// Held contents wait this far above the hanger, out of sight and out of the treats' reach.
  static constexpr float HiddenLift = 10.0f;

  // Set by the object template.
  /// The swinging hanger.
  engine::Transform* rotatorTransform = nullptr;
  /// Shows the channel in the editor.
  engine::TextMesh* channelTextMesh = nullptr;
  engine::Transform* pinataTransform = nullptr;
  engine::Transform* baseballBatTransform = nullptr;
  /// Hanger swing in Hz and degrees.
  float swingSpeed = 0.3f;
  float swingAmplitude = 15.0f;
  /// Body wiggle in Hz and degrees.
  float wiggleSpeed = 0.6f;
  float wiggleAmplitude = 20.0f;
  /// Capture radius on the ground plane.
  float maxDistance = 5.0f;
  engine::ParticleSystem* sparklesPS = nullptr;
  engine::GameObject* explosionVFX = nullptr;

  /// Channel 0..7 shared with the emitters.
  int32_t channel = 0;

  bool IsTriggered() const { return isTriggered; }
  bool HasBurst() const { return hasBurst; }

  /// Idle motion from the game clock; it goes on after the burst.
  void Update() override;

 protected:
  PinataBase();
  /// Where held contents wait.
  engine::Vector3 HiddenPosition() const;
  /// A throw from a body at world x bodyX back toward the track's middle.
  static engine::Vector3 ThrowVelocity(float spread, float maxRise, float bodyX);
  /// Throws the contents out from `at`.
  virtual void Release(const engine::Vector3& at, float bodyX) = 0;
  virtual void RaiseDestroyed() = 0;

  bool isTriggered = false;

 private:
  void OnPushed(int32_t pushedChannel);
  engine::Routine SwingRoutine();
  void Burst();

  bool hasBurst = false;
};

/// A pinata holding the collectables that stood under it when the level was built.
class Pinata : public PinataBase {
 public:
  static inline engine::Event<> Destroyed;

  std::vector<engine::Ref<StackableEntity>> content;

  FlexDataList PackFlexData() const override { return {channel}; }
  bool UnpackFlexData(const FlexDataList& flexData) override;

  Pinata();
  /// Hides what it captured once every pinata has looked, so that one in reach of two is held by both.
  void LateUpdate() override;

 protected:
  void Release(const engine::Vector3& at, float bodyX) override;
  void RaiseDestroyed() override { Destroyed(); }

 private:
  void OnLevelUnpacked();

  bool contentHidden = true;
};

/// A golden pinata full of coins of its own.
class GoldenPinata : public PinataBase {
 public:
  static inline engine::Event<> Destroyed;
  /// Coin-count choices offered by the editor.
  static constexpr int32_t IndicesCount = 5;
  /// Coins held for a choice; below the first choice holds the fewest, past the last the most.
  static int32_t GetCoinsCount(int32_t index);

  // Set by the object template.
  const engine::Prefab* coinPrefab = nullptr;

  std::vector<engine::Ref<CollectableCoin>> content;
  /// Which coin count it holds.
  int32_t index = 0;

  FlexDataList PackFlexData() const override { return {channel, index}; }
  /// Replaces the coins it holds with GetCoinsCount(index) new ones.
  bool UnpackFlexData(const FlexDataList& flexData) override;

 protected:
  void Release(const engine::Vector3& at, float bodyX) override;
  void RaiseDestroyed() override { Destroyed(); }
};

}  // namespace Main::CoreModule
