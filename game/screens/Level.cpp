/*
 * Writes the reached level into the label on waking, and keeps the object active only for a
 * standard level until play begins.
 */
#include "game/screens/Level.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/content/save/PlayerInfo.h"
#include "game/core/GameController.h"
#include "game/core/app/AppController.h"

namespace Main::UIModule {

Level::Level() { ListenWhileEnabled(CoreModule::GameController::StateUpdated, &Level::OnStateUpdated); }

void Level::Awake() {
  if (textMesh) textMesh->SetText("LEVEL " + std::to_string(CoreModule::PlayerInfo::LevelReached()));
  gameObject().SetActive(CoreModule::AppController::LoadedLevelType() == CoreModule::LevelType::LevelStandard);
}

// Other states are ignored, so nothing here turns the label back on after the run has started.
void Level::OnStateUpdated(CoreModule::GameState state) {
  if (state == CoreModule::GameState::Game) gameObject().SetActive(false);
}

}  // namespace Main::UIModule
