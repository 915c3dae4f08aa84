#include "engine/render/gl/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/FrameConvert.h"
#include "engine/render/gl/Shaders.h"
#include "engine/render/gl/TextMeshGeometry.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Font.h"

namespace engine::gl {

namespace {

constexpr int kFloatsPerVertex = 12;  // position 3, normal 3, uv 2, colour 4
constexpr uint64_t kEvictAfterFrames = 120;
constexpr int kTransparentQueue = 3000;

struct Program {
  GLuint id = 0;
  std::unordered_map<std::string, GLint> locations;
  GLint Loc(const char* name) {
    auto it = locations.find(name);
    if (it != locations.end()) return it->second;
    GLint at = glGetUniformLocation(id, name);
    locations.emplace(name, at);
    return at;
  }
};

struct GpuMesh {
  GLuint vao = 0, vbo = 0, ibo = 0;
  uint64_t version = ~0ull;
  uint64_t lastUsed = 0;
  size_t vertexCapacity = 0, indexCapacity = 0;
};

struct GpuTexture {
  GLuint id = 0;
  uint64_t version = ~0ull;
  uint64_t lastUsed = 0;
};

struct DrawItem {
  const Mesh* mesh = nullptr;
  glm::mat4 model{1.0f};
  const Material* material = nullptr;
  int submesh = 0;
  ShaderKind kind = ShaderKind::Lit;
  float distance = 0.0f;
  bool cached = true;  // false: a mesh made this frame (particles, posed blend shapes)
  bool twoSided = false;
};

GLuint Compile(GLenum type, const std::string& source, std::string* error) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    if (error) *error = log;
    glDeleteShader(s);
    return 0;
  }
  return s;
}

bool IsTreatProperty(const Material& m) {
  static const char* names[] = {"_JuiceMap", "_FillAmount", "_MeltAmount",     "_ColorMap",
                                "_FruitMap", "_SauceColor", "_TextureBombMap", "_PreSauceGlitterStrength",
                                "_YMax"};
  for (const char* n : names)
    if (m.HasProperty(n)) return true;
  return false;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

ShaderKind KindOf(const Material& m) {
  const std::string& s = m.shader();
  if (Contains(s, "Sky")) return ShaderKind::Sky;
  if (Contains(s, "Outline")) return ShaderKind::Outline;
  if (Contains(s, "Treat") || IsTreatProperty(m)) return ShaderKind::Treat;
  if (Contains(s, "Transparent") || Contains(s, "Particle") || m.renderQueue() >= kTransparentQueue)
    return ShaderKind::Transparent;
  if (Contains(s, "Unlit")) return ShaderKind::Unlit;
  return ShaderKind::Lit;
}

Color BaseColor(const Material& m) {
  if (m.HasProperty("_BaseColor")) return m.GetColor("_BaseColor");
  return m.GetColor("_Color");
}

glm::vec3 Rgb(const Color& c) { return glm::vec3(c.r, c.g, c.b); }

}  // namespace

struct GLRenderer::Impl {
  bool ready = false;
  std::array<Program, static_cast<size_t>(ShaderKind::Count)> programs;
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  std::unordered_map<const Texture*, GpuTexture> textures;
  GpuMesh scratch;  // streamed every draw: particles, posed blend shapes, UI batches
  GLuint whiteTexture = 0;
  uint64_t frame = 0;
  FrameStats stats;
  std::vector<std::unique_ptr<Mesh>> frameMeshes;  // baked this frame
  std::vector<float> vertexScratch;
  int width = 0, height = 0;

  // 3D labels keep their glyph mesh until their settings or the font atlas change.
  struct LabelKey {
    std::string text;
    Color color;
    int fontSize = 0, anchor = 0, alignment = 0, style = 0;
    float characterSize = 0, lineSpacing = 0;
    bool richText = false;
    const Font* font = nullptr;
    uint64_t atlasVersion = 0;
    bool operator==(const LabelKey&) const = default;
  };
  struct Label {
    LabelKey key;
    std::unique_ptr<Mesh> mesh;
    uint64_t lastUsed = 0;
  };
  std::unordered_map<const TextMesh*, Label> labels;
  std::unordered_map<std::string, std::shared_ptr<Font>> fonts;  // by file, for labels that name one
  std::unordered_map<const Font*, std::shared_ptr<Material>> labelMaterials;

  Program& P(ShaderKind k) { return programs[static_cast<size_t>(k)]; }

