/*
 * Assembles the level's screen by making one canvas and an event system, then letting each panel's
 * builder attach its objects to that canvas. Template registration is passed on to the offer
 * screens.
 */
#include "game/prefabs/ScreenPrefabs.h"

#include "engine/scene/GameObject.h"
#include "game/prefabs/EndOfLevelPrefabs.h"
#include "game/prefabs/EndWidgetPrefabs.h"
#include "game/prefabs/InRunScreenPrefabs.h"
#include "game/prefabs/OfferScreenPrefabs.h"
#include "game/prefabs/ReviveScreenPrefabs.h"
#include "game/prefabs/SettingsPrefabs.h"
#include "game/prefabs/StoreButtonPrefabs.h"
#include "game/prefabs/StorePrefabs.h"
#include "game/prefabs/UpgradesPrefabs.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {

void RegisterScreenPrefabs() { RegisterOfferScreenPrefabs(); }

engine::GameObject* CreateLevelScreen() {
  engine::GameObject* screen = engine::GameObject::Create("Screen");
  Services::PromptUI::MakeCanvas(*screen, LevelScreenSortingOrder);
  Services::PromptUI::EnsureEventSystem();
  // Call order is sibling order, so later panels draw over earlier ones and the store lies on top.
  // The settings button is an exception: it moves itself to the bottom when created.
  CreateInRunPanels(*screen);
  CreateUpgradesPanel(*screen);
  CreateStoreEntryPoints(*screen);
  CreatePreGameOffers(*screen);
  CreateReviveMenu(*screen);
  CreateEndOfLevelScreen(*screen);
  CreateSettings(*screen);
  CreateEndWidgets(*screen);
  CreateStore(*screen);
  return screen;
}

}  // namespace Main::Prefabs
