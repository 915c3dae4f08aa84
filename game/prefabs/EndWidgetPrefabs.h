#pragma once
// The texts of the finish: the sale texts and the run's total on the in-run screen, and the
// multiplier riding above the stack in the world.

namespace engine {
class GameObject;
}

namespace Main::Prefabs {

/// Builds them under the level's screen canvas; the multiplier text is a world object of the scene.
void CreateEndWidgets(engine::GameObject& screen);

}  // namespace Main::Prefabs
