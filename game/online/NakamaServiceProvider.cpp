#include "game/online/NakamaServiceProvider.h"

#include "engine/scene/GameObject.h"
#include "game/helpers/ServiceInstance.h"

namespace Main {

void NakamaServiceProvider::Awake() { ClaimServiceInstance(this, Instance); }

void NakamaServiceProvider::OnDestroy() { ReleaseServiceInstance(this, Instance); }

}  // namespace Main
