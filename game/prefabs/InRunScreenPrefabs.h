#pragma once
// The level screen's in-run panels: the floating task money over the stack, the level label, the
// slide-to-play hint, the run's coin counter and the balance counter, with their generated art.

namespace engine {
class GameObject;
}

namespace Main::Prefabs {

/// Builds the panels under the level's screen canvas, in drawing order, while the scene is being built
/// (their settings are in place before they wake).
void CreateInRunPanels(engine::GameObject& screen);

}  // namespace Main::Prefabs
