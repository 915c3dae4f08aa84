#pragma once
// The live grid of a level: for each layer, every covered cell and the entity covering it. Turns map
// entries into placed entities and removes them again; a failed add leaves the grid and scene as before.

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/content/levels/EntityRepresentation.h"
#include "game/core/level/CellMap.h"

namespace Main::LevelEditor {

using CoreModule::CellMap;
using CoreModule::Entity;
using CoreModule::EntityRepresentation;
using CoreModule::MapLayer;

/// What AddEntity did: the placed entity, or null and the reason.
struct AddEntityResult {
  Entity* entity = nullptr;
  std::string error;
  explicit operator bool() const { return entity != nullptr; }
};

class EntitiesHandler : public engine::Behaviour {
 public:
  static inline EntitiesHandler* Instance = nullptr;

  const CellMap& SurfaceLayerEntities() const { return surfaceLayerEntities_; }
  const CellMap& RunwayLayerEntities() const { return runwayLayerEntities_; }
  /// RunwayLayer selects the runway map, any other value the surface map.
  const CellMap& Entities(MapLayer mapLayer) const;

  Entity* GetEntityAtCell(MapLayer mapLayer, engine::Vector2Int targetCell) const;
  /// Each distinct entity covering one of the cells, once, in the order the cells first meet it.
  std::vector<Entity*> GetEntitiesOccupyingCells(MapLayer mapLayer,
                                                 const std::vector<engine::Vector2Int>& targetCells) const;
  /// Instances the kind's template at the representation's origin and registers it under every cell it
  /// covers in its own layer. An unknown id, a missing template, a footprint off the runway, an occupied
  /// cell or flex data the kind refuses is an error (logged): nothing is registered and no instance is
  /// left behind.
  AddEntityResult AddEntity(const EntityRepresentation& entityRepresentation);
  /// Destroys the entity covering the cell and frees every cell of its footprint; false (logged) when
  /// the cell is empty.
  bool RemoveEntity(MapLayer mapLayer, engine::Vector2Int gridPosition);

  void Awake() override;
  void OnDestroy() override;

 private:
  CellMap& MutableEntities(MapLayer mapLayer);
  AddEntityResult Fail(std::string error) const;

  CellMap surfaceLayerEntities_;
  CellMap runwayLayerEntities_;
};

}  // namespace Main::LevelEditor
