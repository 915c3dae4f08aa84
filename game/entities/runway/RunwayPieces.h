#pragma once
// The five floor pieces. They differ only in how they stretch along the track to their grid length.

#include "engine/scene/Transform.h"
#include "game/entities/base/Entity.h"

namespace Main::CoreModule {

/// Full-width floor; stretches its own scale to the length.
class Runway : public Entity {
 protected:
  void OnGridSizeOverride() override;
};

/// Half-width floor (the right half is the flipped template); stretches like Runway.
class RunwayHalf : public Entity {
 protected:
  void OnGridSizeOverride() override;
};

// The next three have a fixed entry, a middle section (centerTransform) that takes all but one cell of
// the length, and an exit transition (transitionOutTransform); both sections are children of the piece.

/// Narrows to one side (the other side is the flipped template).
class RunwayNarrowSide : public Entity {
 public:
  engine::Transform* centerTransform = nullptr;
  engine::Transform* transitionOutTransform = nullptr;

 protected:
  void OnGridSizeOverride() override;
};

/// Narrows to the middle.
class RunwayNarrowCenter : public Entity {
 public:
  engine::Transform* centerTransform = nullptr;
  engine::Transform* transitionOutTransform = nullptr;

 protected:
  void OnGridSizeOverride() override;
};

/// Open in the middle, floor on both sides.
class RunwayCenterHole : public Entity {
 public:
  engine::Transform* centerTransform = nullptr;
  engine::Transform* transitionOutTransform = nullptr;

 protected:
  void OnGridSizeOverride() override;
};

}  // namespace Main::CoreModule
