#pragma once
// The lose screen of the level: the revive menu's object under the level screen, and its art (dark
// backdrop, title, pulsing heart in the countdown ring, the video button, the pass button), built the
// first time a loss shows it.

namespace engine {
class GameObject;
}

namespace Main::UIModule {
class ReviveMenu;
}

namespace Main::Prefabs {

/// The revive menu under the level's screen; its panel is made when it first shows.
UIModule::ReviveMenu* CreateReviveMenu(engine::GameObject& screen);
/// Builds the menu's panel under its object, hidden, and points its fields at the pieces.
void BuildReviveMenuContent(UIModule::ReviveMenu& menu);

}  // namespace Main::Prefabs
