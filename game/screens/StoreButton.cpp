#include "game/screens/StoreButton.h"

namespace Main::UIModule {

int32_t StoreButton::AvailableOffersCount() { return 0; }
void StoreButton::OnClick() {}
StoreButton::StoreButton() = default;
void StoreButton::Start() {}
void StoreButton::UpdateBadge() {}
void StoreButton::OnGameStateUpdated(CoreModule::GameState) {}

}  // namespace Main::UIModule
