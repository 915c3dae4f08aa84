#pragma once
// The giant at the end of the finish line who eats the treats that reach the last step: his mouth is
// blend shape 0 of his skinned mesh (0 closed, 100 wide open), chewing is a pulse of his head.

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "game/helpers/PublishedInstance.h"

namespace engine {
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

class BigBoy : public engine::Behaviour {
 public:
  // Set by the object template.
  engine::Transform* headTransform = nullptr;
  engine::Transform* deliveryTarget = nullptr;

  /// A point at the mouth.
  engine::Transform* DeliveryTarget() const { return deliveryTarget; }
  /// The mesh whose first blend shape is the mouth; null when the giant has none.
  engine::SkinnedMeshRenderer* MouthRenderer() const { return smr; }

  /// Cancels whatever the giant is doing and opens the mouth fully over 0.75 s.
  void OpenMouth();
  /// From the current opening, waits 0.5 s, then closes over 0.35 s; runs beside anything else.
  void CloseMouth();
  /// One 0.1 s pulse of the head; pulses may overlap.
  void Chew();

  void Awake() override;

 private:
  engine::Routine Opening();
  engine::Routine Closing(float startWeight);
  engine::Routine HeadPulse();
  void SetMouth(float weight);

  engine::SkinnedMeshRenderer* smr = nullptr;
};

/// Marks the end of the level scene.
class EndOfLevel : public engine::Behaviour {
 public:
  static inline EndOfLevel* Instance = nullptr;

  void Awake() override { Instance = this; }
  void OnDestroy() override { ReleaseInstance(this, Instance); }
};

}  // namespace Main::CoreModule
