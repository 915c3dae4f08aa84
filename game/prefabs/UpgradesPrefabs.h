#pragma once
// The upgrades panel of the pre-game screen: a strip of three cards (shield, offline earnings, treat
// value) low on the screen, each with its icon, name, effect and pay button.

namespace engine {
class GameObject;
}

namespace Main::Prefabs {

/// The panel under the level's screen, and its input blocker for a pending video above every panel.
void CreateUpgradesPanel(engine::GameObject& screen);

}  // namespace Main::Prefabs
