#pragma once
// A file's list of object templates: each path with the function that builds it, registered in one go.

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"

namespace Main::Prefabs {

struct PrefabEntry {
  std::string path;
  std::function<void(engine::GameObject&)> build;
};
using PrefabTable = std::vector<PrefabEntry>;

inline void RegisterTable(const PrefabTable& table) {
  for (const PrefabEntry& e : table) engine::Resources::RegisterPrefab(e.path, e.build);
}

inline std::vector<std::string> PathsOf(const PrefabTable& table) {
  std::vector<std::string> out;
  for (const PrefabEntry& e : table) out.push_back(e.path);
  return out;
}

}  // namespace Main::Prefabs
