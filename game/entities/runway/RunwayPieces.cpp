/*
 * Stretches each floor piece along z to its grid length: the plain ones by scaling the whole
 * piece, the others by scaling only the middle section, so that their transitions keep their
 * shape.
 */
#include "game/entities/runway/RunwayPieces.h"

#include "engine/scene/GameObject.h"

namespace Main::CoreModule {

void Runway::OnGridSizeOverride() { transform().SetLocalScale({1.0f, 1.0f, static_cast<float>(GridSize().y)}); }

void RunwayHalf::OnGridSizeOverride() { transform().SetLocalScale({1.0f, 1.0f, static_cast<float>(GridSize().y)}); }

namespace {
// The entry transition keeps the first half cell and the exit the last half cell.
void StretchSections(engine::Transform* center, engine::Transform* transitionOut, int length) {
  float middle = static_cast<float>(length - 1);
  if (center) {
    center->SetLocalScale({1.0f, 1.0f, middle});
    // For length 5 the middle is 4 and its centre 2.5, so a section one unit long covers 0.5 to
    // 4.5, and the exit sits at 4.75.
    center->SetLocalPosition({3.0f, 0.0f, 0.5f + 0.5f * middle});
  }
  if (transitionOut) transitionOut->SetLocalPosition({3.0f, 0.0f, middle + 0.75f});
}
}  // namespace

void RunwayNarrowSide::OnGridSizeOverride() { StretchSections(centerTransform, transitionOutTransform, GridSize().y); }
void RunwayNarrowCenter::OnGridSizeOverride() {
  StretchSections(centerTransform, transitionOutTransform, GridSize().y);
}
void RunwayCenterHole::OnGridSizeOverride() { StretchSections(centerTransform, transitionOutTransform, GridSize().y); }

}  // namespace Main::CoreModule
