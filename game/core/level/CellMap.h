#pragma once
// Map from grid cell to the entity covering it that enumerates in insertion order, so a grid written
// back into a level follows the order in which its cells were filled.

#include <cstdint>
#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

#include "engine/core/Math.h"
#include "engine/scene/Ref.h"
#include "game/entities/base/Entity.h"

namespace Main::CoreModule {

struct CellHash {
  size_t operator()(const engine::Vector2Int& c) const noexcept {
    return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) |
                                 static_cast<uint32_t>(c.y));
  }
};

class CellMap {
 public:
  using Entry = std::pair<engine::Vector2Int, engine::Ref<Entity>>;

  bool Contains(engine::Vector2Int cell) const { return index_.count(cell) != 0; }
  /// The entity at cell, or null.
  Entity* Find(engine::Vector2Int cell) const {
    auto it = index_.find(cell);
    return it == index_.end() ? nullptr : it->second->second.get();
  }
  /// False, changing nothing, when the cell is already a key.
  bool Insert(engine::Vector2Int cell, Entity* entity) {
    if (Contains(cell)) return false;
    entries_.emplace_back(cell, engine::Ref<Entity>(entity));
    index_.emplace(cell, std::prev(entries_.end()));
    return true;
  }
  bool Erase(engine::Vector2Int cell) {
    auto it = index_.find(cell);
    if (it == index_.end()) return false;
    entries_.erase(it->second);
    index_.erase(it);
    return true;
  }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  std::list<Entry> entries_;
  std::unordered_map<engine::Vector2Int, std::list<Entry>::iterator, CellHash> index_;
};

}  // namespace Main::CoreModule
