#pragma once
// A gate of spiked pistons slamming in one of four patterns.

#include <cstdint>
#include <vector>

#include "engine/scene/Routine.h"
#include "game/entities/base/Entity.h"

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

/// The order in which the gate's pistons slam; stored as its integer value.
enum class SpikesGatePattern : int32_t { EdgeCenterToggle = 0, Wave = 1, ChainLeftToRight = 2, ChainRightToLeft = 3 };

/// One spiked piston of a gate: squashes what its head comes down on.
class SpikesGatePiston : public engine::Behaviour {
 public:
  /// How far below its rest point the head comes fully down.
  static constexpr float Stroke = 1.6f;

  // Set by the object template.
  /// The rod, stretched along its y axis.
  engine::Transform* poleTransform = nullptr;
  /// The spiked head, moved down.
  engine::Transform* spikesTransform = nullptr;
  /// The head's hit volume, moved with the head.
  engine::BoxCollider* boxCollider = nullptr;

  /// Places the piston at stroke fraction t: 0 up, 1 fully down.
  void SetPosition(float t);

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
};

/// A gate of spiked pistons that keeps its rhythm on its own clock until the runner nearly reaches it.
class SpikesGate : public Entity {
 public:
  /// The runner must be this far before the gate for a step to slam.
  static constexpr float StopDistance = 0.4f;
  static constexpr float WindUpDuration = 0.5f;

  // Set by the object template.
  /// Everything that can hurt; hidden by a revive.
  engine::GameObject* spikesContent = nullptr;
  /// Left (0) to right (5).
  std::vector<SpikesGatePiston*> pistons;
  float slamDuration = 0.1f;
  float retractDuration = 0.2f;

  /// Slam order.
  SpikesGatePattern pattern = SpikesGatePattern::EdgeCenterToggle;

  /// Seconds between steps of a pattern.
  static float StepTime(SpikesGatePattern pattern);
  /// One cycle of a pattern's steps, each the pistons it slams, for a gate of `count` pistons; empty
  /// for a value that is no pattern.
  static std::vector<std::vector<int>> PatternSteps(SpikesGatePattern pattern, int count);

  SpikesGate();
  FlexDataList PackFlexData() const override { return {static_cast<int32_t>(pattern)}; }
  /// Restarts the rhythm with the new pattern, cancelling slams in progress.
  bool UnpackFlexData(const FlexDataList& flexData) override;
  void Awake() override;

 private:
  engine::Routine PatternRoutine();
  engine::Routine Slam(SpikesGatePiston* piston);
  bool RunnerBeforeGate() const;
  void OnRevivalBegin(float revivalSafeZone);
};

}  // namespace Main::CoreModule
