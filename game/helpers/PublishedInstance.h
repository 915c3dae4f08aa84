#pragma once
// Instances a class publishes in a static pointer: a service claims its pointer and is kept across
// scene loads (a later copy removes itself), and whoever published a pointer clears it on the way out.

#include "engine/scene/GameObject.h"

namespace Main {

/// Makes self the live instance and keeps its object across loads; a second copy destroys its own
/// object instead and gets false, after which it must do nothing more.
template <class T>
bool ClaimServiceInstance(T* self, T*& instance) {
  if (instance && instance != self) {
    engine::Object::Destroy(&self->gameObject());
    return false;
  }
  instance = self;
  engine::Object::DontDestroyOnLoad(&self->gameObject());
  return true;
}

/// Clears the instance only while it still is self, so a destroyed duplicate never blanks the live one.
/// The pointer may be of an interface that self implements.
template <class T, class I>
void ReleaseInstance(T* self, I*& instance) {
  if (instance == self) instance = nullptr;
}

}  // namespace Main
