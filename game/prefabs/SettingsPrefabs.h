#pragma once
// The settings gear and panel on the level's screen.

namespace engine {
class GameObject;
}

namespace Main::Prefabs {

/// The gear top left, beneath the other panels, and the closed panel over all of them.
void CreateSettings(engine::GameObject& screen);

}  // namespace Main::Prefabs
