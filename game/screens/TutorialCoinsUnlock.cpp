#include "game/screens/TutorialCoinsUnlock.h"

namespace Main::UIModule {

bool TutorialCoinsUnlock::ShouldShow() { return false; }
TutorialCoinsUnlock::TutorialCoinsUnlock() = default;
void TutorialCoinsUnlock::Start() {}
void TutorialCoinsUnlock::OnRandomItemUnlockedWithCoins(CoreModule::ItemInfo) {}
void TutorialCoinsUnlock::SetShown(bool shown) { isShowing = shown; }

}  // namespace Main::UIModule
