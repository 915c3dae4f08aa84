#include "engine/render/gl/OutlinePass.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/RenderContext.h"
#include "engine/render/gl/SceneUniforms.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::gl {

void DrawOutlines(RenderContext& ctx, const Camera& camera, const CameraView& view) {
  struct Shell {
    Renderer* renderer;
    Color color;
    float width;
    bool hidden;  // drawn where the object is behind others
  };
  std::vector<Shell> shells;
  auto addRenderers = [&](GameObject& go, const Color& c, float w, bool hidden) {
    for (Renderer* r : go.GetComponentsInChildren<Renderer>())
      if (r->enabled() && camera.DrawsLayer(r->gameObject().layer())) shells.push_back({r, c, w, hidden});
  };
  for (Outline* o : FindObjectsOfType<Outline>())
    if (o->enabled() && o->outlineWidth() > 0.0f)
      addRenderers(o->gameObject(), o->outlineColor(), o->outlineWidth(), false);
  if (auto* outliner = camera.GetComponent<OutlineRenderer>(); outliner && outliner->enabled()) {
    for (Outlinable* o : outliner->VisibleOutlinables()) {
      for (Renderer* r : o->renderers()) {
        shells.push_back({r, o->frontColor(), 3.0f, false});
        if (o->backColor().a > 0.0f) shells.push_back({r, o->backColor(), 0.0f, true});
      }
    }
  }
  if (shells.empty()) return;
  const GlProgram& p = ctx.programs.For(BuiltinShader::Outline);
  glUseProgram(p.id);
  SetScene(p, view);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const Shell& s : shells) {
    bool cached = true;
    const Mesh* mesh = ctx.frameMeshes.Of(*s.renderer, cached);
    if (!mesh) continue;
    if (s.hidden) {
      glDisable(GL_CULL_FACE);
      glDepthFunc(GL_GREATER);
      glDepthMask(GL_FALSE);
    } else {
      glCullFace(GL_FRONT);
      glDepthFunc(GL_LEQUAL);
    }
    glUniform4f(p.Loc(Uniform::Color), s.color.r, s.color.g, s.color.b, s.color.a);
    glUniform1f(p.Loc(Uniform::OutlineWidth), s.width);
    SetModel(p, s.renderer->transform().localToWorldMatrix());
    for (int i = 0; i < std::max(1, mesh->subMeshCount()); ++i) ctx.resources.DrawSubmesh(*mesh, i, cached, ctx.stats);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
  }
  glDisable(GL_BLEND);
}

}  // namespace engine::gl
