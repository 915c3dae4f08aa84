#pragma once
// The level scene's screen: one canvas at the 1080 x 1920 reference that every panel of the level
// hangs under, and the interface templates registered by resource path ("Prefabs/UI/...").

namespace engine {
class GameObject;
}

namespace Main::Prefabs {

/// Sort order of the level's screen; prompts and the ad overlay draw above it.
inline constexpr int LevelScreenSortingOrder = 10;

/// Registers the interface templates. Safe to repeat.
void RegisterScreenPrefabs();
/// The level scene's screen canvas ("Screen") with its panels, and an event system for its taps.
engine::GameObject* CreateLevelScreen();

}  // namespace Main::Prefabs
