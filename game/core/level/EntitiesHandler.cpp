/*
 * Places entities from map entries and keeps, for each layer, a map from covered cell to entity.
 * AddEntity runs its checks on an instance under an inactive holder, then releases it into the
 * scene, applies the entry's data and registers its cells last, so a failure at any step has no
 * grid entries to undo. RemoveEntity walks the same footprint to free the cells before destroying
 * the object.
 */
#include "game/core/level/EntitiesHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "game/content/levels/RunwayExtent.h"
#include "game/content/registry/EntitiesInfo.h"
#include "game/entities/base/Entity.h"
#include "game/helpers/PublishedInstance.h"

namespace Main::LevelEditor {

namespace {
std::string CellText(engine::Vector2Int c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
}  // namespace

void EntitiesHandler::Awake() { Instance = this; }

void EntitiesHandler::OnDestroy() { ReleaseInstance(this, Instance); }

const CellMap& EntitiesHandler::Entities(MapLayer mapLayer) const {
  return mapLayer == MapLayer::RunwayLayer ? runwayLayerEntities_ : surfaceLayerEntities_;
}

CellMap& EntitiesHandler::MutableEntities(MapLayer mapLayer) {
  return mapLayer == MapLayer::RunwayLayer ? runwayLayerEntities_ : surfaceLayerEntities_;
}

Entity* EntitiesHandler::GetEntityAtCell(MapLayer mapLayer, engine::Vector2Int targetCell) const {
  return Entities(mapLayer).Find(targetCell);
}

std::vector<Entity*> EntitiesHandler::GetEntitiesOccupyingCells(
    MapLayer mapLayer, const std::vector<engine::Vector2Int>& targetCells) const {
  std::vector<Entity*> out;
  for (engine::Vector2Int cell : targetCells) {
    Entity* e = GetEntityAtCell(mapLayer, cell);
    // An entity covering several of the target cells is found once for each, so repeats are
    // dropped here; the linear search keeps the order of first meeting.
    if (e && std::find(out.begin(), out.end(), e) == out.end()) out.push_back(e);
  }
  return out;
}

AddEntityResult EntitiesHandler::Fail(std::string error) const {
  engine::Log::Error(error);
  return {nullptr, std::move(error)};
}

AddEntityResult EntitiesHandler::AddEntity(const EntityRepresentation& rep) {
  const std::string where = "kind " + std::to_string(rep.ID()) + " at " + CellText(rep.GridPosition());
  const std::string* path = CoreModule::EntitiesInfo::GetPrefabPath(rep.ID());
  if (!path) return Fail("Cannot place " + where + ": the kind id is not registered.");
  // A flipped entity has its own template, named by the normal path plus this suffix, and it must
  // exist as well.
  std::string prefabPath = *path + (rep.IsFlipped() ? "-flipped" : "");
  const engine::Prefab* prefab = engine::Resources::LoadPrefab(prefabPath);
  if (!prefab) return Fail("Cannot place " + where + ": no object template at \"" + prefabPath + "\".");

  // Built under an inactive holder, so nothing wakes until the footprint is known to be free.
  engine::GameObject* staging = engine::GameObject::Create("EntityStaging", &transform());
  staging->SetActive(false);
  engine::GameObject* go = engine::Instantiate(*prefab, &staging->transform());
  // The instance is a child of the holder, so destroying the holder removes both.
  auto dropStaged = [&] { engine::Object::Destroy(staging); };

  Entity* entity = go->GetComponent<Entity>();
  if (!entity) {
    dropStaged();
    return Fail("Cannot place " + where + ": the template \"" + prefabPath + "\" has no entity component.");
  }
  engine::Vector2Int origin = rep.GridPosition();
  // Only expandable kinds take their size from the map entry; the others are checked with the size
  // their template carries.
  engine::Vector2Int size = entity->isExpandable ? rep.GridSize() : entity->GridSize();
  if (std::string why; !CoreModule::RunwayExtent::HoldsFootprint(origin, size, why)) {
    dropStaged();
    return Fail("Cannot place " + where + ": its " + why + ".");
  }
  // The layer comes from the template's entity, not from the caller, so entities of different
  // layers may cover the same cell.
  const CellMap& cells = Entities(entity->mapLayer);
  for (int i = 0; i < size.x; ++i)
    for (int j = 0; j < size.y; ++j)
      if (engine::Vector2Int cell{origin.x + i, origin.y + j}; cells.Contains(cell)) {
        dropStaged();
        return Fail("Cannot place " + where + ": cell " + CellText(cell) + " of its layer is already taken.");
      }

  // The instance must leave the holder before the holder is destroyed, or it would be destroyed
  // with it.
  go->transform().SetParent(nullptr, false);  // active now: its components wake with the template's values
  engine::Object::Destroy(staging);
  entity->SetGridPosition(origin);
  // Grid y runs along world z; cell (3, 10) becomes position (3, 0, 10).
  go->transform().SetPosition({static_cast<float>(origin.x), 0.0f, static_cast<float>(origin.y)});
  entity->OverrideGridSize(rep.GridSize());
  entity->isFlipped = rep.IsFlipped();
  // Runs after the instance has woken, so a refusal destroys the object itself; the holder is
  // already given up.
  if (!entity->UnpackFlexData(rep.FlexData())) {
    engine::Object::Destroy(go);
    return Fail("Cannot place " + where + ": its flex data was refused.");
  }

  CellMap& target = MutableEntities(entity->mapLayer);
  // Read again because the size override and flex data were applied since the first reading.
  // Origin (3, 10) with size 2 by 3 registers six keys, x 3 to 4 and y 10 to 12. RemoveEntity
  // frees cells by the entity's origin and size at that time, so neither may change while it is
  // registered.
  size = entity->GridSize();
  for (int i = 0; i < size.x; ++i)
    for (int j = 0; j < size.y; ++j) target.Insert({origin.x + i, origin.y + j}, entity);
  return {entity, {}};
}

bool EntitiesHandler::RemoveEntity(MapLayer mapLayer, engine::Vector2Int gridPosition) {
  Entity* entity = GetEntityAtCell(mapLayer, gridPosition);
  if (!entity) {
    engine::Log::Error("Cannot remove an entity at " + CellText(gridPosition) + ": the cell is empty.");
    return false;
  }
  // Freed from the entity's own origin, so a caller passing any covered cell leaves no stale key.
  engine::Vector2Int origin = entity->GridPosition();
  engine::Vector2Int size = entity->GridSize();
  CellMap& cells = MutableEntities(entity->mapLayer);
  for (int i = 0; i < size.x; ++i)
    for (int j = 0; j < size.y; ++j) cells.Erase({origin.x + i, origin.y + j});
  // Comes last, since the origin, size and layer used above are read from the entity.
  engine::Object::Destroy(&entity->gameObject());
  return true;
}

}  // namespace Main::LevelEditor
