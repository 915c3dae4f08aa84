#include "game/core/level/Foobar.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeindex>

#include "engine/core/Log.h"
#include "game/content/levels/Level.h"
#include "game/content/registry/EntitiesInfo.h"

namespace Main::CoreModule {

namespace {

std::string ClassName(std::type_index type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  return name;
}

}  // namespace

std::string Foobar::Report() const {
  std::string text;
  for (const auto& [level, name] : foob) text += "\n" + std::to_string(level) + " -> " + name;
  return text;
}

// The registry row names the exact class each template carries, so the templates need not be built:
// building them would wake entities that publish themselves (the finish line) in the middle of a scene.
void Foobar::Awake() {
  for (size_t i = 0; i < levels.size(); ++i) {
    const int32_t number = static_cast<int32_t>(i) + 1;
    const Level* level = levels[i].get();
    if (!level) {
      engine::Log::Warning("Foobar: level " + std::to_string(number) + " is missing; skipped.");
      continue;
    }
    for (const auto* map : {&level->RunwayLevelMap, &level->SurfaceLevelMap}) {
      for (const MapEntry& entry : *map) {
        if (!entry.IsOrigin()) continue;
        const EntitiesInfo::EntityData* row = EntitiesInfo::Find(entry.EntityRepresentation().ID());
        if (!row) {
          engine::Log::Warning("Foobar: level " + std::to_string(number) + " has the unknown entity id " +
                               std::to_string(entry.EntityRepresentation().ID()) + "; skipped.");
          continue;
        }
        std::string name = ClassName(row->Type());
        if (types.insert(name).second) foob.emplace_back(number, std::move(name));
      }
    }
  }
  engine::Log::Info(Report());
}

}  // namespace Main::CoreModule
