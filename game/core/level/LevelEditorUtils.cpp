#include "game/core/level/LevelEditorUtils.h"

#include <memory>

#include "game/entities/base/Entity.h"

namespace Main::LevelEditor {

CoreModule::EntityRepresentation LevelEditorUtils::GetEntityRepresentation(const CoreModule::Entity& entity) {
  // A class without a registry row has no id to store; -1 is no kind id, so reading it back fails loudly.
  return {entity.GridPosition(), entity.GridSize(), entity.ID().value_or(-1),
          entity.mapLayer,       entity.isFlipped,  std::make_shared<CoreModule::FlexDataList>(entity.PackFlexData())};
}

bool LevelEditorUtils::IsPositionAvailable(const CoreModule::CellMap& entities, engine::Vector2Int gridPosition,
                                           engine::Vector2Int entitySize) {
  for (int i = 0; i < entitySize.x; ++i)
    for (int j = 0; j < entitySize.y; ++j)
      if (entities.Contains({gridPosition.x + i, gridPosition.y + j})) return false;
  return true;
}

}  // namespace Main::LevelEditor
