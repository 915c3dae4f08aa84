/*
 * Places a named rectangle under parent and puts the preview component on it; no item is set here,
 * so the caller does that through the returned pointer.
 */
#include "game/prefabs/ItemPreviewPrefabs.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/ItemPreview.h"
#include "game/services/PromptUI.h"

namespace Main::Prefabs {

UIModule::ItemPreview* CreateItemPreview(engine::GameObject& parent, const std::string& name, engine::Vector2 pos,
                                         engine::Vector2 size) {
  return Services::PromptUI::Placed(parent, name, pos, size)->gameObject().AddComponent<UIModule::ItemPreview>();
}

}  // namespace Main::Prefabs
