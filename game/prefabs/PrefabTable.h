#pragma once
// A file's list of object templates: each path with the function that builds it, registered in one go.
// Every template the game loads is registered through one of these tables.

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace Main::Prefabs {

/// Where the level loads its entities and its effects from.
inline const std::string EntitiesFolder = "Prefabs/Core/Entities/";
inline const std::string VfxFolder = "Prefabs/Core/VFX/";

struct PrefabEntry {
  std::string path;
  std::function<void(engine::GameObject&)> build;
};

class PrefabTable {
 public:
  PrefabTable(std::initializer_list<PrefabEntry> entries) : PrefabTable(std::vector<PrefabEntry>(entries)) {}
  explicit PrefabTable(std::vector<PrefabEntry> entries) : entries_(std::move(entries)) {
    for (const PrefabEntry& e : entries_) paths_.push_back(e.path);
  }

  /// Registers every entry, replacing whatever was registered at its path; safe to repeat.
  void Register() const {
    for (const PrefabEntry& e : entries_) engine::Resources::RegisterPrefab(e.path, e.build);
  }
  /// The entries' paths, in table order.
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  std::vector<PrefabEntry> entries_;
  std::vector<std::string> paths_;
};

}  // namespace Main::Prefabs