  bool Init(std::string* error) {
    for (int k = 0; k < static_cast<int>(ShaderKind::Count); ++k) {
      auto kind = static_cast<ShaderKind>(k);
      std::string why;
      GLuint vs = Compile(GL_VERTEX_SHADER, VertexSource(kind), &why);
      GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, FragmentSource(kind), &why) : 0;
      if (!vs || !fs) {
        if (error) *error = std::string("shader '") + ShaderKindName(kind) + "' does not compile: " + why;
        return false;
      }
      GLuint p = glCreateProgram();
      glAttachShader(p, vs);
      glAttachShader(p, fs);
      glLinkProgram(p);
      glDeleteShader(vs);
      glDeleteShader(fs);
      GLint ok = 0;
      glGetProgramiv(p, GL_LINK_STATUS, &ok);
      if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("shader '") + ShaderKindName(kind) + "' does not link: " + log;
        return false;
      }
      programs[static_cast<size_t>(k)].id = p;
    }
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ready = true;
    return true;
  }

  void Release() {
    for (auto& p : programs)
      if (p.id) glDeleteProgram(p.id), p.id = 0;
    for (auto& [key, m] : meshes) FreeMesh(m);
    meshes.clear();
    FreeMesh(scratch);
    for (auto& [key, t] : textures) glDeleteTextures(1, &t.id);
    textures.clear();
    if (whiteTexture) glDeleteTextures(1, &whiteTexture), whiteTexture = 0;
    labels.clear();
    labelMaterials.clear();
    ready = false;
  }

  static void FreeMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = GpuMesh{};
  }

  // ---- uploads

  void Upload(const Mesh& mesh, GpuMesh& g) {
    if (!g.vao) {
      glGenVertexArrays(1, &g.vao);
      glGenBuffers(1, &g.vbo);
      glGenBuffers(1, &g.ibo);
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
      const GLsizei stride = kFloatsPerVertex * sizeof(float);
      glEnableVertexAttribArray(0);
      glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
      glEnableVertexAttribArray(1);
      glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
      glEnableVertexAttribArray(2);
      glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
      glEnableVertexAttribArray(3);
      glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
    } else {
      glBindVertexArray(g.vao);
      glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    }
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    vertexScratch.resize(v.size() * kFloatsPerVertex);
    float* out = vertexScratch.data();
    for (size_t i = 0; i < v.size(); ++i) {
      Vector3 nn = i < n.size() ? n[i] : Vector3(0.0f, 1.0f, 0.0f);
      Vector2 tt = i < uv.size() ? uv[i] : Vector2(0.0f, 0.0f);
      Color cc = i < c.size() ? c[i] : Color::white;
      float row[kFloatsPerVertex] = {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z, tt.x, tt.y, cc.r, cc.g, cc.b, cc.a};
      std::copy(row, row + kFloatsPerVertex, out + i * kFloatsPerVertex);
    }
    const auto& idx = mesh.triangles();
    size_t vbytes = vertexScratch.size() * sizeof(float), ibytes = idx.size() * sizeof(uint32_t);
    if (vbytes > g.vertexCapacity) {
      glBufferData(GL_ARRAY_BUFFER, vbytes, vertexScratch.data(), GL_DYNAMIC_DRAW);
      g.vertexCapacity = vbytes;
    } else if (vbytes) {
      glBufferSubData(GL_ARRAY_BUFFER, 0, vbytes, vertexScratch.data());
    }
    if (ibytes > g.indexCapacity) {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, ibytes, idx.data(), GL_DYNAMIC_DRAW);
      g.indexCapacity = ibytes;
    } else if (ibytes) {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, ibytes, idx.data());
    }
    g.version = mesh.version();
  }

  GpuMesh& MeshFor(const Mesh& mesh, bool cached) {
    if (!cached) {
      Upload(mesh, scratch);
      return scratch;
    }
    GpuMesh& g = meshes[&mesh];
    if (g.version != mesh.version()) Upload(mesh, g);
    g.lastUsed = frame;
    return g;
  }

  GLuint TextureFor(const Texture* texture) {
    auto* t2 = dynamic_cast<const Texture2D*>(texture);
    if (!t2) return whiteTexture;  // cube maps are not sampled yet: reflections use the tint only
    GpuTexture& g = textures[texture];
    g.lastUsed = frame;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    if (g.version != texture->version()) {
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t2->width(), t2->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   t2->pixelData().data());
      bool point = t2->filterMode() == FilterMode::Point;
      bool mips = t2->mipmapCount() > 1 && !point;
      if (mips) glGenerateMipmap(GL_TEXTURE_2D);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                      point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
      GLint wrap = t2->wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
      g.version = texture->version();
    }
    return g.id;
  }

  // Binds texture property `name` (or white) to unit; returns whether the material has one.
  bool BindTexture(Program& p, const Material& m, const char* name, const char* uniform, int unit) {
    auto tex = m.GetTexture(name);
    glActiveTexture(GL_TEXTURE0 + unit);
    if (tex) TextureFor(tex.get());
    else glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glUniform1i(p.Loc(uniform), unit);
    return tex != nullptr;
  }

  void Evict() {
    for (auto it = labels.begin(); it != labels.end();) {
      if (frame - it->second.lastUsed > kEvictAfterFrames) it = labels.erase(it);
      else ++it;
    }
    for (auto it = meshes.begin(); it != meshes.end();) {
      if (frame - it->second.lastUsed > kEvictAfterFrames) {
        FreeMesh(it->second);
        it = meshes.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = textures.begin(); it != textures.end();) {
      if (frame - it->second.lastUsed > kEvictAfterFrames) {
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  // ---- scene state shared by every world program

  struct SceneLook {
    glm::vec3 lightDir{0.0f, -1.0f, 0.0f};
    glm::vec3 lightColor{0.0f};
    glm::vec3 ambientSky, ambientEquator, ambientGround;
    glm::vec4 fog{0.0f};
    float fogDensity = 0.0f;
    glm::vec3 fogColor{0.0f};
    glm::vec4 reflection{0.0f};
  };

  static SceneLook Look() {
    SceneLook look;
    for (Light* l : FindObjectsOfType<Light>()) {
      if (!l->isActiveAndEnabled() || l->type() != LightType::Directional) continue;
      look.lightDir = glm::normalize(glm::vec3(l->transform().forward()));
      look.lightColor = Rgb(l->color()) * l->intensity();
      break;
    }
    float k = RenderSettings::ambientIntensity();
    glm::vec3 sky = Rgb(RenderSettings::ambientSkyColor()) * k;
    switch (RenderSettings::ambientMode()) {
      case AmbientMode::Trilight:
        look.ambientSky = sky;
        look.ambientEquator = Rgb(RenderSettings::ambientEquatorColor()) * k;
        look.ambientGround = Rgb(RenderSettings::ambientGroundColor()) * k;
        break;
      case AmbientMode::Skybox:
        // Light from the sky gradient when there is one, else the flat colour.
        if (const auto& s = RenderSettings::skybox(); s && s->HasProperty("_TopColor")) {
          look.ambientSky = Rgb(s->GetColor("_TopColor")) * k * 0.5f;
          look.ambientGround = Rgb(s->GetColor("_BottomColor")) * k * 0.5f;
          look.ambientEquator = (look.ambientSky + look.ambientGround) * 0.5f;
          break;
        }
        [[fallthrough]];
      default: look.ambientSky = look.ambientEquator = look.ambientGround = sky;
    }
    if (RenderSettings::fog()) {
      float mode = RenderSettings::fogMode() == FogMode::Linear        ? 0.0f
                   : RenderSettings::fogMode() == FogMode::Exponential ? 1.0f
                                                                       : 2.0f;
      look.fog = glm::vec4(1.0f, mode, RenderSettings::fogStartDistance(), RenderSettings::fogEndDistance());
      look.fogDensity = RenderSettings::fogDensity();
      look.fogColor = Rgb(RenderSettings::fogColor());
    }
    look.reflection = glm::vec4(Rgb(RenderSettings::reflectionTint()), RenderSettings::reflectionIntensity());
    return look;
  }

  void SetScene(Program& p, const SceneLook& look, const glm::mat4& viewProj, const glm::vec3& cameraPos) {
    glUniformMatrix4fv(p.Loc("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(p.Loc("uLightDir"), 1, &look.lightDir[0]);
    glUniform3fv(p.Loc("uLightColor"), 1, &look.lightColor[0]);
    glUniform3fv(p.Loc("uAmbientSky"), 1, &look.ambientSky[0]);
    glUniform3fv(p.Loc("uAmbientEquator"), 1, &look.ambientEquator[0]);
    glUniform3fv(p.Loc("uAmbientGround"), 1, &look.ambientGround[0]);
    glUniform3fv(p.Loc("uCameraPos"), 1, &cameraPos[0]);
    glUniform4fv(p.Loc("uFog"), 1, &look.fog[0]);
    glUniform1f(p.Loc("uFogDensity"), look.fogDensity);
    glUniform3fv(p.Loc("uFogColor"), 1, &look.fogColor[0]);
    glUniform4fv(p.Loc("uReflection"), 1, &look.reflection[0]);
    glUniform2f(p.Loc("uViewport"), static_cast<float>(width), static_cast<float>(height));
    glUniform1f(p.Loc("uTime"), Time::time());
  }

  void SetMaterial(Program& p, ShaderKind kind, const Material& m) {
    Color c = BaseColor(m);
    glUniform4f(p.Loc("uColor"), c.r, c.g, c.b, c.a);
    bool hasMain = BindTexture(p, m, "_MainTex", "uMainTex", 0);
    glUniform1f(p.Loc("uHasMainTex"), hasMain ? 1.0f : 0.0f);
    Vector2 s = m.mainTextureScale(), o = m.mainTextureOffset();
    glUniform4f(p.Loc("uMainTexST"), s.x, s.y, o.x, o.y);
    if (kind != ShaderKind::Treat) return;
    glUniform1f(p.Loc("uHasJuiceMap"), BindTexture(p, m, "_JuiceMap", "uJuiceMap", 1) ? 1.0f : 0.0f);
    glUniform1f(p.Loc("uHasColorMap"), BindTexture(p, m, "_ColorMap", "uColorMap", 2) ? 1.0f : 0.0f);
    glUniform1f(p.Loc("uHasFruitMap"), BindTexture(p, m, "_FruitMap", "uFruitMap", 3) ? 1.0f : 0.0f);
    glUniform1f(p.Loc("uHasTextureBomb"), BindTexture(p, m, "_TextureBombMap", "uTextureBomb", 4) ? 1.0f : 0.0f);
    glUniform1f(p.Loc("uUseFill"), m.HasProperty("_FillAmount") ? 1.0f : 0.0f);
    glUniform1f(p.Loc("uFillAmount"), m.GetFloat("_FillAmount"));
    glUniform1f(p.Loc("uAmplitude"), m.GetFloat("_Amplitude"));
    glUniform1f(p.Loc("uMeltAmount"), m.GetFloat("_MeltAmount"));
    glUniform1f(p.Loc("uFruitYOffset"), m.GetFloat("_FruitYOffset"));
    Color e = m.HasProperty("_EmissionColor") ? m.GetColor("_EmissionColor") : Color(0, 0, 0, 0);
    glUniform4f(p.Loc("uEmission"), e.r, e.g, e.b, e.a);
    Color sc = m.HasProperty("_SauceColor") ? m.GetColor("_SauceColor") : Color(0, 0, 0, 0);
    glUniform4f(p.Loc("uSauceColor"), sc.r, sc.g, sc.b, sc.a);
    glUniform1f(p.Loc("uSauceFill"), m.GetFloat("_SauceFillAmount"));
    Color pre = m.GetColor("_PreSauceGlitterColor"), post = m.GetColor("_PostSauceGlitterColor");
    glUniform4f(p.Loc("uPreGlitter"), pre.r, pre.g, pre.b, m.GetFloat("_PreSauceGlitterStrength"));
    glUniform4f(p.Loc("uPostGlitter"), post.r, post.g, post.b, m.GetFloat("_PostSauceGlitterStrength"));
    bool bounds = m.HasProperty("_YMin") && m.HasProperty("_YMax");
    glUniform4f(p.Loc("uBoundsY"), m.GetFloat("_YMin"), m.GetFloat("_YMax"), bounds ? 1.0f : 0.0f, 0.0f);
  }

  void SetModel(Program& p, const glm::mat4& model) {
    glUniformMatrix4fv(p.Loc("uModel"), 1, GL_FALSE, &model[0][0]);
    glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
    glUniformMatrix3fv(p.Loc("uNormalMatrix"), 1, GL_FALSE, &normal[0][0]);
  }

  void DrawSubmesh(const Mesh& mesh, int submesh, bool cached) {
    SubMeshDescriptor sm = mesh.subMeshCount() > 0 ? mesh.GetSubMesh(submesh) : SubMeshDescriptor{};
    if (sm.indexCount == 0) return;
    GpuMesh& g = MeshFor(mesh, cached);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(sm.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(sm.indexStart) * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(sm.indexCount / 3);
  }

  // ---- world

  const Mesh* MeshOf(Renderer& r, bool& cached) {
    cached = true;
    if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(&r)) {
      const auto& shared = skinned->sharedMesh();
      if (!shared) return nullptr;
      bool posed = false;
      for (int i = 0; i < shared->blendShapeCount(); ++i) posed = posed || skinned->GetBlendShapeWeight(i) != 0.0f;
      if (!posed) return shared.get();
      auto baked = std::make_unique<Mesh>();
      skinned->BakeMesh(*baked);
      cached = false;
      frameMeshes.push_back(std::move(baked));
      return frameMeshes.back().get();
    }
    if (auto* particles = dynamic_cast<ParticleSystemRenderer*>(&r)) {
      auto baked = std::make_unique<Mesh>();
      particles->BakeMesh(*baked, true);
      if (baked->vertexCount() == 0) return nullptr;
      cached = false;
      frameMeshes.push_back(std::move(baked));
      return frameMeshes.back().get();
    }
    return r.RenderedMesh();
  }

  void Collect(const Camera& camera, std::vector<DrawItem>& opaque, std::vector<DrawItem>& transparent) {
    glm::vec3 eye = camera.transform().position();
    for (Renderer* r : FindObjectsOfType<Renderer>()) {
      if (!r->enabled() || !camera.DrawsLayer(r->gameObject().layer())) continue;
      if (r->shadowCastingMode() == ShadowCastingMode::ShadowsOnly) continue;
      bool cached = true;
      const Mesh* mesh = MeshOf(*r, cached);
      if (!mesh || mesh->vertexCount() == 0) continue;
      bool particles = dynamic_cast<ParticleSystemRenderer*>(r) != nullptr;
      glm::mat4 model = particles ? glm::mat4(1.0f) : glm::mat4(r->transform().localToWorldMatrix());
      const auto& mats = r->sharedMaterials();
      float dist = glm::length(glm::vec3(model[3]) - eye);
      for (int s = 0; s < std::max(1, mesh->subMeshCount()); ++s) {
        const Material* m =
            s < static_cast<int>(mats.size()) ? mats[s].get() : (mats.empty() ? nullptr : mats.back().get());
        if (!m) continue;
        DrawItem item{mesh, model, m, s, KindOf(*m), dist, cached};
        if (particles && item.kind != ShaderKind::Treat) item.kind = ShaderKind::Transparent;
        if (item.kind == ShaderKind::Sky) continue;  // a sky material on a mesh has nothing to draw
        (item.kind == ShaderKind::Transparent ? transparent : opaque).push_back(item);
      }
    }
    for (TextMesh* t : FindObjectsOfType<TextMesh>()) {
      if (!t->enabled() || t->text().empty() || !camera.DrawsLayer(t->gameObject().layer())) continue;
      // A label's renderer, when it has one, switches it off like any other.
      if (Renderer* r = t->gameObject().GetComponent<Renderer>(); r && !r->enabled()) continue;
      const Material* material = nullptr;
      const Mesh* mesh = LabelMesh(*t, material);
      if (!mesh) continue;
      glm::mat4 model(t->transform().localToWorldMatrix());
      DrawItem item{mesh, model, material, 0, ShaderKind::Unlit, glm::length(glm::vec3(model[3]) - eye), true};
      item.twoSided = true;  // readable (mirrored) from behind too, as labels are
      transparent.push_back(item);
    }
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
      return a.kind != b.kind ? a.kind < b.kind : a.material < b.material;
    });
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  }

  const Mesh* LabelMesh(const TextMesh& t, const Material*& material) {
    std::shared_ptr<Font> font;
    if (t.font().empty()) {
      font = Font::Default();
    } else {
      auto& slot = fonts[t.font()];
      if (!slot) slot = Font::Load(t.font());  // logs and falls back when the file is missing
      font = slot;
    }
    if (!font || !font->hasFace() || !font->atlas()) return nullptr;
    LabelKey key{t.text(),
                 t.color(),
                 t.fontSize(),
                 static_cast<int>(t.anchor()),
                 static_cast<int>(t.alignment()),
                 static_cast<int>(t.fontStyle()),
                 t.characterSize(),
                 t.lineSpacing(),
                 t.richText(),
                 font.get(),
                 font->atlas()->version()};
    Label& label = labels[&t];
    label.lastUsed = frame;
    if (!label.mesh || !(label.key == key)) {
      if (!label.mesh) label.mesh = std::make_unique<Mesh>("TextMesh");
      BuildTextMeshGeometry(t, *font, *label.mesh);
      // Laying out may have added glyphs to the atlas; the mesh is good for the atlas as it is now.
      key.atlasVersion = font->atlas()->version();
      label.key = std::move(key);
    }
    auto& m = labelMaterials[font.get()];
    if (!m) {
      m = std::make_shared<Material>("GUI/Text");
      m->SetColor(Color::white);
      m->SetMainTexture(font->atlas());
    }
    material = m.get();
    return label.mesh->vertexCount() > 0 ? label.mesh.get() : nullptr;
  }

  void DrawItems(const std::vector<DrawItem>& items, const SceneLook& look, const glm::mat4& viewProj,
                 const glm::vec3& eye) {
    ShaderKind current = ShaderKind::Count;
    const Material* currentMaterial = nullptr;
    for (const DrawItem& item : items) {
      Program& p = P(item.kind);
      if (item.kind != current) {
        glUseProgram(p.id);
        SetScene(p, look, viewProj, eye);
        current = item.kind;
        currentMaterial = nullptr;
      }
      if (item.material != currentMaterial) {
        SetMaterial(p, item.kind, *item.material);
        currentMaterial = item.material;
      }
      SetModel(p, item.model);
      if (item.twoSided) glDisable(GL_CULL_FACE);
      DrawSubmesh(*item.mesh, item.submesh, item.cached);
      if (item.twoSided) glEnable(GL_CULL_FACE);
    }
  }

  void DrawSky(const Material& sky) {
    Program& p = P(ShaderKind::Sky);
    glUseProgram(p.id);
    Color top = sky.HasProperty("_TopColor") ? sky.GetColor("_TopColor") : sky.GetColor("_SkyTint");
    Color bottom = sky.HasProperty("_BottomColor") ? sky.GetColor("_BottomColor") : sky.GetColor("_GroundColor");
    glUniform4f(p.Loc("uTopColor"), top.r, top.g, top.b, top.a);
    glUniform4f(p.Loc("uBottomColor"), bottom.r, bottom.g, bottom.b, bottom.a);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    Mesh triangle;
    triangle.SetVertices({Vector3(-1, -1, 0), Vector3(3, -1, 0), Vector3(-1, 3, 0)});
    triangle.SetTriangles({0, 1, 2});
    DrawSubmesh(triangle, 0, false);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
  }

  // The selection outline and the outline renderer's layers: a shell pushed out along the normals,
  // drawn behind the object's own faces.
  void DrawOutlines(const Camera& camera, const glm::mat4& viewProj, const glm::vec3& eye, const SceneLook& look) {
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
    Program& p = P(ShaderKind::Outline);
    glUseProgram(p.id);
    SetScene(p, look, viewProj, eye);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (const Shell& s : shells) {
      bool cached = true;
      const Mesh* mesh = MeshOf(*s.renderer, cached);
      if (!mesh) continue;
      if (s.hidden) {
        glDisable(GL_CULL_FACE);
        glDepthFunc(GL_GREATER);
        glDepthMask(GL_FALSE);
      } else {
        glCullFace(GL_FRONT);
        glDepthFunc(GL_LEQUAL);
      }
      glUniform4f(p.Loc("uColor"), s.color.r, s.color.g, s.color.b, s.color.a);
      glUniform1f(p.Loc("uOutlineWidth"), s.width);
      SetModel(p, s.renderer->transform().localToWorldMatrix());
      for (int i = 0; i < std::max(1, mesh->subMeshCount()); ++i) DrawSubmesh(*mesh, i, cached);
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      glDepthFunc(GL_LESS);
      glDepthMask(GL_TRUE);
    }
    glDisable(GL_BLEND);
  }

  void RenderCamera(const Camera& camera, bool overlay) {
    Rect r = camera.pixelRect();
    GLint x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
    GLsizei w = static_cast<GLsizei>(std::lround(r.width)), h = static_cast<GLsizei>(std::lround(r.height));
    if (w <= 0 || h <= 0) return;
    ++stats.cameras;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    const auto& sky = RenderSettings::skybox();
    CameraClearFlags flags = overlay ? CameraClearFlags::Depth : camera.clearFlags();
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
    if (flags == CameraClearFlags::Skybox && sky) DrawSky(*sky);

    glm::mat4 viewProj = WorldToClip(camera);
    glm::vec3 eye = camera.transform().position();
    SceneLook look = Look();
    std::vector<DrawItem> opaque, transparent;
    Collect(camera, opaque, transparent);
    DrawItems(opaque, look, viewProj, eye);
    DrawOutlines(camera, viewProj, eye, look);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawItems(transparent, look, viewProj, eye);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
  }

  // ---- UI

  void DrawCanvas(const UICanvasDraw& canvas) {
    ++stats.canvases;
    Program& p = P(ShaderKind::UI);
    glUseProgram(p.id);
    glViewport(0, 0, width, height);
    glm::mat4 proj = PixelsToClip(width, height);
    glUniformMatrix4fv(p.Loc("uViewProj"), 1, GL_FALSE, &proj[0][0]);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Mesh batch;
    for (const UIDrawCommand& cmd : canvas.commands) {
      if (cmd.vertices.empty() || cmd.indices.size() < 3) continue;
      if (cmd.clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(std::floor(cmd.clipRect.x)), static_cast<GLint>(std::floor(cmd.clipRect.y)),
                  static_cast<GLsizei>(std::max(0.0f, std::ceil(cmd.clipRect.width))),
                  static_cast<GLsizei>(std::max(0.0f, std::ceil(cmd.clipRect.height))));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
      glActiveTexture(GL_TEXTURE0);
      if (cmd.texture) TextureFor(cmd.texture.get());
      else glBindTexture(GL_TEXTURE_2D, whiteTexture);
      glUniform1i(p.Loc("uMainTex"), 0);
      glUniform1f(p.Loc("uHasMainTex"), cmd.texture ? 1.0f : 0.0f);
      Color tint = cmd.material && cmd.material->HasProperty("_Color") ? cmd.material->color() : Color::white;
      glUniform4f(p.Loc("uColor"), tint.r, tint.g, tint.b, tint.a);
      UiEffects fx = cmd.material ? EffectsOf(*cmd.material, cmd) : UiEffects{};
      SetUiEffects(p, fx);
      UploadUi(cmd);
      glBindVertexArray(scratch.vao);
      const auto count = static_cast<GLsizei>(cmd.indices.size() / 3 * 3);
      if (fx.underlay) {
        // Copies of the glyphs on a small disc of offsets, blended over each other, make the soft edge.
        std::vector<Vector2> offsets = UnderlayOffsets(fx);
        // Each copy's alpha is chosen so that where all of them overlap the underlay's own alpha shows.
        Color u = fx.underlayColor;
        float pass = 1.0f - std::pow(1.0f - std::min(u.a, 0.98f), 1.0f / static_cast<float>(offsets.size()));
        glUniform4f(p.Loc("uUnderlay"), u.r, u.g, u.b, pass);
        glUniform1f(p.Loc("uUnderlayPass"), 1.0f);
        for (const Vector2& o : offsets) {
          glUniform2f(p.Loc("uUiOffset"), o.x, o.y);
          glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
          ++stats.drawCalls;
        }
        glUniform1f(p.Loc("uUnderlayPass"), 0.0f);
        glUniform2f(p.Loc("uUiOffset"), 0.0f, 0.0f);
      }
      glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
      ++stats.drawCalls;
      stats.triangles += static_cast<int>(cmd.indices.size() / 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    if (canvas.overlayCamera && canvas.overlayCamera->isActiveAndEnabled()) RenderCamera(*canvas.overlayCamera, true);
  }

  // What a UI material asks of the UI shader beyond its tint.
  struct UiEffects {
    Rect box;  // the batch's pixel box, which gradients and the shine band span
    bool gradient = false;
    Color top = Color::white, bottom = Color::white;
    float shine = -1.0f;  // progress; negative for none
    float shineWidth = 0.15f;
    float shineStrength = 0.6f;
    Color shineColor = Color::white;
    bool underlay = false;
    Color underlayColor;
    Vector2 underlayOffset;  // pixels
    float underlayRadius = 0.0f;
  };

  static UiEffects EffectsOf(const Material& m, const UIDrawCommand& cmd) {
    UiEffects fx;
    Vector2 mn = cmd.vertices[0].position, mx = mn;
    for (const UIVertex& v : cmd.vertices)
      mn = glm::min(glm::vec2(mn), glm::vec2(v.position)), mx = glm::max(glm::vec2(mx), glm::vec2(v.position));
    fx.box = Rect(mn.x, mn.y, mx.x - mn.x, mx.y - mn.y);
    if (m.HasProperty("_TopColor") || m.HasProperty("_BottomColor")) {
      fx.gradient = true;
      if (m.HasProperty("_TopColor")) fx.top = m.GetColor("_TopColor");
      if (m.HasProperty("_BottomColor")) fx.bottom = m.GetColor("_BottomColor");
    }
    if (m.HasProperty("_ShineProgress")) {
      fx.shine = Mathf::Clamp01(m.GetFloat("_ShineProgress"));
      if (m.HasProperty("_ShineWidth")) fx.shineWidth = std::max(0.01f, m.GetFloat("_ShineWidth"));
      if (m.HasProperty("_ShineStrength")) fx.shineStrength = Mathf::Clamp01(m.GetFloat("_ShineStrength"));
      if (m.HasProperty("_ShineColor")) fx.shineColor = m.GetColor("_ShineColor");
    }
    if (m.HasProperty("_UnderlayColor") && cmd.texture) {
      fx.underlayColor = m.GetColor("_UnderlayColor");
      fx.underlay = fx.underlayColor.a > 0.0f;
      // Sized from the glyphs themselves (quads of four vertices), so it follows the text's scale.
      float height = 0.0f;
      size_t quads = cmd.vertices.size() / 4;
      for (size_t q = 0; q < quads; ++q) {
        float lo = cmd.vertices[q * 4].position.y, hi = lo;
        for (size_t k = 1; k < 4; ++k)
          lo = std::min(lo, cmd.vertices[q * 4 + k].position.y), hi = std::max(hi, cmd.vertices[q * 4 + k].position.y);
        height += hi - lo;
      }
      float unit = quads ? height / static_cast<float>(quads) : 0.0f;
      float dilate = m.HasProperty("_UnderlayDilate") ? Mathf::Clamp(m.GetFloat("_UnderlayDilate"), -1.0f, 1.0f) : 0.0f;
      fx.underlayRadius = std::max(1.0f, unit * 0.08f * (1.0f + dilate));
      fx.underlayOffset = Vector2(m.GetFloat("_UnderlayOffsetX"), m.GetFloat("_UnderlayOffsetY")) * (unit * 0.1f);
    }
    return fx;
  }

  static std::vector<Vector2> UnderlayOffsets(const UiEffects& fx) {
    std::vector<Vector2> out;
    for (float ring : {1.0f, 0.5f})
      for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * Mathf::PI / 4.0f;
        out.push_back(fx.underlayOffset + Vector2(std::cos(a), std::sin(a)) * (fx.underlayRadius * ring));
      }
    out.push_back(fx.underlayOffset);
    return out;
  }

  void SetUiEffects(Program& p, const UiEffects& fx) {
    glUniform4f(p.Loc("uRect"), fx.box.x, fx.box.y, fx.box.width, fx.box.height);
    glUniform1f(p.Loc("uGradient"), fx.gradient ? 1.0f : 0.0f);
    glUniform4f(p.Loc("uTopColor"), fx.top.r, fx.top.g, fx.top.b, fx.top.a);
    glUniform4f(p.Loc("uBottomColor"), fx.bottom.r, fx.bottom.g, fx.bottom.b, fx.bottom.a);
    glUniform4f(p.Loc("uShine"), fx.shine, fx.shineWidth, fx.shineStrength, 0.0f);
    glUniform4f(p.Loc("uShineColor"), fx.shineColor.r, fx.shineColor.g, fx.shineColor.b, fx.shineColor.a);
    glUniform1f(p.Loc("uUnderlayPass"), 0.0f);
    glUniform2f(p.Loc("uUiOffset"), 0.0f, 0.0f);
  }

  void UploadUi(const UIDrawCommand& cmd) {
    // Indices past the vertices would read garbage: such a command is drawn without them.
    std::vector<uint32_t> safe;
    const std::vector<uint32_t>* idx = &cmd.indices;
    if (std::any_of(cmd.indices.begin(), cmd.indices.end(), [&](uint32_t i) { return i >= cmd.vertices.size(); })) {
      Log::Warning("UI draw command has indices past its vertices; dropping those triangles.");
      for (size_t t = 0; t + 2 < cmd.indices.size(); t += 3)
        if (cmd.indices[t] < cmd.vertices.size() && cmd.indices[t + 1] < cmd.vertices.size() &&
            cmd.indices[t + 2] < cmd.vertices.size())
          safe.insert(safe.end(), {cmd.indices[t], cmd.indices[t + 1], cmd.indices[t + 2]});
      idx = &safe;
    }
    Mesh m;
    std::vector<Vector3> pos;
    std::vector<Vector2> uv;
    std::vector<Color> col;
    pos.reserve(cmd.vertices.size());
    for (const UIVertex& v : cmd.vertices) {
      pos.emplace_back(v.position.x, v.position.y, 0.0f);
      uv.push_back(v.uv);
      col.push_back(v.color);
    }
    m.SetVertices(std::move(pos));
    m.SetUVs(std::move(uv));
    m.SetColors(std::move(col));
    std::vector<uint32_t> tris(idx->begin(), idx->begin() + idx->size() / 3 * 3);
    m.SetTriangles(std::move(tris));
    Upload(m, scratch);
  }

  FrameStats Render(int w, int h, const std::vector<UICanvasDraw>& canvases) {
    stats = FrameStats{};
    if (!ready) return stats;
    ++frame;
    width = w;
    height = h;
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    std::vector<Camera*> cameras;
    for (Camera* c : Camera::allCameras())
      if (c->renderType() == CameraRenderType::Base) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth() < b->depth(); });
    for (Camera* c : cameras) RenderCamera(*c, false);

    std::vector<const UICanvasDraw*> order;
    for (const auto& c : canvases) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(),
                     [](const UICanvasDraw* a, const UICanvasDraw* b) { return a->sortOrder < b->sortOrder; });
    for (const UICanvasDraw* c : order) DrawCanvas(*c);

    glBindVertexArray(0);
    glUseProgram(0);
    frameMeshes.clear();
    Evict();
    return stats;
  }
};

GLRenderer::GLRenderer() : impl_(std::make_unique<Impl>()) {}
GLRenderer::~GLRenderer() = default;
bool GLRenderer::Init(std::string* error) { return impl_->Init(error); }
FrameStats GLRenderer::Render(int width, int height, const std::vector<UICanvasDraw>& canvases) {
  return impl_->Render(width, height, canvases);
}
void GLRenderer::Release() { impl_->Release(); }

}  // namespace engine::gl
