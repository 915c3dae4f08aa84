/*
 * Turns the live particles of the system on the same object into bounds and into a static mesh.
 * Each path takes a copy through GetParticles and then converts positions by simulation space,
 * because particles are stored in world space in one mode and in the object's space in the other.
 * The bake builds its vertex streams side by side, either as copies of a mesh or as quads, and
 * hands them to the output mesh at the end.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"

namespace engine {

void ParticleSystemRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  // Passing null keeps the current mode, so a renderer already in Mesh mode falls back to the
  // cube.
  if (mesh_) renderMode_ = ParticleSystemRenderMode::Mesh;
}

void ParticleSystemRenderer::BakeMesh(Mesh& mesh, bool useTransform) const {
  auto* system = GetComponent<ParticleSystem>();
  if (!system) {
    mesh.Clear();
    return;
  }
  detail::BakeParticles(*system, this, mesh, useTransform);
}

Bounds ParticleSystemRenderer::localBounds() const {
  auto* system = GetComponent<ParticleSystem>();
  std::vector<Particle> particles;
  if (!system || system->GetParticles(particles) == 0) return Bounds();
  bool world = system->main().simulationSpace == ParticleSystemSimulationSpace::World;
  Bounds b;
  bool first = true;
  for (const Particle& p : particles) {
    // Local bounds need object space, so world-simulated positions are brought back through the
    // current transform.
    Vector3 c = world ? transform().InverseTransformPoint(p.position) : p.position;
    Vector3 h = Vector3::one * (p.startSize * 0.5f);
    Bounds pb;
    pb.SetMinMax(c - h, c + h);
    // The first box replaces the default Bounds instead of joining it, so the result covers
    // particles only.
    if (first) b = pb;
    else b.Encapsulate(pb);
    first = false;
  }
  return b;
}

Bounds ParticleSystemRenderer::bounds() const {
  auto* system = GetComponent<ParticleSystem>();
  // Without particles the bounds shrink to a point at the object's position.
  if (!system || system->particleCount() == 0) return Bounds(transform().position(), Vector3::zero);
  return TransformBounds(transform().localToWorldMatrix(), localBounds());
}

namespace detail {

void BakeParticles(const ParticleSystem& system, const ParticleSystemRenderer* renderer, Mesh& out, bool useTransform) {
  // Cleared before the early return, so a system without particles leaves an empty mesh and not
  // the previous bake.
  out.Clear();
  std::vector<Particle> particles;
  if (system.GetParticles(particles) == 0) return;
  const Transform& tf = system.transform();
  bool world = system.main().simulationSpace == ParticleSystemSimulationSpace::World;
  // Particle centres in the space the mesh is baked in.
  auto centre = [&](const Vector3& p) {
    // A position is converted only when the space it is stored in differs from the space asked
    // for.
    if (useTransform) return world ? p : tf.TransformPoint(p);
    return world ? tf.InverseTransformPoint(p) : p;
  };
  // Camera axes are world directions, so they need turning only for a bake in the system's own
  // space.
  auto direction = [&](const Vector3& worldDir) {
    return useTransform ? worldDir : tf.InverseTransformDirection(worldDir);
  };

  std::vector<Vector3> vertices, normals;
  std::vector<Vector2> uv;
  std::vector<Color> colors;
  std::vector<uint32_t> tris;

  bool meshMode = renderer && renderer->renderMode() == ParticleSystemRenderMode::Mesh;
  if (meshMode) {
    // Holding the pointer here keeps the mesh alive while the references below read from it.
    std::shared_ptr<Mesh> shape = renderer->mesh() ? renderer->mesh() : Primitives::Box(Vector3::one);
    const auto& sv = shape->vertices();
    const auto& sn = shape->normals();
    const auto& su = shape->uv();
    const auto& sc = shape->colors();
    for (const Particle& p : particles) {
      auto base = static_cast<uint32_t>(vertices.size());
      Vector3 c = centre(p.position);
      for (size_t i = 0; i < sv.size(); ++i) {
        // Only the centre goes through the transform; the mesh offset is scaled by the particle's
        // size and added in the target space as it is.
        vertices.push_back(c + sv[i] * p.startSize);
        // Short or absent streams are filled with defaults, so every output stream ends up as long
        // as the vertices.
        normals.push_back(i < sn.size() ? sn[i] : Vector3::up);
        uv.push_back(i < su.size() ? su[i] : Vector2::zero);
        colors.push_back(i < sc.size() ? Color(glm::vec4(p.startColor) * glm::vec4(sc[i])) : p.startColor);
      }
      // The source indices start at zero for each copy, so they are shifted by the vertices
      // already written.
      for (uint32_t t : shape->triangles()) tris.push_back(base + t);
    }
  } else {
    // Quads face the main camera as it stands now; without one they lie in the xy plane facing -z.
    Vector3 right = Vector3::right, up = Vector3::up, facing = Vector3::back;
    if (Camera* cam = Camera::main()) {
      right = direction(cam->transform().right()).normalized();
      up = direction(cam->transform().up()).normalized();
      facing = direction(-cam->transform().forward()).normalized();
    }
    for (const Particle& p : particles) {
      auto base = static_cast<uint32_t>(vertices.size());
      Vector3 c = centre(p.position);
      float h = p.startSize * 0.5f;
      const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const Vector2& k : corners) {
        vertices.push_back(c + right * (k.x * h) + up * (k.y * h));
        normals.push_back(facing);
        // Maps the corner signs to texture space: (-1, -1) becomes (0, 0) and (1, 1) becomes (1,
        // 1).
        uv.push_back(Vector2((k.x + 1.0f) * 0.5f, (k.y + 1.0f) * 0.5f));
        colors.push_back(p.startColor);
      }
      // Clockwise seen from the facing side.
      tris.insert(tris.end(), {base, base + 3, base + 2, base, base + 2, base + 1});
    }
  }
  out.SetVertices(std::move(vertices));
  out.SetNormals(std::move(normals));
  out.SetUVs(std::move(uv));
  out.SetColors(std::move(colors));
  out.SetTriangles(std::move(tris));
}

}  // namespace detail

}  // namespace engine
