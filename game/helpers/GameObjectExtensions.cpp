#include "game/helpers/GameObjectExtensions.h"

#include <string>

#include "engine/core/Log.h"

namespace Main {

void SetShown(engine::GameObject* gameObject, bool shown) {
  if (gameObject) gameObject->SetActive(shown);
}

void SetShown(engine::Component* component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}
namespace {
void SetLayerOfSubtree(engine::GameObject& gameObject, int layer) {
  gameObject.SetLayer(layer);
  for (engine::Transform* child : gameObject.transform().children()) SetLayerOfSubtree(child->gameObject(), layer);
}
}  // namespace

void SetLayerRecursively(engine::GameObject& gameObject, int layer) {
  // Checked once here so a bad layer gives one line, not one per object of the subtree.
  if (layer < 0 || layer > 31) {
    engine::Log::Error("SetLayerRecursively: layer " + std::to_string(layer) + " is not between 0 and 31; '" +
                       gameObject.name() + "' and its children keep their layers.");
    return;
  }
  SetLayerOfSubtree(gameObject, layer);
}

}  // namespace Main
