#pragma once
// From a placed entity back to its map representation, and whether a footprint is free.

#include "game/content/levels/EntityRepresentation.h"
#include "game/core/level/CellMap.h"

namespace Main::CoreModule {
class Entity;
}

namespace Main::LevelEditor {

class LevelEditorUtils {
 public:
  /// Origin, size, kind id, layer, mirroring and a fresh flex list of the entity.
  static CoreModule::EntityRepresentation GetEntityRepresentation(const CoreModule::Entity& entity);
  /// False as soon as a cell of the footprint is a key of entities; true otherwise, also for a size
  /// with a zero or negative side.
  static bool IsPositionAvailable(const CoreModule::CellMap& entities, engine::Vector2Int gridPosition,
                                  engine::Vector2Int entitySize);
};

}  // namespace Main::LevelEditor
