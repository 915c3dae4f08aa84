#include "game/core/glacette/GlacetteStick.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Main::CoreModule {

void GlacetteStick::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  collider = GetComponent<engine::Collider>();
  baseParent = transform().parent();
  baseLocalPosition = transform().localPosition();
  baseLocalRotation = transform().localRotation();
}

}  // namespace Main::CoreModule
