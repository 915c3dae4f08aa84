/*
 * Opens the settings panel when pressed and deactivates its own object when the game state becomes
 * Game. It reaches the panel through Settings::Instance, so a press does nothing while no panel is
 * published.
 */
#include "game/screens/SettingsButton.h"

#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"
#include "game/screens/Settings.h"

namespace Main::UIModule {

SettingsButton::SettingsButton() {
  ListenWhileEnabled(CoreModule::GameController::StateUpdated, &SettingsButton::OnGameStateUpdated);
}

void SettingsButton::OnClick() {
  if (Settings::Instance) Settings::Instance->Show();
}

void SettingsButton::OnGameStateUpdated(CoreModule::GameState state) {
  if (state == CoreModule::GameState::Game) gameObject().SetActive(false);
}

}  // namespace Main::UIModule
