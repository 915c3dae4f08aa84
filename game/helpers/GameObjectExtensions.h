#pragma once
// Operations on whole subtrees of scene objects.

#include "engine/scene/GameObject.h"

namespace Main {

/// Puts gameObject and every descendant (active or not) on layer; a layer outside 0-31 logs an
/// error and changes nothing.
void SetLayerRecursively(engine::GameObject& gameObject, int layer);

}  // namespace Main
