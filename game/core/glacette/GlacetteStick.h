#pragma once
// Loose parts of a treat. The stick is a kinematic body whose collider stays off while it sits in its
// treat; a ruined treat drops it and a revive brings it back. FruitPhysics does the same for the fruit
// pieces, which leave their treat for the scene root while loose.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace engine {
class Rigidbody;
class Collider;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

class GlacetteStick : public engine::Behaviour {
 public:
  /// Lets the stick drop with a small hop and a random spin after the next physics step.
  void ActivatePhysics();
  /// Back into the treat: from ground height (or where it lies, down to -10) into its rest pose in 1.5 s.
  void ResetStick();

  void Awake() override;

 private:
  engine::Routine ActivatePhysicsRoutine();
  engine::Routine ResetStickRoutine();

  engine::Rigidbody* rb = nullptr;
  engine::Collider* collider = nullptr;
  engine::Transform* baseParent = nullptr;
  engine::Vector3 baseLocalPosition;
  engine::Quaternion baseLocalRotation;
};

class FruitPhysics : public engine::Behaviour {
 public:
  /// Frees every piece (to the scene root) and throws each up with a random spin after the next step.
  void ActivatePhysics();
  /// Puts every piece back in its rest pose at once, kinematic and without collision.
  void ResetFruit();

  void Awake() override;

 private:
  engine::Routine ActivatePhysicsRoutine();

  std::vector<engine::Rigidbody*> rbs;
  std::vector<engine::Collider*> colliders;
  std::vector<engine::Transform*> baseParents;
  std::vector<engine::Vector3> baseLocalPositions;
  std::vector<engine::Quaternion> baseLocalRotations;
};

}  // namespace Main::CoreModule
