#include "game/screens/ShopRVLockableButton.h"

namespace Main::UIModule {

ShopRVLockableButton::ShopRVLockableButton() { lockedErrorMessage = DefaultErrorMessage; }
std::string ShopRVLockableButton::GetFormattedSeconds(int32_t) { return {}; }
void ShopRVLockableButton::Select() { LockableButton::Select(); }
void ShopRVLockableButton::OnEnable() { LockableButton::OnEnable(); }
void ShopRVLockableButton::LateUpdate() {}
void ShopRVLockableButton::OnItemsModified() {}
void ShopRVLockableButton::OnRewardReady() {}
void ShopRVLockableButton::OnRewardClaimed() {}
void ShopRVLockableButton::SetTimerText(const std::string&) {}

}  // namespace Main::UIModule
