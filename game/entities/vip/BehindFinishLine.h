#pragma once
// Keeps a backdrop (the VIP wheel) a fixed distance past the level's finish line once the level is
// built; a level without a finish line has it infinitely far, so the backdrop is hidden.

#include "engine/scene/Component.h"

namespace Main::CoreModule {

class BehindFinishLine : public engine::Behaviour {
 public:
  /// How far past the line the object stands, along +z.
  float distance = 0.0f;

  BehindFinishLine();

 private:
  void OnLevelUnpacked();
};

}  // namespace Main::CoreModule
