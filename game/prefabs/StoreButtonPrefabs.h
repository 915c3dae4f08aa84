#pragma once
// Builders of the store's unlock buttons, its coins tutorial and item-unlocked overlay, and of the
// store's entry points on the level's screen (the pre-game store button and the in-run price tag).

namespace engine {
class GameObject;
}

namespace Main::UIModule {
class CoinsLockableButton;
class ItemUnlockedShowcase;
class ShopRVLockableButton;
class TutorialCoinsUnlock;
}  // namespace Main::UIModule

namespace Main::Prefabs {

struct StoreUnlockButtons {
  UIModule::ShopRVLockableButton* rv;
  UIModule::CoinsLockableButton* coins;
};

/// The two random-unlock buttons under the store's content.
StoreUnlockButtons CreateStoreUnlockButtons(engine::GameObject& storeContent);
/// The coins tutorial over the store's content; built after the unlock buttons so it points at them.
UIModule::TutorialCoinsUnlock* CreateTutorialCoinsUnlock(engine::GameObject& storeContent);
/// The overlay over the whole store, hidden until an item is unlocked.
UIModule::ItemUnlockedShowcase* CreateItemUnlockedShowcase(engine::GameObject& storeRoot);
/// The store button of the pre-game screen and the price tag of the in-run screen.
void CreateStoreEntryPoints(engine::GameObject& screen);

}  // namespace Main::Prefabs
