/*
 * Draws coloured shells around or through outlined objects. DrawOutlines first gathers shells from
 * the scene's Outline components and from the camera's OutlineRenderer, then culls and draws each
 * with the outline shader. It must run after the scene's depth is in the buffer and with depth
 * testing on, since depth comparison separates visible shells from hidden ones.
 */
#include "engine/render/gl/OutlinePass.h"

#include <algorithm>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Outline.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/RenderContext.h"
#include "engine/render/gl/SceneUniforms.h"
#include "engine/render/gl/ViewVolume.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::gl {

namespace {

// Holds a plain pointer to the renderer, so a shell is good only within the call that gathers it.
// One renderer may have several.
struct Shell {
  Renderer* renderer;
  Color color;
  float width;
  bool hidden;  // drawn where the object is behind others
};

// A front shell shows only the back faces of the widened mesh, so the object covers its middle and
// a rim remains. A hidden shell passes where something nearer was already drawn, and it must not
// write its farther depth over that.
void SetShellState(bool hidden) {
  if (hidden) {
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_GREATER);
    glDepthMask(GL_FALSE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
  }
}

}  // namespace

void DrawOutlines(RenderContext& ctx, const Camera& camera, const CameraView& view) {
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
        // The hidden shell has no extra width, so it fills the object's own shape; a back colour
        // with zero alpha adds none.
        if (o->backColor().a > 0.0f) shells.push_back({r, o->backColor(), 0.0f, true});
      }
    }
  }
  // Leaves before any GL state is touched.
  if (shells.empty()) return;

  const GlProgram& p = ctx.programs.For(BuiltinShader::Outline);
  glUseProgram(p.id);
  SetScene(p, view);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // first forces the state to be set for the first shell drawn, because hidden starts out equal to
  // a front shell's value.
  bool blending = false, first = true, hidden = false;
  for (const Shell& s : shells) {
    bool cached = true;
    const Mesh* mesh = ctx.frameMeshes.Of(*s.renderer, cached);
    if (!mesh) continue;
    glm::mat4 model(s.renderer->transform().localToWorldMatrix());
    // A shell reaches its width in pixels past the mesh on screen.
    ViewVolume volume(view.viewProj, glm::vec2(2.0f * s.width) / glm::max(view.viewport, glm::vec2(1.0f)));
    // The margin is in clip units, where the view spans 2: a width of 3 pixels in a viewport of
    // 1200 gives 6 / 1200 = 0.005. The viewport is held at 1 or more to avoid dividing by zero.
    if (!volume.Sees(TransformBounds(Matrix4x4(model), mesh->bounds()))) continue;
    // State changes only between front and hidden shells, and blending only for translucent colours.
    if (first || s.hidden != hidden) SetShellState(hidden = s.hidden);
    first = false;
    if (bool blend = s.color.a < 1.0f; blend != blending) {
      if (blend) glEnable(GL_BLEND);
      else glDisable(GL_BLEND);
      blending = blend;
    }
    glUniform4f(p.Loc(Uniform::Color), s.color.r, s.color.g, s.color.b, s.color.a);
    glUniform1f(p.Loc(Uniform::OutlineWidth), s.width);
    SetModel(p, model);
    for (int i = 0; i < std::max(1, mesh->subMeshCount()); ++i) ctx.resources.DrawSubmesh(*mesh, i, cached, ctx.stats);
  }
  // Returns to back-face culling, the strict depth test, depth writes and no blending, whichever
  // shell came last.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace engine::gl
