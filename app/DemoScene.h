#pragma once
// A stand-in scene for the window while the level scene has nothing to show: a lit box on a ground
// under a gradient sky, seen by a camera tagged "MainCamera", that a horizontal drag turns; a 3D label,
// a "Drag to turn" hint and a button that recolours the box. Remove once the level builds its own.

namespace app {

/// Adds the stand-in objects when the active scene has no main camera; true when it did.
bool AddDemoSceneIfNoCamera();
/// From now on (until Uninstall) the level scene gets the stand-in whenever it loads without a camera.
void InstallDemoScene();
void UninstallDemoScene();

}  // namespace app
