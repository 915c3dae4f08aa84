/*
 * Attaches a MobileInputProcessor to this component's own game object when it wakes.
 */
#include "game/core/input/InputProcessorInitializer.h"

#include "engine/scene/GameObject.h"
#include "game/core/input/MobileInputProcessor.h"

namespace Main::InputModule {

void InputProcessorInitializer::Awake() { gameObject().AddComponent<MobileInputProcessor>(); }

}  // namespace Main::InputModule
