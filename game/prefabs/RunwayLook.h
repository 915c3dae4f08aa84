#pragma once
// The materials every runway piece shares, so the level's zone can recolour the whole track at once:
// a two-pixel body map (stripe A, stripe B), the edge band under the surface, and the gradient sky.

#include <memory>

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

namespace Main::Prefabs::RunwayLook {

/// 2 × 1, point-filtered; pixel 0 colours the left half of each slab, pixel 1 the right half.
const std::shared_ptr<engine::Texture2D>& BodyMap();
const std::shared_ptr<engine::Material>& BodyMaterial();
const std::shared_ptr<engine::Material>& EdgeMaterial();
/// The runway body on VIP levels.
const std::shared_ptr<engine::Material>& GoldBodyMaterial();
/// Has "_TopColor" and "_BottomColor"; the level scene sets it as the sky.
const std::shared_ptr<engine::Material>& SkyMaterial();

}  // namespace Main::Prefabs::RunwayLook
