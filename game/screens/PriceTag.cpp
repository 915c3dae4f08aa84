#include "game/screens/PriceTag.h"

#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/player/Player.h"
#include "game/helpers/NumberFormat.h"

namespace Main::UIModule {

PriceTag::PriceTag() { ListenWhileEnabled(CoreModule::GameController::StateUpdated, &PriceTag::OnGameStateUpdated); }

std::string PriceTag::GetFormattedMoneyString(float money) { return FormatFloat(money, "#0.00"); }

// The pre-game screen has its own labels; the value only means something once the stack moves.
void PriceTag::Awake() {
  if (textMesh) textMesh->SetEnabled(false);
}

void PriceTag::LateUpdate() {
  if (textMesh && CoreModule::Player::Instance)
    textMesh->SetText(GetFormattedMoneyString(CoreModule::Player::Instance->StackValue()));
}

void PriceTag::OnGameStateUpdated(CoreModule::GameState state) {
  if (textMesh && state == CoreModule::GameState::Game) textMesh->SetEnabled(true);
}

}  // namespace Main::UIModule
