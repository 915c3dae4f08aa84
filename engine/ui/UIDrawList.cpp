#include "engine/ui/UIDrawList.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIWalk.h"

namespace engine::ui {

namespace detail {
namespace {
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

void Visit(GameObject& go, float alpha, bool blocks, bool clip, Rect clipRect, std::vector<VisitedGraphic>& out) {
  if (!go.activeSelf()) return;
  RectTransform* rt = nullptr;
  Graphic* graphic = nullptr;
  bool mask = false;
  for (const auto& c : go.components()) {
    Component* comp = c.get();
    if (!comp->enabled()) continue;
    if (auto* r = dynamic_cast<RectTransform*>(comp)) rt = r;
    else if (auto* g = dynamic_cast<Graphic*>(comp)) graphic = graphic ? graphic : g;
    else if (auto* cg = dynamic_cast<CanvasGroup*>(comp)) {
      alpha = cg->ignoreParentGroups() ? cg->alpha() : alpha * cg->alpha();
      blocks = cg->ignoreParentGroups() ? cg->blocksRaycasts() : blocks && cg->blocksRaycasts();
    } else if (dynamic_cast<RectMask2D*>(comp)) mask = true;
  }
  if (rt) rt->SyncTransform();
  if (graphic) out.push_back({graphic, alpha, blocks, clip, clipRect});
  if (mask && rt) {
    Rect r = rt->ScreenRect();
    clipRect = clip ? Intersect(clipRect, r) : r;
    clip = true;
  }
  for (Transform* child : go.transform().children()) Visit(child->gameObject(), alpha, blocks, clip, clipRect, out);
}
}  // namespace

void Walk(Canvas& canvas, std::vector<VisitedGraphic>& out) {
  out.clear();
  Visit(canvas.gameObject(), 1.0f, true, false, Rect(), out);
}
}  // namespace detail

void CollectDrawLists(std::vector<UICanvasDraw>& out) {
  out.clear();
  static std::vector<detail::VisitedGraphic> visited;
  static UIMesh mesh;
  Canvas::ForceUpdateCanvases();
  for (Canvas* canvas : Canvas::ActiveCanvases()) {
    UICanvasDraw draw;
    draw.sortOrder = canvas->sortingOrder();
    draw.overlayCamera = canvas->overlayCamera();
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
      bool same = !draw.commands.empty();
      if (same) {
        const UIDrawCommand& last = draw.commands.back();
        same = last.texture == tex && last.material == mat && last.clip == v.clip &&
               (!v.clip || (last.clipRect.x == v.clipRect.x && last.clipRect.y == v.clipRect.y &&
                            last.clipRect.width == v.clipRect.width && last.clipRect.height == v.clipRect.height));
      }
      if (!same) {
        UIDrawCommand cmd;
        cmd.texture = tex;
        cmd.material = mat;
        cmd.clip = v.clip;
        cmd.clipRect = v.clipRect;
        draw.commands.push_back(std::move(cmd));
      }
      UIDrawCommand& cmd = draw.commands.back();
      const glm::mat4& m = v.graphic->transform().localToWorldMatrix();
      auto base = static_cast<uint32_t>(cmd.vertices.size());
      for (const UIVertex& vert : mesh.vertices) {
        glm::vec4 p = m * glm::vec4(vert.position.x, vert.position.y, 0.0f, 1.0f);
        Color c = vert.color;
        c.a *= v.alpha;
        cmd.vertices.push_back({Vector2(p.x, p.y), vert.uv, c});
      }
      for (uint32_t i : mesh.indices) cmd.indices.push_back(base + i);
    }
    out.push_back(std::move(draw));
  }
}

}  // namespace engine::ui
