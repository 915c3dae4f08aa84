#pragma once
// Registers the game's three scenes by build index: 0 boot, 1 level, 2 level editor.

namespace Main {

void RegisterScenes();

}  // namespace Main
