/*
 * Turns registered shader programs into linked GL programs and hands the draw code their uniform
 * locations. Init builds the whole registry, Sync later rebuilds what changed, and both go through
 * Build, which compiles, links, looks up locations and assigns texture units. Results sit in slots
 * indexed by program id, where For finds them or falls back to lit. Init has to succeed before For
 * is called, because that fallback relies on the lit slot being built.
 */
#include "engine/render/gl/GlProgram.h"

#include "engine/core/Log.h"

namespace engine::gl {

namespace {

// Entry i must name the uniform whose enum value is i, since Build stores locations by that index.
// The assert below compares only the counts, so two swapped names would still compile.
const char* kUniformNames[] = {"uModel",         "uViewProj",   "uNormalMatrix", "uViewport",    "uOutlineWidth",
                               "uTime",          "uUiOffset",   "uColor",        "uMainTex",     "uHasMainTex",
                               "uMainTexST",     "uLightDir",   "uLightColor",   "uAmbientSky",  "uAmbientEquator",
                               "uAmbientGround", "uCameraPos",  "uFog",          "uFogDensity",  "uFogColor",
                               "uReflection",    "uTopColor",   "uBottomColor",  "uRect",        "uGradient",
                               "uShine",         "uShineColor", "uUnderlay",     "uUnderlayPass"};
static_assert(std::size(kUniformNames) == static_cast<size_t>(Uniform::Count));

// GL 3.3 promises 16 units to a fragment shader; unit 0 is the main texture's.
constexpr int kTextureUnits = 16;

// Shaders and programs report their status and log through calls of the same shapes.
bool Succeeded(GLuint object, GLenum status, PFNGLGETSHADERIVPROC getStatus, PFNGLGETSHADERINFOLOGPROC getLog,
               std::string& why) {
  GLint ok = 0;
  getStatus(object, status, &ok);
  if (ok) return true;
  char log[2048];
  // The size includes the terminator, so a longer log is cut at 2047 characters.
  getLog(object, sizeof log, nullptr, log);
  why = log;
  return false;
}

// Gives 0 on failure, a name GL never uses for a shader, with the log in why. On success the
// caller owns the shader and must delete it.
GLuint Compile(GLenum type, const std::string& source, std::string& why) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  if (Succeeded(s, GL_COMPILE_STATUS, glGetShaderiv, glGetShaderInfoLog, why)) return s;
  glDeleteShader(s);
  return 0;
}

// The engine's vertex stage without a surface hook: it draws every vertex where the mesh has it.
const std::string& StillVertexStage() {
  static const std::string source = LitSurfaceSources({}, {}).vertex;
  return source;
}

// GL ignores uniform writes to location -1, so callers can set an absent or unnamed uniform
// without checking.
GLint Location(GLuint program, const std::string& name) {
  return name.empty() ? -1 : glGetUniformLocation(program, name.c_str());
}

}  // namespace

bool ProgramCache::Init(std::string* error) {
  registryVersion_ = ShaderRegistry::version();
  const auto& all = ShaderRegistry::programs();
  slots_.resize(all.size());
  for (const auto& p : all) {
    std::string why;
    // Only an engine program's failure stops Init; another program's failure is logged by Build
    // and its slot marked failed.
    if (!Build(*p, slots_[p->id], &why) && p->builtin) {
      if (error) *error = why;
      return false;
    }
  }
  return true;
}

void ProgramCache::Sync() {
  if (registryVersion_ == ShaderRegistry::version()) return;
  registryVersion_ = ShaderRegistry::version();
  const auto& all = ShaderRegistry::programs();
  // Growing may move the slots, so a reference obtained from For must not be kept across Sync.
  if (slots_.size() < all.size()) slots_.resize(all.size());
  for (const auto& p : all)
    if (slots_[p->id].revision != p->revision) Build(*p, slots_[p->id], nullptr);
}

bool ProgramCache::Build(const ShaderProgram& p, Slot& slot, std::string* error) {
  // Recorded before compiling, so a program that fails is not tried again at every Sync, only once
  // its revision changes.
  slot.revision = p.revision;
  std::string why;
  auto fail = [&](const std::string& what) {
    // A failed rebuild leaves the earlier program in slot.gl, but this flag makes For pass over
    // it.
    slot.failed = true;
    std::string message = "shader '" + p.desc.name + "' " + what + ": " + why;
    if (error) *error = message;
    if (!p.builtin) Log::Error(message + "; its materials draw lit.");
    return false;
  };
  GLuint vs = Compile(GL_VERTEX_SHADER, p.desc.sources.vertex, why);
  if (!vs) return fail("does not compile");
  GLuint fs = Compile(GL_FRAGMENT_SHADER, p.desc.sources.fragment, why);
  if (!fs) {
    glDeleteShader(vs);
    return fail("does not compile");
  }
  GLuint id = glCreateProgram();
  glAttachShader(id, vs);
  glAttachShader(id, fs);
  glLinkProgram(id);
  // Attached shaders are only marked here; GL frees them when the program itself is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  if (!Succeeded(id, GL_LINK_STATUS, glGetProgramiv, glGetProgramInfoLog, why)) {
    glDeleteProgram(id);
    return fail("does not link");
  }

  GlProgram& g = slot.gl;
  // The earlier program is replaced only once the new one has linked.
  if (g.id) glDeleteProgram(g.id);
  g = GlProgram{};
  g.id = id;
  g.program = &p;
  g.movesVertices = !p.builtin && p.desc.sources.vertex != StillVertexStage();
  for (size_t u = 0; u < g.uniforms.size(); ++u) g.uniforms[u] = glGetUniformLocation(id, kUniformNames[u]);
  // Samplers keep their unit as program state, so units are set here once.
  glUseProgram(id);
  glUniform1i(g.Loc(Uniform::MainTex), 0);
  // Property textures take units 1 to 15 in declaration order. A sixteenth finds unit at 16, logs
  // the warning and shares unit 15.
  int unit = 1;
  for (const ShaderProperty& prop : p.desc.properties) {
    GlProgram::Binding b{Location(id, prop.uniform), Location(id, prop.hasUniform), 0};
    if (prop.type == ShaderProperty::Type::Texture) {
      if (unit >= kTextureUnits) Log::Warning("shader '" + p.desc.name + "' has more textures than units");
      b.unit = unit < kTextureUnits ? unit++ : kTextureUnits - 1;
      glUniform1i(b.value, b.unit);
    }
    // Pushed for non-textures too, so that index i here matches desc.properties[i].
    g.properties.push_back(b);
  }
  glUseProgram(0);
  slot.failed = false;
  return true;
}

// An id past the slots belongs to a program registered since the last Init or Sync, and it draws
// lit until the next Sync.
const GlProgram& ProgramCache::For(const ShaderProgram& p) const {
  const Slot* slot = static_cast<size_t>(p.id) < slots_.size() ? &slots_[p.id] : nullptr;
  if (slot && !slot->failed && slot->gl.id) return slot->gl;
  return slots_[ShaderRegistry::Builtin(BuiltinShader::Lit).id].gl;
}

void ProgramCache::Release() {
  for (Slot& s : slots_)
    if (s.gl.id) glDeleteProgram(s.gl.id);
  slots_.clear();
}

}  // namespace engine::gl
