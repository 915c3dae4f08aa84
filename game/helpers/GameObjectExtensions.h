#pragma once
// Operations on scene objects that may be missing, and on whole subtrees.

#include "engine/scene/GameObject.h"

namespace Main {

/// Shows or hides an object, or the object of a component, that a template may have left unset.
void SetShown(engine::GameObject* gameObject, bool shown);
void SetShown(engine::Component* component, bool shown);

/// Puts gameObject and every descendant (active or not) on layer; a layer outside 0-31 logs an
/// error and changes nothing.
void SetLayerRecursively(engine::GameObject& gameObject, int layer);

}  // namespace Main
