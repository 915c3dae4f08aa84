#include "game/entities/collectables/StackableEntities.h"

// Stand-in bodies; the collectables' behaviour replaces them.
namespace Main::CoreModule {

void StackableEntity::FlyToPlayer() {}
void StackableEntity::EnablePhysics(const engine::Vector3&) {}
void StackableEntity::Update() {}
void StackableEntity::LateUpdate() {}

void CollectableMold::SetForceDisableArrow(bool value) { forceDisableArrow = value; }
void CollectableMold::Awake() {}
void CollectableMold::Start() {}
void CollectableMold::OnEnable() {}
void CollectableMold::OnDisable() {}
void CollectableMold::OnTriggerEnter(engine::Collider&) {}
void CollectableMold::OnStart() {}
void CollectableMold::ApplyMoldLook() {}
void CollectableMold::RefreshArrow() {}

bool CustomCollectableMold::UnpackFlexData(const FlexDataList& flexData) { return UnpackFields(flexData, customGlacetteID); }

bool CollectableIceCreamCone::UnpackFlexData(const FlexDataList& flexData) { return UnpackFields(flexData, rank); }
void CollectableIceCreamCone::Start() {}
void CollectableIceCreamCone::OnEnable() {}
void CollectableIceCreamCone::OnDisable() {}
void CollectableIceCreamCone::OnTriggerEnter(engine::Collider&) {}
void CollectableIceCreamCone::RefreshArrow() {}

bool CollectableFlexIceCreamCone::UnpackFlexData(const FlexDataList& flexData) { return UnpackFields(flexData, colorProfileID); }
void CollectableFlexIceCreamCone::OnTriggerEnter(engine::Collider&) {}

bool CollectableFrozenYogurt::UnpackFlexData(const FlexDataList& flexData) { return UnpackFields(flexData, frozenYogurt); }
void CollectableFrozenYogurt::Start() {}
void CollectableFrozenYogurt::OnEnable() {}
void CollectableFrozenYogurt::OnDisable() {}
void CollectableFrozenYogurt::OnTriggerEnter(engine::Collider&) {}
void CollectableFrozenYogurt::RefreshArrow() {}

void CollectableSundae::OnTriggerEnter(engine::Collider&) {}

}  // namespace Main::CoreModule
