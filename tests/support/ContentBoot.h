#pragma once
// The content singleton as the boot scene makes it, with the hand and ornament templates that its
// catalogue assets name (the game registers them with the scenes, a test here).

#include "game/content/catalogue/GameContentDistributor.h"
#include "game/prefabs/HandPrefabs.h"

namespace testsupport {

inline void CreateContentForBoot() {
  Main::Prefabs::RegisterHandPrefabs();
  Main::Prefabs::RegisterOrnamentPrefabs();
  Main::CoreModule::GameContentDistributor::CreateForBoot();
}

}  // namespace testsupport
