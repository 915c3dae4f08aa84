#include "game/prefabs/StoreShowcasePrefabs.h"

namespace Main::Prefabs {

StoreTabs CreateStoreTabs(engine::GameObject&) { return {nullptr, nullptr}; }

}  // namespace Main::Prefabs
