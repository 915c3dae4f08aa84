#pragma once
// What a VIP level shows besides its entities: the six railing templates (index 0 the end piece, k a
// railing over k cells), the wheel's multiplier label "Prefabs/Core/wheel-multiplier", the wheels
// themselves, and the scene objects of the ghost floor and the wheel with its shader.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Main::CoreModule {
class Wheel;
}

namespace Main::Prefabs {

/// Registers the railing and label templates and the wheel's shader. Safe to repeat.
void RegisterVipPrefabs();
/// Railing template paths in generator order: the end piece, then the railings over 1 to 5 cells.
const std::vector<std::string>& RailingPrefabPaths();
/// The wheels the wheel generator picks from.
std::vector<std::shared_ptr<CoreModule::Wheel>> VipWheels();

/// The railing generator with its six templates.
engine::GameObject* CreateVIPPolesGenerator();
/// The revival ghost runway with its hidden floor, walkable as the runway is.
engine::GameObject* CreateRevivalGhostRunway();
/// The wheel disc standing upright right of the finish line's staircase, turned towards the track.
engine::GameObject* CreateWheel();

}  // namespace Main::Prefabs
