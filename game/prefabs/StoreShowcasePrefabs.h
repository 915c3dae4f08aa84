#pragma once
// The store's two tabs (treats and hands) with their previews, paged cells and page dots, built hidden
// under the store's content.

namespace engine {
class GameObject;
}

namespace Main::UIModule {
class StoreGlacettes;
class StoreHands;
}  // namespace Main::UIModule

namespace Main::Prefabs {

struct StoreTabs {
  UIModule::StoreGlacettes* glacettes;
  UIModule::StoreHands* hands;
};

StoreTabs CreateStoreTabs(engine::GameObject& storeContent);

}  // namespace Main::Prefabs
