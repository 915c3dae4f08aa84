#pragma once
// The hand that holds the stack: picks its grip from the treat it holds and whirls when that treat is
// shaken; and the finger-bone presets of its two grips.

#include <cstdint>
#include <functional>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class Animator;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

class Glacette;

enum class HandStance : int32_t { GrabMold = 0, GrabFrozenYogurt = 1, GrabGlacette = 2, Screenshot = 3 };

class Hand : public engine::Behaviour {
 public:
  /// Overrides where the held treat comes from (tools and tests); unset, it is the treat at index 0
  /// of the scene's runner, null for an empty stack or no runner.
  static inline std::function<Glacette*()> HeldGlacette;

  engine::SkinnedMeshRenderer* SkinnedMeshRenderer() const { return skinnedMeshRenderer_; }

  /// The grip for the treat in the hand (null: none).
  static HandStance GripFor(const Glacette* held);

  Hand();
  void Awake() override;
  void LateUpdate() override;

 private:
  void SetHandStance(HandStance stance, bool force);
  void OnShook(Glacette* glacette);
  engine::Routine TornadoRoutine();
  static Glacette* Held();

  HandStance handStance = HandStance::GrabMold;
  engine::Animator* animator = nullptr;
  engine::SkinnedMeshRenderer* skinnedMeshRenderer_ = nullptr;
};

/// Finger-bone rotations of the mold and treat grips; the game only selects them.
class HandAnimator : public engine::Behaviour {
 public:
  engine::Transform* thumbInter = nullptr;
  engine::Vector3 thumbInterMold;
  engine::Vector3 thumbInterGlacette;
  engine::Transform* thumbDist = nullptr;
  engine::Vector3 thumbDistMold;
  engine::Vector3 thumbDistGlacette;
  engine::Transform* indexProx = nullptr;
  engine::Vector3 indexProxMold;
  engine::Vector3 indexProxGlacette;
  engine::Transform* indexInter = nullptr;
  engine::Vector3 indexInterMold;
  engine::Vector3 indexInterGlacette;
  engine::Vector3 thumbDistRotation;
  engine::Vector3 thumbInterRotation;
  engine::Vector3 indexProxRotation;
  engine::Vector3 indexInterRotation;

  void SetMoldStance();
  void SetGlacetteStance();
  void SetScreenshotStance() {}

  void Awake() override { SetMoldStance(); }
  void Update() override {}
};

}  // namespace Main::CoreModule
