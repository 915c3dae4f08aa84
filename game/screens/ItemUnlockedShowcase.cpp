#include "game/screens/ItemUnlockedShowcase.h"

namespace Main::UIModule {

void ItemUnlockedShowcase::ShowcaseItem(CoreModule::ItemInfo unlocked) { item = unlocked; }
void ItemUnlockedShowcase::UseIt() {}
void ItemUnlockedShowcase::MaybeLater() {}
engine::Routine ItemUnlockedShowcase::HeadlineAnimation() { co_return; }
engine::Routine ItemUnlockedShowcase::ButtonsAnimation() { co_return; }
void ItemUnlockedShowcase::ShowItemTab() {}

}  // namespace Main::UIModule
