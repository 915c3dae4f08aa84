#pragma once
// The shader programs materials can name: the engine's own (lit, unlit, transparent, sky, outline, UI)
// and any a game registers at start with its sources and property contract. Pure data, so headless
// runs keep it too; the GL renderer compiles what is registered when it first draws.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How one material property reaches a program's uniforms.
struct ShaderProperty {
  enum class Type { Float, Color, Texture };
  /// The material property, e.g. "_Glow".
  std::string property{};
  /// A float, vec4 or sampler2D uniform, as type says. A texture gets the next free texture unit; an
  /// absent one samples white.
  std::string uniform{};
  Type type = Type::Float;
  /// Optional float uniform set to 1 when the material has the property (a texture: a non-null one), else 0.
  std::string hasUniform{};
};

/// Whole GLSL 3.30 core sources of one program, each starting with its #version line.
struct ShaderSources {
  std::string vertex{};
  std::string fragment{};
};

/// Builds sources from the engine's lit surface shader and a surface's own GLSL. vertexHooks, when not
/// empty, defines `void SurfaceVertex(inout vec3 position, inout vec3 normal)` (object space, before the
/// model matrix); fragmentHooks `void SurfaceFragment(inout vec4 base)` (the tinted, textured colour
/// before lighting and fog; it may discard). Both see the engine's uniforms and varyings (uTime, vUv,
/// vColor, vLocalPos, ...) and may declare their own, varyings included.
ShaderSources LitSurfaceSources(std::string_view vertexHooks, std::string_view fragmentHooks);

/// Which of a camera's two lists a program's materials join.
enum class ShaderQueue { Opaque, Transparent };

/// What a caller registers.
struct ShaderProgramDesc {
  std::string name{};
  ShaderSources sources{};
  /// Bound on top of what every world program receives: the scene (camera, light, ambient, fog), the
  /// model matrices and the surface (uColor from "_BaseColor" or else "_Color", uMainTex on unit 0 with
  /// uHasMainTex and uMainTexST).
  std::vector<ShaderProperty> properties{};
  ShaderQueue queue = ShaderQueue::Opaque;
};

/// One registered program. Its address and id stay valid for the life of the process.
struct ShaderProgram {
  int id = 0;
  ShaderProgramDesc desc;
  /// Rises when the program is registered again under its name, so a compiled copy knows it is stale.
  uint64_t revision = 0;
  /// Registered by the engine itself.
  bool builtin = false;
  /// The program its materials draw with in the transparent render queue (3000 and up); null: itself.
  const ShaderProgram* transparentVariant = nullptr;
};

/// The engine's own programs.
enum class BuiltinShader { Lit, Unlit, Transparent, Sky, Outline, UI };

/// The process-wide table of programs; main thread only.
class ShaderRegistry {
 public:
  /// Adds the program, or replaces the sources and properties of the one already under desc.name.
  static const ShaderProgram& Register(ShaderProgramDesc desc);
  /// The program registered under exactly this name, or null.
  static const ShaderProgram* Find(std::string_view name);
  static const ShaderProgram& Builtin(BuiltinShader which);
  /// What a material naming `shader` draws with: the program registered under that name, else the
  /// built-in family its words name ("Sky", "Outline", "Transparent" or "Particle", "Unlit"), else lit.
  static const ShaderProgram& Resolve(std::string_view shader);
  /// Every program, by id.
  static const std::vector<std::unique_ptr<ShaderProgram>>& programs();
  /// Rises with every registration, so cached resolutions know to look again.
  static uint64_t version();
};

}  // namespace engine
