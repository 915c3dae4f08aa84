#include "game/online/NakamaServiceProvider.h"

#include "engine/scene/GameObject.h"
#include "game/helpers/PublishedInstance.h"

namespace Main {

void NakamaServiceProvider::Awake() {
  if (ClaimServiceInstance(this, Instance)) Current = this;
}

void NakamaServiceProvider::OnDestroy() {
  ReleaseInstance(this, Instance);
  ReleaseInstance(this, Current);
}

}  // namespace Main
