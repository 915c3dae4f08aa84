#pragma once
// One covered cell of a level map and the entity that covers it.

#include "game/content/levels/EntityRepresentation.h"

namespace Main::CoreModule {

class MapEntry {
 public:
  MapEntry() = default;
  MapEntry(engine::Vector2Int gridPosition, CoreModule::EntityRepresentation entityRepresentation)
      : gridPosition(gridPosition), entityRepresentation(std::move(entityRepresentation)) {}

  engine::Vector2Int GridPosition() const { return gridPosition; }
  const CoreModule::EntityRepresentation& EntityRepresentation() const { return entityRepresentation; }
  /// Only the origin entry of an entity builds it; the other entries of its footprint are skipped.
  bool IsOrigin() const { return gridPosition == entityRepresentation.GridPosition(); }

  bool operator==(const MapEntry&) const = default;

 private:
  engine::Vector2Int gridPosition;
  CoreModule::EntityRepresentation entityRepresentation;
};

}  // namespace Main::CoreModule
