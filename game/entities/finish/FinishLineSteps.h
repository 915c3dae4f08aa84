#pragma once
// The steps beyond the finish line: each flashes when a treat is delivered on it, and those with a
// cheering character jump or look sad. Also the stair and character pieces the templates may carry.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Material;
class MeshRenderer;
class Text;
class TextMesh;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

/// "12X" for 12: the label of a multiplier.
std::string MultiplierText(int32_t multiplier);

/// One step of the staircase; flashes its block when a treat is delivered on it.
class FinishLineStep : public engine::Behaviour {
 public:
  // Set by the object template.
  engine::Transform* deliveryTarget = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;
  engine::TextMesh* textMesh = nullptr;

  /// Where a treat delivered here flies to and stays.
  engine::Transform* DeliveryTarget() const { return deliveryTarget; }
  /// The block's colour as it was when the step woke.
  engine::Color BaseColor() const { return baseColor; }

  /// Template building: gives the block this material and labels it with the multiplier.
  void Setup(std::shared_ptr<engine::Material> material, int32_t multiplier);

  /// Restarts the flash from full brightness.
  virtual void Trigger();
  /// No treat reached this step; a plain step shows nothing.
  virtual void TriggerFailed() {}

  /// Takes the block's colour from its material.
  void Awake() override;

 protected:
  engine::Color baseColor = engine::Color::white;
};

/// A step with a cheering character that jumps at each delivery and is sad when never reached.
class FinishLineStepWithCharacter : public FinishLineStep {
 public:
  engine::Animator* characterAnimator = nullptr;

  void Trigger() override;
  void TriggerFailed() override;
};

/// A stair block scaled to its height; the run never touches it.
class FinishLineStair : public engine::Behaviour {
 public:
  engine::Transform* scalableTransform = nullptr;
  engine::MeshRenderer* meshRenderer = nullptr;
  engine::Text* textMesh = nullptr;

  /// Template building: places the stair at world (0, 0, z), height tall, coloured and labelled.
  void Setup(float z, float height, const engine::Color& color, int32_t multiplier);
};

/// A character standing on a step; its parts are exposed for the templates.
class FinishLineCharacter : public engine::Behaviour {
 public:
  engine::Transform* handTransform = nullptr;
  engine::Animator* animator = nullptr;

  engine::Transform* HandTransform() const { return handTransform; }
  engine::Animator* Animator() const { return animator; }
};

}  // namespace Main::CoreModule
