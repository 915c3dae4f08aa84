/*
 * Draws the scene through one camera by first sorting it into lists and then submitting them.
 * RenderCamera sets viewport, clear and GL state, and Collect turns renderers and labels into
 * DrawItems, split by the queue their program declares. DrawItems submits a list, changing program
 * and material only where neighbours differ. The helpers rely on the depth, cull and blend state
 * RenderCamera sets up and put back what they change, so the order of passes matters.
 */
#include "engine/render/gl/WorldPass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/gl/FrameConvert.h"
#include "engine/render/gl/OutlinePass.h"
#include "engine/render/gl/RenderContext.h"
#include "engine/render/gl/SceneUniforms.h"
#include "engine/render/gl/ViewVolume.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine::gl {

namespace {

// Materials at or above this queue number switch to their program's transparent variant, if it has
// one.
constexpr int kTransparentQueue = 3000;

// Holds borrowed pointers, so meshes, materials and programs must stay alive and in place until
// both lists of this camera are drawn.
struct DrawItem {
  const Mesh* mesh = nullptr;
  glm::mat4 model{1.0f};
  const Material* material = nullptr;
  int submesh = 0;
  const GlProgram* program = nullptr;
  float distance = 0.0f;
  bool cached = true;  // false: a mesh made this frame (particles, posed blend shapes)
  bool twoSided = false;
};

// Particles always blend: the engine's programs give way to the transparent one, a game's draws as it is.
const ShaderProgram& ProgramOf(const Material& m, bool particles) {
  // A game's program on particles skips the first test but can still give way to its own
  // transparent variant below.
  const ShaderProgram& p = m.program();
  if (particles && p.builtin) return ShaderRegistry::Builtin(BuiltinShader::Transparent);
  if (m.renderQueue() >= kTransparentQueue && p.transparentVariant) return *p.transparentVariant;
  return p;
}

Color BaseColor(const Material& m) {
  // _BaseColor wins when a material has both names.
  if (m.HasProperty("_BaseColor")) return m.GetColor("_BaseColor");
  return m.GetColor("_Color");
}

// The surface every world program gets, then the program's own properties as it declared them.
void BindMaterial(const GlProgram& p, const Material& m, GpuResources& resources) {
  Color c = BaseColor(m);
  glUniform4f(p.Loc(Uniform::Color), c.r, c.g, c.b, c.a);
  // Unit 0 belongs to the main texture; declared textures use the unit stored in their binding.
  // The flag tells the shader whether to sample at all.
  bool hasMain = resources.BindTexture(m.GetTexture("_MainTex").get(), 0);
  glUniform1f(p.Loc(Uniform::HasMainTex), hasMain ? 1.0f : 0.0f);
  Vector2 s = m.mainTextureScale(), o = m.mainTextureOffset();
  glUniform4f(p.Loc(Uniform::MainTexST), s.x, s.y, o.x, o.y);
  // The declared properties and p.properties run in parallel, so index i must mean the same
  // property in both.
  const auto& declared = p.program->desc.properties;
  for (size_t i = 0; i < declared.size(); ++i) {
    const ShaderProperty& d = declared[i];
    const GlProgram::Binding& b = p.properties[i];
    bool has = m.HasProperty(d.property);
    switch (d.type) {
      case ShaderProperty::Type::Float: glUniform1f(b.value, m.GetFloat(d.property)); break;
      case ShaderProperty::Type::Color: {
        Color v = m.GetColor(d.property);
        glUniform4f(b.value, v.r, v.g, v.b, v.a);
        break;
      }
      // For a texture, presence means that the bind succeeded, not merely that the material has
      // the property.
      case ShaderProperty::Type::Texture: has = resources.BindTexture(m.GetTexture(d.property).get(), b.unit); break;
    }
    glUniform1f(b.has, has ? 1.0f : 0.0f);
  }
}

void Collect(RenderContext& ctx, const Camera& camera, const ViewVolume& volume, std::vector<DrawItem>& opaque,
             std::vector<DrawItem>& transparent) {
  glm::vec3 eye = camera.transform().position();
  const ShaderProgram& sky = ShaderRegistry::Builtin(BuiltinShader::Sky);
  for (Renderer* r : FindObjectsOfType<Renderer>()) {
    // The search filters out inactive objects but not disabled components, so enabled is tested
    // here.
    if (!r->enabled() || !camera.DrawsLayer(r->gameObject().layer())) continue;
    if (r->shadowCastingMode() == ShadowCastingMode::ShadowsOnly) continue;
    bool cached = true;
    const Mesh* mesh = ctx.frameMeshes.Of(*r, cached);
    if (!mesh || mesh->vertexCount() == 0) continue;
    bool particles = dynamic_cast<ParticleSystemRenderer*>(r) != nullptr;
    // Particle vertices are drawn as world positions, so the object's own transform must not be
    // applied again.
    glm::mat4 model = particles ? glm::mat4(1.0f) : glm::mat4(r->transform().localToWorldMatrix());
    const auto& mats = r->sharedMaterials();
    // Measured to the object's origin, not to its nearest face or the centre of its bounds.
    float dist = glm::length(glm::vec3(model[3]) - eye);
    int visible = -1;  // worked out once, when a submesh's program keeps to the mesh
    // A mesh that reports no submeshes is still tried once. Submeshes past the end of the material
    // list reuse the last one: three submeshes with materials A and B draw as A, B, B.
    for (int s = 0; s < std::max(1, mesh->subMeshCount()); ++s) {
      const Material* m =
          s < static_cast<int>(mats.size()) ? mats[s].get() : (mats.empty() ? nullptr : mats.back().get());
      if (!m) continue;
      const ShaderProgram& program = ProgramOf(*m, particles);
      if (&program == &sky) continue;  // a sky material on a mesh has nothing to draw
      const GlProgram& gl = ctx.programs.For(program);
      // A program that moves vertices can carry them outside the mesh's bounds, so a box test
      // could drop something that is on screen; such draws skip culling.
      if (!gl.movesVertices) {
        if (visible < 0) visible = volume.Sees(TransformBounds(Matrix4x4(model), mesh->bounds())) ? 1 : 0;
        if (!visible) continue;
      }
      DrawItem item{mesh, model, m, s, &gl, dist, cached};
      (program.desc.queue == ShaderQueue::Transparent ? transparent : opaque).push_back(item);
    }
  }
  // Labels share the unlit program and go into the transparent list, where they are sorted among
  // the other blended items.
  const GlProgram& unlit = ctx.programs.For(BuiltinShader::Unlit);
  for (TextMesh* t : FindObjectsOfType<TextMesh>()) {
    if (!t->enabled() || t->text().empty() || !camera.DrawsLayer(t->gameObject().layer())) continue;
    // A label's renderer, when it has one, switches it off like any other.
    if (Renderer* r = t->gameObject().GetComponent<Renderer>(); r && !r->enabled()) continue;
    const Material* material = nullptr;
    const Mesh* mesh = ctx.labels.MeshFor(*t, ctx.resources.frame(), material);
    if (!mesh) continue;
    glm::mat4 model(t->transform().localToWorldMatrix());
    // The box is tested in world space, since the volume's planes come from the world-to-clip
    // matrix.
    if (!volume.Sees(TransformBounds(Matrix4x4(model), mesh->bounds()))) continue;
    DrawItem item{mesh, model, material, 0, &unlit, glm::length(glm::vec3(model[3]) - eye), true};
    item.twoSided = true;  // readable (mirrored) from behind too, as labels are
    transparent.push_back(item);
  }
  // Program by program for the fewest switches, and near to far within a program so that what is hidden
  // fails the depth test before it is shaded. Objects rarely share a material, so its order gains little.
  std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    // Comparing ids rather than pointers makes the order repeatable; equal keys keep their order
    // of collection, which avoids flicker between ties.
    int pa = a.program->program->id, pb = b.program->program->id;
    return pa != pb ? pa < pb : a.distance < b.distance;
  });
  // Blending needs what lies behind to be drawn first, so distance alone decides here, even at the
  // cost of more program switches.
  std::stable_sort(transparent.begin(), transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

void DrawItems(RenderContext& ctx, const std::vector<DrawItem>& items, const CameraView& view) {
  const GlProgram* current = nullptr;
  const Material* currentMaterial = nullptr;
  for (const DrawItem& item : items) {
    // Uniform values belong to a program, so a switch must upload the scene again. Forgetting the
    // material forces a rebind even when the next item shares it.
    if (item.program != current) {
      current = item.program;
      glUseProgram(current->id);
      SetScene(*current, view);
      currentMaterial = nullptr;
    }
    if (item.material != currentMaterial) {
      BindMaterial(*current, *item.material, ctx.resources);
      currentMaterial = item.material;
    }
    SetModel(*current, item.model);
    // Culling is on for the whole pass, so it is switched back on at once for the next item.
    if (item.twoSided) glDisable(GL_CULL_FACE);
    ctx.resources.DrawSubmesh(*item.mesh, item.submesh, item.cached, ctx.stats);
    if (item.twoSided) glEnable(GL_CULL_FACE);
  }
}

// Needs the opaque depth already in place. Colours come from the gradient properties first and
// fall back to the tint and ground colours, each chosen separately.
void DrawSky(RenderContext& ctx, const Material& sky) {
  const GlProgram& p = ctx.programs.For(BuiltinShader::Sky);
  glUseProgram(p.id);
  Color top = sky.HasProperty("_TopColor") ? sky.GetColor("_TopColor") : sky.GetColor("_SkyTint");
  Color bottom = sky.HasProperty("_BottomColor") ? sky.GetColor("_BottomColor") : sky.GetColor("_GroundColor");
  glUniform4f(p.Loc(Uniform::TopColor), top.r, top.g, top.b, top.a);
  glUniform4f(p.Loc(Uniform::BottomColor), bottom.r, bottom.g, bottom.b, bottom.a);
  // Drawn after the opaque objects at the far plane, so only the pixels they left bare are shaded.
  glDepthMask(GL_FALSE);
  // The sky sits at exactly the cleared depth of 1, so the usual GL_LESS would reject it
  // everywhere.
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  Mesh triangle;
  // Reaching out to 3 makes one triangle cover the whole clip square from -1 to 1. The mesh lives
  // only for this call, hence the false for cached.
  triangle.SetVertices({Vector3(-1, -1, 0), Vector3(3, -1, 0), Vector3(-1, 3, 0)});
  triangle.SetTriangles({0, 1, 2});
  ctx.resources.DrawSubmesh(triangle, 0, false, ctx.stats);
  glEnable(GL_CULL_FACE);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

}  // namespace

void RenderCamera(RenderContext& ctx, const Camera& camera, bool overlay) {
  Rect r = camera.pixelRect();
  GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
  GLsizei w = static_cast<GLsizei>(std::lround(r.width)), h = static_cast<GLsizei>(std::lround(r.height));
  // An empty rectangle leaves before the camera is counted or any GL state is touched.
  if (w <= 0 || h <= 0) return;
  ++ctx.stats.cameras;
  glViewport(x, y, w, h);
  // glClear ignores the viewport, so without the scissor it would wipe the whole target, including
  // other cameras' views.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // A depth clear obeys the depth mask; with writes off it would leave the old depth in place.
  glDepthMask(GL_TRUE);
  const auto& sky = RenderSettings::skybox();
  CameraClearFlags flags = overlay ? CameraClearFlags::Depth : camera.clearFlags();
  // Skybox clears to the background colour too, which is what shows when no sky material is set.
  if (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor) {
    Color bg = camera.backgroundColor();
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (flags == CameraClearFlags::Depth) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(kFrontFaceClockwise);

  // Takes the whole target's size, not this camera's rectangle.
  CameraView view{LookOfScene(), WorldToClip(camera), camera.transform().position(),
                  glm::vec2(static_cast<float>(ctx.width), static_cast<float>(ctx.height))};
  std::vector<DrawItem> opaque, transparent;
  // Both lists are built before anything is drawn, from the same matrix that SetScene uploads, so
  // culling and drawing agree.
  Collect(ctx, camera, ViewVolume(view.viewProj), opaque, transparent);
  DrawItems(ctx, opaque, view);
  // Before the outlines: a translucent shell blends over the sky as over anything else.
  if (flags == CameraClearFlags::Skybox && sky) DrawSky(ctx, *sky);
  DrawOutlines(ctx, camera, view);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent items still test against opaque depth but write none, so one cannot cut out
  // another that blends with it.
  glDepthMask(GL_FALSE);
  DrawItems(ctx, transparent, view);
  // The next pass or camera expects depth writes on and blending and scissor off.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace engine::gl
