#pragma once
// A stand-in scene for the window while the level scene has nothing to show: a lit box on a ground
// under a gradient sky, seen by a camera tagged "MainCamera". Remove once the level builds its own.

namespace app {

/// Adds the stand-in objects when the active scene has no main camera; true when it did.
bool AddDemoSceneIfNoCamera();

}  // namespace app
