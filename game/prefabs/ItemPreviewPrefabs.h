#pragma once
// The turning preview of a treat or a hand, as a rectangle of a screen panel (the reward window now,
// the store's showcase later).

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace Main::UIModule {
class ItemPreview;
}

namespace Main::Prefabs {

/// A preview rectangle of that size at pos from parent's centre; it shows what it is given by Show.
UIModule::ItemPreview* CreateItemPreview(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                                         engine::Vector2 size);

}  // namespace Main::Prefabs
