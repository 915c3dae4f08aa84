#pragma once
// Scene-wide look-ups of components by type, in creation order.

#include <vector>

#include "engine/scene/World.h"

namespace engine {

/// Components of type T (subtypes included) on objects active in the hierarchy, or on all live
/// objects with includeInactive.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (const auto& o : detail::World::Get().objects()) {
    if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (const auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) out.push_back(t);
  }
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (const auto& o : detail::World::Get().objects()) {
    if (!o->alive() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (const auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && c->alive()) return t;
  }
  return nullptr;
}

}  // namespace engine
