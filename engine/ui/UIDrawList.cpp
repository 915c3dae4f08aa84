/*
 * Builds the triangle lists the renderer draws for the active canvases. After
 * Canvas::ForceUpdateCanvases has run, each canvas is walked in drawing order, and each graphic
 * that can be seen fills one scratch mesh, whose vertices are transformed and appended to the
 * current command or a new one. The scratch mesh and visit list are static and shared by every
 * call, so calls must not overlap.
 */
#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIWalk.h"

namespace engine::ui {

void CollectDrawLists(std::vector<UICanvasDraw>& out) {
  static std::vector<detail::VisitedGraphic> visited;
  static UIMesh mesh;
  Canvas::ForceUpdateCanvases();
  std::vector<Canvas*> canvases = Canvas::ActiveCanvases();
  // The caller's lists from last frame are refilled in place, so their buffers are not reallocated.
  out.resize(canvases.size());
  for (size_t ci = 0; ci < canvases.size(); ++ci) {
    Canvas* canvas = canvases[ci];
    UICanvasDraw& draw = out[ci];
    draw.sortOrder = canvas->sortingOrder();
    draw.overlayCamera = canvas->overlayCamera();
    // Counts the commands filled this frame; slots past it still hold last frame's data until the
    // resize below drops them.
    size_t used = 0;
    detail::Walk(*canvas, visited);
    for (const detail::VisitedGraphic& v : visited) {
      if (v.alpha <= 0.0f) continue;
      if (v.clip && (v.clipRect.width <= 0.0f || v.clipRect.height <= 0.0f)) continue;
      mesh.Clear();
      v.graphic->PopulateMesh(mesh);
      if (mesh.indices.empty()) continue;
      std::shared_ptr<Texture2D> tex = v.graphic->mainTexture();
      const std::shared_ptr<Material>& mat = v.graphic->materialForRendering();
      // Consecutive elements that share texture, material and clipping go into one command.
      bool same = used > 0;
      if (same) {
        // Only the latest command is compared, because joining an earlier one would change the
        // drawing order: textures A, B, A give three commands.
        const UIDrawCommand& last = draw.commands[used - 1];
        same = last.texture == tex && last.material == mat && last.clip == v.clip &&
               (!v.clip || (last.clipRect.x == v.clipRect.x && last.clipRect.y == v.clipRect.y &&
                            last.clipRect.width == v.clipRect.width && last.clipRect.height == v.clipRect.height));
      }
      if (!same) {
        if (used == draw.commands.size()) draw.commands.emplace_back();
        UIDrawCommand& cmd = draw.commands[used++];
        cmd.vertices.clear();
        cmd.indices.clear();
        cmd.texture = std::move(tex);
        cmd.material = mat;
        cmd.clip = v.clip;
        cmd.clipRect = v.clipRect;
      }
      UIDrawCommand& cmd = draw.commands[used - 1];
      const glm::mat4& m = v.graphic->transform().localToWorldMatrix();
      // Mesh indices start at 0 for each graphic, so with 4 vertices already in the command, index
      // 2 becomes 6.
      auto base = static_cast<uint32_t>(cmd.vertices.size());
      for (const UIVertex& vert : mesh.vertices) {
        glm::vec4 p = m * glm::vec4(vert.position.x, vert.position.y, 0.0f, 1.0f);
        Color c = vert.color;
        // Group alpha goes into the vertices, so graphics of different alpha can still share a
        // command.
        c.a *= v.alpha;
        cmd.vertices.push_back({Vector2(p.x, p.y), vert.uv, c});
      }
      for (uint32_t i : mesh.indices) cmd.indices.push_back(base + i);
    }
    draw.commands.resize(used);
  }
}

}  // namespace engine::ui
