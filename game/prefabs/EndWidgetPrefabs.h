#pragma once
// The texts of the finish and the end screen's widgets: the sale texts and the run's total on the
// in-run screen, the multiplier riding above the stack in the world, and the level banner with its
// stamp, the tap hint, the next button and the colour-cycling label on the end screen.

namespace engine {
class GameObject;
}

namespace Main::Prefabs {

/// Builds them under the level's screen canvas, whose end-of-level screen must already be there; the
/// multiplier text is a world object of the scene.
void CreateEndWidgets(engine::GameObject& screen);

}  // namespace Main::Prefabs
