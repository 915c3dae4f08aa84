#pragma once
// The 45 entity kinds: each kind id with its exact class and template path, handed to the registry.

namespace Main::CoreModule {

/// Fills the entity registry; call once at start, before a level is built (repeating it changes nothing).
void RegisterEntityKinds();

}  // namespace Main::CoreModule
