/*
 * Holds the entity kinds in one process-wide table, filled by a single registration and only read
 * after that. Two indexes sit beside the rows: kind id to row position, and class to kind id.
 * Lookups that find nothing log an error, except Find, which returns null silently.
 */
#include "game/content/registry/EntitiesInfo.h"

#include <unordered_map>

#include "engine/core/Log.h"

namespace Main::CoreModule {

namespace {

struct Registry {
  std::vector<EntitiesInfo::EntityData> rows;
  std::unordered_map<int32_t, size_t> rowByID;  // kind id to row, whose path the lookups hand out
  std::unordered_map<std::type_index, int32_t> IDsByType;
};

Registry& Get() {
  static Registry registry;
  return registry;
}

// A lookup before the kinds are registered says so, so a missing registration is plain to see.
bool Empty() {
  if (!Get().rows.empty()) return false;
  engine::Log::Error("Entity registry: no entity kinds are registered.");
  return true;
}

}  // namespace

void EntitiesInfo::RegisterRows(std::vector<EntityData> rows) {
  Registry& r = Get();
  // Keeps pointers from Find and GetPrefabPath valid, since the rows are never replaced once
  // filled. An empty first list does not count as filled.
  if (!r.rows.empty()) return;
  r.rows = std::move(rows);
  for (size_t i = 0; i < r.rows.size(); ++i) {
    const auto& row = r.rows[i];
    // The first registration wins. A repeated id stops the test before its class is indexed, so
    // that class gets no id unless another row supplies it; the repeated row still shows up in
    // Rows.
    if (!r.rowByID.emplace(row.ID(), i).second || !r.IDsByType.emplace(row.Type(), row.ID()).second)
      engine::Log::Error("Entity registry: kind " + std::to_string(row.ID()) + " is registered twice.");
  }
}

std::optional<int32_t> EntitiesInfo::GetID(std::type_index type) {
  if (Empty()) return std::nullopt;
  const auto& ids = Get().IDsByType;
  if (auto it = ids.find(type); it != ids.end()) return it->second;
  engine::Log::Error(std::string("Entity registry: no kind id for class ") + type.name() + ".");
  return std::nullopt;
}

const std::string* EntitiesInfo::GetPrefabPath(int32_t id) {
  if (Empty()) return nullptr;
  if (const EntityData* row = Find(id)) return &row->PrefabPath();
  engine::Log::Error("Entity registry: no kind with id " + std::to_string(id) + ".");
  return nullptr;
}

const std::vector<EntitiesInfo::EntityData>& EntitiesInfo::Rows() { return Get().rows; }

const EntitiesInfo::EntityData* EntitiesInfo::Find(int32_t id) {
  const auto& byId = Get().rowByID;
  auto it = byId.find(id);
  return it == byId.end() ? nullptr : &Get().rows[it->second];
}

}  // namespace Main::CoreModule
