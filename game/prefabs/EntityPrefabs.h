#pragma once
// Object templates of the level entities, registered under "Prefabs/Core/Entities/...". Only kinds
// listed by EntityPrefabPaths have a template yet; the others cannot be placed.

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Main::Prefabs {

/// A floor slab of the runway's look (width × length, centred at (x, z) of parent), with the zone's
/// edge band below its surface; its body turns gold on VIP levels.
engine::GameObject* RunwaySlab(engine::GameObject& parent, const char* name, float x, float z, float width,
                               float length);

/// Registers the entity kinds and every entity template (the five runway pieces and their mirrored variants, the six
/// stackable collectables, coins and pickups, the stations, the finish line) with the parts and effects they
/// load; safe to repeat.
void RegisterEntityPrefabs();
/// The entity template paths RegisterEntityPrefabs registers.
const std::vector<std::string>& EntityPrefabPaths();

}  // namespace Main::Prefabs
