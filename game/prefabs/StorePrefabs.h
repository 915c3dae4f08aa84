#pragma once
// The store over the pre-game screen: its object, with the video-unlock timer, hangs under the level's
// screen at once; the store's own content is built hidden the first time it opens.

namespace engine {
class GameObject;
}

namespace Main::UIModule {
class Store;
}

namespace Main::Prefabs {

UIModule::Store* CreateStore(engine::GameObject& screen);
/// The store's full-screen content under its object (called on the store's first opening).
void BuildStoreContent(UIModule::Store& store);

}  // namespace Main::Prefabs
