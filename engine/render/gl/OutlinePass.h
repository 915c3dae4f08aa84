#pragma once
// The selection outline and the outline renderer's layers: a shell pushed out along the normals, drawn
// behind the object's own faces (or, for a back colour, where the object is hidden).

namespace engine {
class Camera;
}

namespace engine::gl {

struct CameraView;
struct RenderContext;

/// Draws every outline the camera sees; leaves depth and culling state as it found them.
void DrawOutlines(RenderContext& context, const Camera& camera, const CameraView& view);

}  // namespace engine::gl
