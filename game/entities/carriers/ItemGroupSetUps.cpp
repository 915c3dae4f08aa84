/*
 * Hands parameters to the collectables under an item group, once per component. A flag raised
 * before the work keeps a group that is enabled again from being set up twice.
 */
#include "game/entities/carriers/ItemGroupSetUps.h"

#include <cstddef>

#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "game/entities/collectables/StackableEntities.h"

namespace Main::CoreModule {

void ItemsDispenserCustomGlacettes::Start() {
  if (isInitialized) return;
  isInitialized = true;
  for (CustomCollectableMold* mold : GetComponentsInChildren<CustomCollectableMold>(true)) {
    mold->gameObject().SetActive(true);
    mold->UnpackFlexData({glacetteID});
  }
}

void ItemsDispenserIcecreamAlternate::OnEnable() {
  if (isInitialized) return;
  isInitialized = true;
  const auto cones = GetComponentsInChildren<CollectableIceCreamCone>();
  // The remainder gives the ranks: cones 0, 1, 2 get 0, 1, 0.
  for (size_t i = 0; i < cones.size(); ++i) cones[i]->UnpackFlexData({static_cast<int32_t>(i % 2)});
}

// Range leaves out its upper bound for integers, hence the + 1: limits 0 and 3 draw from 0, 1, 2
// and 3.
void ItemsDispenserRandomFlex::OnEnable() {
  if (isInitialized) return;
  isInitialized = true;
  for (CollectableFlexIceCreamCone* cone : GetComponentsInChildren<CollectableFlexIceCreamCone>())
    cone->UnpackFlexData({engine::Random::Range(fromInclusive, toInclusive + 1)});
}

}  // namespace Main::CoreModule
