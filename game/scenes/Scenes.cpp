#include "game/scenes/Scenes.h"

#include "engine/scene/SceneManager.h"
#include "game/content/catalogue/GameContentDistributor.h"
#include "game/prefabs/EntityPrefabs.h"
#include "game/services/BootServices.h"
#include "game/services/TOSHandler.h"

namespace Main {

void RegisterScenes() {
  using engine::SceneManager;
  Prefabs::RegisterEntityPrefabs();  // the scenes build from these templates
  // Boot goes straight on to the level; the loading screen joins it later.
  SceneManager::RegisterScene(0, "Boot", [] {
    Services::CreateBootServices();  // kept across loads; a second copy of each destroys itself
    CoreModule::GameContentDistributor::CreateForBoot();
    SceneManager::LoadScene(1);
  });
  SceneManager::RegisterScene(1, "Level", [] { TOSHandler::CreateTermsPrompt(); });  // decides in Start whether it shows
  SceneManager::RegisterScene(2, "LevelEditor", [] {});
}

}  // namespace Main
