#pragma once
// One camera's view of the scene: clear, opaque renderers, sky where they left the view bare, outlines,
// then transparent renderers and 3D labels back to front.

namespace engine {
class Camera;
}

namespace engine::gl {

struct RenderContext;

/// Draws camera's view into its pixel rectangle. An overlay camera clears only depth, over what is there.
void RenderCamera(RenderContext& context, const Camera& camera, bool overlay);

}  // namespace engine::gl
