/*
 * Implements what the entity kinds share: finding their id, taking a new size, the selection
 * outline and the length check on packed parameters. UnpackFields relies on that check before it
 * indexes the list.
 */
#include "game/entities/base/Entity.h"

#include <string>
#include <typeindex>

#include "engine/core/Log.h"
#include "engine/render/Outline.h"
#include "engine/scene/GameObject.h"
#include "game/content/registry/EntitiesInfo.h"

namespace Main::CoreModule {

// On a polymorphic object typeid gives the most derived class, so this one body serves every kind.
std::optional<int32_t> Entity::ID() const { return EntitiesInfo::GetID(std::type_index(typeid(*this))); }

void Entity::OverrideGridSize(engine::Vector2Int targetSize) {
  if (!isExpandable) return;
  // Stored before the hook runs, so an override already sees the new size.
  gridSize = targetSize;
  OnGridSizeOverride();
}

void Entity::Select() {
  if (auto* outline = GetComponent<engine::Outline>()) {
    outline->SetEnabled(true);
    return;
  }
  gameObject().AddComponent<engine::Outline>()->SetOutlineWidth(5.0f);
}

void Entity::Deselect() {
  if (auto* outline = GetComponent<engine::Outline>()) outline->SetEnabled(false);
}

bool Entity::HasFlexData(const FlexDataList& flexData, size_t needed) const {
  if (flexData.size() >= needed) return true;
  // The id only serves the message; a class without a row is logged as "?".
  auto id = EntitiesInfo::GetID(std::type_index(typeid(*this)));
  engine::Log::Error("Entity of kind " + (id ? std::to_string(*id) : std::string("?")) + " at (" +
                     std::to_string(GridPosition().x) + ", " + std::to_string(GridPosition().y) + ") needs " +
                     std::to_string(needed) + " flex values, got " + std::to_string(flexData.size()) + ".");
  return false;
}

}  // namespace Main::CoreModule
