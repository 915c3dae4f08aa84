#pragma once
// The interface canvases: screen-space batches with their clip rectangles and the material effects of
// the UI shader (gradient, shine band, soft underlay under glyphs).

namespace engine {
struct UICanvasDraw;
}

namespace engine::gl {

struct RenderContext;

/// Draws one canvas's commands over the whole target, in order.
void DrawCanvas(RenderContext& context, const UICanvasDraw& canvas);

}  // namespace engine::gl
