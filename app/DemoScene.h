#pragma once
// A stand-in scene for the window while the level scene has nothing to show: a lit box on a ground
// under a gradient sky, seen by a camera tagged "MainCamera". Remove once the level builds its own.

namespace app {

/// Adds the stand-in objects when the active scene has no main camera; true when it did.
bool AddDemoSceneIfNoCamera();
/// From now on (until Uninstall) the level scene gets the stand-in whenever it loads without a camera.
void InstallDemoScene();
void UninstallDemoScene();

}  // namespace app
