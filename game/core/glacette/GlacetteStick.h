#pragma once
// The stick of a treat: a kinematic body whose collider stays off while the stick sits in its treat.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class Rigidbody;
class Collider;
class Transform;
}  // namespace engine

namespace Main::CoreModule {

class GlacetteStick : public engine::Behaviour {
 public:
  void Awake() override;

 private:
  engine::Rigidbody* rb = nullptr;
  engine::Collider* collider = nullptr;
  engine::Transform* baseParent = nullptr;
  engine::Vector3 baseLocalPosition;
  engine::Quaternion baseLocalRotation;
};

}  // namespace Main::CoreModule
